/*
 * Tests for the yaxc1 store, each building it on a FakePlatform so the date it sees is fixed. File
 * tests run in a fresh temporary folder that holds the install folder "inst". They cover reading
 * the xfer.yax transfer record, splitting a target name into type, difficulty and number, and
 * record lengths by type code. They also cover choosing a puzzle file by saved state, building and
 * reading the 16-character info block, and checking expiry against today's date. The rest cover
 * deleting or renaming puzzle files on opening, the two layout metric sets, the raw file methods
 * and the shared global instance.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "store/yaxc1.h"
#include "tests/support/fake_platform.h"

namespace stdfs = std::filesystem;
using I16 = std::int16_t;

namespace {

// A 16-character info block with the customer number and date spread over it.
std::string infoBlock(const std::string& cust7, int d, int m, int y) {
    // Keeps the last two decimal digits and pads with a leading zero, so 1999 gives "99", 5 gives
    // "05" and 0 gives "00".
    auto two = [](int v) {
        std::string s = std::to_string(v % 100);
        return s.size() < 2 ? "0" + s : s;
    };
    std::string D = two(d), M = two(m), Y = two(y);
    // The block has 16 characters: "11", day tens, month tens, customer 0, year tens, customer 1
    // and 2, day units, customer 3 and 4, month units, customer 5, year units, customer 6, then
    // "1". For "0001234" on 5/11/99 this gives "1101090051213941".
    std::string b = "11";
    b += D[0];
    b += M[0];
    b += cust7[0];
    b += Y[0];
    b += cust7[1];
    b += cust7[2];
    b += D[1];
    b += cust7[3];
    b += cust7[4];
    b += M[1];
    b += cust7[5];
    b += Y[1];
    b += cust7[6];
    b += "1";
    return b;
}

// Each test gets its own folder from mkdtemp, and TearDown removes all of it. Files put in root
// sit outside the install folder, so a test can check that the store never reaches them.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template must be a writable array
        // rather than a string literal.
        char tmpl[] = "/tmp/store_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        dir = root + "/inst";
        stdfs::create_directory(dir);
    }
    void TearDown() override { stdfs::remove_all(root); }

    // Writes in binary and truncates any earlier content, so the file holds exactly the given
    // bytes.
    static void put(const std::string& path, const std::string& data) {
        std::ofstream(path, std::ios::binary) << data;
    }
    // The content names the file, so after a rename the test can tell which file's bytes ended up
    // under the new name.
    void put(const std::string& name) { put(dir + "/" + name, "data of " + name); }
    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Lists only the top level of the install folder; the set keeps the names sorted, so whole
    // listings compare directly.
    std::set<std::string> files() const {
        std::set<std::string> r;
        for (const auto& e : stdfs::directory_iterator(dir)) r.insert(e.path().filename().string());
        return r;
    }

    // platform is declared before store, so it is already constructed when store is built from it.
    FakePlatform platform;
    yaxc1 store{platform};
    std::string root, dir;
};

TEST(StoreJadjust, LetterCodesBecomeAlphabetPlaces) {
    FakePlatform p;
    yaxc1 store(p);
    // Every row fits one rule: codes up to 90 lose 64 and codes above 90 lose 96. So 'A' and 'a'
    // both give 1, 91 gives -5 and 10 gives -54. The value is changed in place.
    const std::vector<std::pair<I16, I16>> rows = {{65, 1}, {90, 26}, {97, 1},  {122, 26},
                                                   {64, 0}, {91, -5}, {96, 0}, {10, -54}};
    for (auto [code, place] : rows) {
        I16 j = code;
        ASSERT_TRUE(store.jadjust(j)) << code;
        EXPECT_EQ(j, place) << code;
    }
}

// ---- transfer record ----

TEST_F(StoreTest, TransferRecordFields) {
    struct Row {
        std::string record;
        I16 custnum;
        std::string targetpuz;
        I16 saved, dmode;
        std::string site;
    };
    // A record is 27 characters: a 7-character customer number, an 8-character target, one digit
    // for saved, one for dmode and a 10-character site. Blanks around the site are dropped, blanks
    // and trailing junk around the number are ignored, and a short record is padded with blanks.
    const std::vector<Row> rows = {
        {"0001234" "14412345" "0" "8" "  SITE    ", 1234, "14412345", 0, 8, "SITE"},
        {std::string(27, ' '), 0, "        ", 0, 0, ""},
        {"0032767" "14412345" "2" "1" "ab cd     ", 32767, "14412345", 2, 1, "ab cd"},
        {"   42x " "1441234 " "3" "6" "word", 42, "1441234 ", 3, 6, "word"},
        {"-000005", -5, "        ", 0, 0, ""},  // a short record reads blanks
    };
    for (const auto& r : rows) {
        put(dir + "/xfer.yax", r.record);
        // Each output starts at a value no row expects, so every field must be written by the
        // call.
        I16 custnum = 99, saved = 99, dmode = 99;
        std::string usedir = dir, targetpuz = "x", site = "x";
        ASSERT_TRUE(store.getpuznum(usedir, custnum, targetpuz, saved, dmode, site)) << r.record;
        EXPECT_EQ(custnum, r.custnum) << r.record;
        EXPECT_EQ(targetpuz, r.targetpuz) << r.record;
        EXPECT_EQ(saved, r.saved) << r.record;
        EXPECT_EQ(dmode, r.dmode) << r.record;
        EXPECT_EQ(site, r.site) << r.record;
        // filedata keeps the record cut or padded to exactly 27 characters.
        EXPECT_EQ(store.filedata, (r.record + std::string(27, ' ')).substr(0, 27));
    }
}

// The stored name differs in case from xfer.yax, yet it is found. Reading it twice shows the file
// is neither used up nor renamed, and file1 keeps the stored case.
TEST_F(StoreTest, TransferRecordFoundWithoutRegardToCaseAndKept) {
    put(dir + "/XFER.Yax", "0000007" "14412345" "0" "8");
    for (int start = 0; start < 2; ++start) {
        I16 custnum = 0, saved = 0, dmode = 0;
        std::string usedir = dir, targetpuz, site;
        ASSERT_TRUE(store.getpuznum(usedir, custnum, targetpuz, saved, dmode, site));
        EXPECT_EQ(custnum, 7);
        EXPECT_EQ(targetpuz, "14412345");
        EXPECT_EQ(store.file1, "XFER.Yax");
        EXPECT_EQ(store.file1name, dir + "/XFER.Yax");
        EXPECT_EQ(store.ff, 1);
    }
    EXPECT_TRUE(stdfs::exists(dir + "/XFER.Yax"));
}

// The record fails when it is missing, when its folder does not exist, or when the name is a
// folder. In each case the outputs keep the caller's values, and on a missing record file1 is
// empty while file1name is just the folder and a slash.
TEST_F(StoreTest, TransferRecordMissingOrAFolderFails) {
    auto call = [&](const std::string& folder) {
        I16 custnum = 99, saved = 99, dmode = 99;
        std::string usedir = folder, targetpuz = "keep", site = "keep";
        plat::Status s = store.getpuznum(usedir, custnum, targetpuz, saved, dmode, site);
        // Nothing is written back before the record is read.
        EXPECT_EQ(custnum, 99);
        EXPECT_EQ(targetpuz, "keep");
        EXPECT_EQ(site, "keep");
        return s;
    };
    plat::Status missing = call(dir);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_EQ(store.file1, "");
    EXPECT_EQ(store.file1name, dir + "/");
    EXPECT_FALSE(call(root + "/nowhere"));
    stdfs::create_directory(dir + "/xfer.yax");
    EXPECT_FALSE(call(dir));
}

// 40000 is above 32767, the largest 16-bit value, so the 16-bit call fails after reading the file.
// It writes none of the outputs. The same call with a 32-bit customer number succeeds and fills
// every field.
TEST_F(StoreTest, CustomerNumberAbove16BitsFailsAfterTheFileWork) {
    put(dir + "/xfer.yax", "0040000" "14412345" "1" "8" "SITE      ");
    {
        I16 custnum = 5, saved = 9, dmode = 9;
        std::string usedir = dir, targetpuz = "keep", site = "keep";
        EXPECT_FALSE(store.getpuznum(usedir, custnum, targetpuz, saved, dmode, site));
        EXPECT_EQ(custnum, 5);
        EXPECT_EQ(targetpuz, "keep");
        EXPECT_EQ(saved, 9);
        EXPECT_EQ(dmode, 9);
        EXPECT_EQ(site, "keep");
        EXPECT_EQ(store.filedata, "0040000" "14412345" "1" "8" "SITE      ");  // the file was read
    }
    {
        std::int32_t custnum = 5;
        I16 saved = 9, dmode = 9;
        std::string usedir = dir, targetpuz, site;
        ASSERT_TRUE(store.getpuznum(usedir, custnum, targetpuz, saved, dmode, site));
        EXPECT_EQ(custnum, 40000);
        EXPECT_EQ(targetpuz, "14412345");
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(dmode, 8);
        EXPECT_EQ(site, "SITE");
    }
}

// Type is the first two characters and the number is characters 3 to 7. Difficulty comes from the
// third character: 4 is Easy, 6 is Medium, and any other character, including a blank or none at
// all, is Hard. Short targets give only what exists, and the target itself is not changed.
TEST(StoreNames, TypeDifficultyAndNumber) {
    FakePlatform p;
    yaxc1 store(p);
    struct Row {
        std::string target, type, diff, num;
    };
    const std::vector<Row> rows = {
        {"14412345", "14", "Easy", "12345"},   {"14612345", "14", "Medium", "12345"},
        {"14912345", "14", "Hard", "12345"},   {"14 12345", "14", "Hard", "12345"},
        {"        ", "  ", "Hard", "     "},   {"", "", "Hard", ""},
        {"146", "14", "Medium", ""},           {"1", "1", "Hard", ""},
        {"14412345.puz", "14", "Easy", "12345"},
    };
    for (const auto& r : rows) {
        std::string target = r.target, type = "x", diff = "x", num = "x";
        ASSERT_TRUE(store.gettypediffnum(target, type, diff, num)) << r.target;
        EXPECT_EQ(type, r.type) << r.target;
        EXPECT_EQ(diff, r.diff) << r.target;
        EXPECT_EQ(num, r.num) << r.target;
        EXPECT_EQ(target, r.target);
    }
}

// ---- record lengths and file choice ----

TEST(StoreRecordLengths, ByTypeCode) {
    FakePlatform p;
    yaxc1 store(p);
    // Only the first two characters count, so "14412345.puz" gives the length for type 14. Codes
    // 01 to 31 give lengths, except 15, which gives 0. Every other form, such as " 1", "1 ", "+1",
    // "00" or "32", also gives 0.
    const std::vector<std::pair<std::string, I16>> rows = {
        {"01", 10752}, {"02", 11072}, {"03", 500},  {"04", 11072}, {"05", 674},  {"06", 2328}, {"07", 266},
        {"08", 6240},  {"09", 1344},  {"10", 500},  {"11", 152},   {"12", 460},  {"13", 162},  {"14", 4980},
        {"15", 0},     {"16", 1360},  {"17", 96},   {"18", 1307},  {"19", 2200}, {"20", 1240}, {"21", 1240},
        {"22", 1500},  {"23", 460},   {"24", 674},  {"25", 4980},  {"26", 4980}, {"27", 6210}, {"28", 4980},
        {"29", 152},   {"30", 152},   {"31", 152},  {"32", 0},     {"50", 0},    {"51", 0},    {"00", 0},
        {"99", 0},     {" 1", 0},     {"1", 0},     {"1 ", 0},     {"", 0},      {"+1", 0},
        {"14412345.puz", 4980},       {"2712345", 6210},
    };
    for (const auto& [name, length] : rows) {
        std::string target = name;
        I16 puzl = -1;
        ASSERT_TRUE(store.puzl0(target, puzl)) << name;
        EXPECT_EQ(puzl, length) << '"' << name << '"';
    }
}

// Saved state 0 looks for .puz in any case, 1 looks for .cps and 2 looks for .pre; a missing file
// gives an empty file1 and length 0. Any other state keeps the caller's file1 and takes the length
// from its type code. So "13000001.pre" gives 162.
TEST_F(StoreTest, FileChoiceBySavedState) {
    struct Row {
        std::vector<std::string> present;
        I16 saved;
        std::string target;
        std::string callerFile1;  // what the caller passes in file1
        std::string file1;        // what comes back
        I16 puzl;
    };
    const std::vector<Row> rows = {
        {{"14412345.puz"}, 0, "14412345", "x", "14412345.puz", 4980},
        {{"14412345.PUZ"}, 0, "14412345", "x", "14412345.PUZ", 4980},
        {{"13412345.puz"}, 0, "13412345", "x", "13412345.puz", 162},
        {{"14412345.puz", "14412345.pre", "14412345.cps"}, 1, "14412345", "x", "14412345.cps", 4980},
        {{"14412345.pre"}, 1, "14412345", "x", "", 0},
        {{"14412345.pre"}, 2, "14412345", "x", "14412345.pre", 4980},
        {{"14412345.puz"}, 2, "14412345", "x", "", 0},
        {{"14412345.puz"}, 0, "14412346", "x", "", 0},
        // Any other state chooses nothing and keeps the caller's file1.
        {{"14412345.puz"}, 3, "14412345", "14412345.cps", "14412345.cps", 4980},
        {{"14412345.puz"}, 3, "14412345", "", "", 0},
        {{"14412345.puz"}, 7, "14412345", "13000001.pre", "13000001.pre", 162},
    };
    for (const auto& r : rows) {
        // Rebuilding the folder for each row keeps one row's files from being seen by the next.
        stdfs::remove_all(dir);
        stdfs::create_directory(dir);
        for (const auto& f : r.present) put(f);
        I16 saved = r.saved, puzl = -1, ff = 0;
        std::string usedir = dir, puztype = "14", targetpuz = r.target, file1 = r.callerFile1, file1name, filedata;
        ASSERT_TRUE(store.readpuz1(saved, usedir, puztype, targetpuz, file1, puzl, file1name, filedata, ff));
        SCOPED_TRACE(r.target + " saved " + std::to_string(r.saved));
        EXPECT_EQ(file1, r.file1);
        // The chosen file name also replaces the target, extension included.
        EXPECT_EQ(targetpuz, r.file1);
        EXPECT_EQ(puzl, r.puzl);
        EXPECT_EQ(file1name, dir + "/" + r.file1);
        // filedata comes back as the record length plus 16 blanks, room for the record and the
        // info block after it; for type 14 that is 4996.
        EXPECT_EQ(filedata, std::string(static_cast<std::size_t>(r.puzl) + 16, ' '));
        EXPECT_EQ(ff, 1);
        EXPECT_EQ(puztype, "14");
    }
}

// Names with a path step, a separator, a wildcard, a dot or a control character choose no file,
// even though a file of that name is present. A file outside the folder and one in a subfolder are
// there to catch a name that escapes.
TEST_F(StoreTest, UnsafeTargetNameChoosesNoFile) {
    stdfs::create_directory(dir + "/sub");
    put(root + "/x.puz", "outside");
    put(dir + "/sub/1441.puz", "in a subfolder");
    const std::vector<std::string> names = {"../x", "sub/1441", "sub\\1441", "1441234*", "1441234?",
                                            "14412.45", "1441234\t", "1441234\x7f"};
    // A name containing '/' cannot be made as a plain file in the folder, so "plain.puz" stands in
    // the folder for those names.
    for (const auto& n : names) put(dir + "/" + (n.find('/') == std::string::npos ? n : "plain") + ".puz", "x");
    for (const auto& n : names) {
        I16 saved = 0, puzl = -1, ff = 0;
        std::string usedir = dir, puztype, targetpuz = n, file1 = "x", file1name, filedata;
        ASSERT_TRUE(store.readpuz1(saved, usedir, puztype, targetpuz, file1, puzl, file1name, filedata, ff)) << n;
        EXPECT_EQ(file1, "") << n;
        EXPECT_EQ(targetpuz, "") << n;
        EXPECT_EQ(puzl, 0) << n;
    }
}

// ---- info block ----

TEST(StoreInfoBlock, EncodeAndDecode) {
    FakePlatform p;
    yaxc1 store(p);
    struct Row {
        std::string custno;
        I16 d, m, y;
        std::string block;
        I16 dd, mm, yy;  // decoded back
        std::string cust;
    };
    // A short customer number is filled out with "1"s to seven digits, so "12" comes back as
    // "1211111". A four-digit year is kept as its last two digits, so 1999 decodes as 99.
    const std::vector<Row> rows = {
        {"0001234", 5, 11, 99, "1101090051213941", 5, 11, 99, "0001234"},
        {"12", 7, 3, 1999, "1100192171131911", 7, 3, 99, "1211111"},  // short number keeps "1"s
        {"9876543", 31, 12, 0, "1131908716524031", 31, 12, 0, "9876543"},
    };
    for (const auto& r : rows) {
        std::string x = "old", custno = r.custno;
        I16 d = r.d, m = r.m, y = r.y;
        ASSERT_TRUE(store.encodeinfo(x, d, m, y, custno));
        EXPECT_EQ(x, r.block) << r.custno;
        // The helper builds the same layout independently, so the store's encoder is checked
        // against it.
        EXPECT_EQ(x, infoBlock((r.custno + "1111111").substr(0, 7), r.d, r.m, r.y));
        // store.y keeps the two year digits, found at positions 5 and 13 of the block.
        EXPECT_EQ(store.y, r.block.substr(5, 1) + r.block.substr(13, 1));

        I16 dd = -1, mm = -1, yy = -1;
        std::string cust;
        ASSERT_TRUE(store.decodeinfo(x, dd, mm, yy, cust));
        EXPECT_EQ(dd, r.dd);
        EXPECT_EQ(mm, r.mm);
        EXPECT_EQ(yy, r.yy);
        EXPECT_EQ(cust, r.cust);
    }
    {
        // A field that is no number stops the method; the block built so far stays with the caller.
        std::string x = "old", custno = "0001234", yy = "no year";
        I16 d = 5, m = 11;
        EXPECT_FALSE(store.encodeinfo(x, d, m, yy, custno));
        // The day, month and customer digits are already in place, while the year slots at
        // positions 5 and 13 still hold the filler "1".
        EXPECT_EQ(x, "1101010051213141");
    }
    // A block without digits reads as day, month and year 0.
    std::string x = "abcdefghijklmnop", cust;
    I16 dd = -1, mm = -1, yy = -1;
    ASSERT_TRUE(store.decodeinfo(x, dd, mm, yy, cust));
    EXPECT_EQ(dd, 0);
    EXPECT_EQ(mm, 0);
    EXPECT_EQ(yy, 0);
    // The customer number is read from positions 4, 6, 7, 9, 10, 12 and 14, the slots the helper
    // fills, so letters there come back as they stand.
    EXPECT_EQ(cust, "eghjkmo");
}

// ---- expiry ----

TEST(StoreExpiry, EveryRuleAndTheMonthAndYearEnds) {
    struct Row {
        std::string today;
        I16 d, m, y;
        I16 ok;
    };
    // ok is 1 while today is before the same day of the next month, with a late day cut back to
    // the end of the shorter month. A December puzzle stays valid through January 19 of any later
    // year. Any later year counts as valid too, because the two-digit years are compared as
    // numbers, so 00 is below 99. An all-zero date gives 0.
    const std::vector<Row> rows = {
        // one month after 15 January
        {"2/14/99", 15, 1, 99, 1}, {"2/15/99", 15, 1, 99, 0}, {"3/1/99", 15, 1, 99, 0},
        // a 31st: valid to the end of the shorter month
        {"2/28/99", 31, 1, 99, 1}, {"3/1/99", 31, 1, 99, 0},
        // December into January, of the next year or any later one
        {"1/19/99", 20, 12, 98, 1}, {"1/20/99", 20, 12, 98, 0}, {"2/1/99", 20, 12, 98, 0},
        {"1/19/99", 20, 12, 97, 1}, {"1/5/99", 20, 12, 99, 1},
        // a later year, the two digits compared as numbers
        {"1/1/00", 10, 5, 99, 1}, {"12/31/98", 10, 5, 99, 1},
        // same year: a later month, the same month whatever the day, next month before the day
        {"3/30/99", 10, 5, 99, 1}, {"5/3/99", 10, 5, 99, 1}, {"5/31/99", 10, 5, 99, 1},
        {"6/9/99", 10, 5, 99, 1}, {"6/10/99", 10, 5, 99, 0}, {"7/1/99", 10, 5, 99, 0},
        // an earlier year in the same month
        {"5/5/99", 10, 5, 98, 0},
        // a block without digits
        {"12/12/26", 0, 0, 0, 0},
        // a four-digit year gives its last two digits
        {"1/5/2000", 10, 5, 99, 1}, {"6/10/1999", 10, 5, 99, 0},
    };
    for (const auto& r : rows) {
        FakePlatform p;
        // Today's date comes only from the platform, as month/day/year text.
        p.date = r.today;
        yaxc1 store(p);
        // ok starts at 7, a value no row expects, so every row shows it was written.
        I16 d = r.d, m = r.m, y = r.y, ok = 7;
        ASSERT_TRUE(store.comparedate(d, m, y, ok)) << r.today;
        EXPECT_EQ(ok, r.ok) << r.today << " against " << r.d << "/" << r.m << "/" << r.y;
    }
}

TEST(StoreExpiry, TodayTakenApart) {
    struct Row {
        std::string today;
        I16 day, month, year;
        std::string mmddyy;
    };
    const std::vector<Row> rows = {
        {"12/31/99", 31, 12, 99, "123199"},
        {"1/5/00", 5, 1, 0, "010500"},
        {"10/9/26", 9, 10, 26, "100926"},
        {"1.6/5/99", 5, 1, 99, ".60599"},  // a fraction rounds as it goes into 16 bits
    };
    for (const auto& r : rows) {
        FakePlatform p;
        p.date = r.today;
        yaxc1 store(p);
        I16 d = 1, m = 1, y = 50, ok = 0;
        ASSERT_TRUE(store.comparedate(d, m, y, ok));
        // i, j and k keep today's day, month and year as numbers. x holds month, day and year,
        // each padded to two characters and cut to its last two, so "1.6" gives ".6".
        EXPECT_EQ(store.i, r.day) << r.today;
        EXPECT_EQ(store.j, r.month) << r.today;
        EXPECT_EQ(store.k, r.year) << r.today;
        EXPECT_EQ(store.x, r.mmddyy) << r.today;
    }
}

// Text without two slashes cannot be split into month, day and year. ok is set to 1 before the
// failure, and the error names comparedate.
TEST(StoreExpiry, DateTextWithoutTwoSlashesFails) {
    for (std::string bad : {"12-31-99", "12/31", ""}) {
        FakePlatform p;
        p.date = bad;
        yaxc1 store(p);
        I16 d = 1, m = 1, y = 99, ok = 7;
        plat::Status s = store.comparedate(d, m, y, ok);
        EXPECT_FALSE(s) << bad;
        EXPECT_NE(s.error.find("comparedate"), std::string::npos);
        EXPECT_EQ(ok, 1) << bad;
    }
}

// ---- opening: deletions and renames ----

TEST_F(StoreTest, DeletionsAndRenamesOnOpening) {
    platform.date = "2/14/99";
    // Today is 2/14/99, so a puzzle from 15 January is still valid and one from 14 January has
    // just expired.
    const std::string valid = infoBlock("0001234", 15, 1, 99);
    const std::string expired = infoBlock("0001234", 14, 1, 99);
    using Names = std::set<std::string>;
    struct Row {
        std::string note;
        Names present;
        bool expired;
        I16 saved;
        std::string target;
        Names after;
    };
    // An expired puzzle loses its .puz, .pre, .cps and .sav in any stored case and in any saved
    // state. A valid puzzle with no .pre in any case has its opened .puz or .cps renamed to
    // lowercase .pre. Saved state 3 renames nothing.
    const std::vector<Row> rows = {
        {"expired, pre and sav", {"14412345.pre", "14412345.sav"}, true, 2, "14412345.pre", {}},
        {"expired, all four",
         {"14412345.puz", "14412345.pre", "14412345.cps", "14412345.sav"}, true, 0, "14412345.puz", {}},
        {"expired, stored case", {"14412345.PUZ", "14412345.Sav"}, true, 0, "14412345.PUZ", {}},
        {"expired, state 3", {"14412345.puz", "14412345.sav"}, true, 3, "14412345.puz", {}},
        {"valid, pre exists", {"14412345.puz", "14412345.pre"}, false, 0, "14412345.puz",
         {"14412345.puz", "14412345.pre"}},
        {"valid, puz and cps", {"14412345.puz", "14412345.cps"}, false, 0, "14412345.puz",
         {"14412345.pre", "14412345.cps"}},
        {"valid, cps alone", {"14412345.cps", "14412345.sav"}, false, 1, "14412345.cps",
         {"14412345.pre", "14412345.sav"}},
        {"valid, pre stays", {"14412345.pre"}, false, 2, "14412345.pre", {"14412345.pre"}},
        {"valid, state 3", {"14412345.puz"}, false, 3, "14412345.puz", {"14412345.puz"}},
        {"valid, stored case", {"14412345.PUZ"}, false, 0, "14412345.PUZ", {"14412345.pre"}},
        {"valid, pre in other case", {"14412345.puz", "14412345.PRE"}, false, 0, "14412345.puz",
         {"14412345.puz", "14412345.PRE"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.note);
        stdfs::remove_all(dir);
        stdfs::create_directory(dir);
        for (const auto& f : r.present) put(f);
        // These files share the puzzle's number but not its extension, or have another number, so
        // they must survive every row.
        put("14412346.puz");  // another puzzle, never touched
        put("14412345");      // no extension: not one of the puzzle's files
        // The opened file's content is read before the call, so a rename can be checked to have
        // kept it.
        const std::string opened = r.present.empty() ? "" : get(dir + "/" + r.target);

        // The info block follows a 4980-character type 14 record, the same layout readpuz1 leaves
        // room for.
        std::string filedata = std::string(4980, 'w') + (r.expired ? expired : valid), usedir = dir,
                    targetpuz = r.target;
        I16 ok = 7, saved = r.saved;
        ASSERT_TRUE(store.readpuz2(filedata, usedir, targetpuz, ok, saved));
        EXPECT_EQ(ok, r.expired ? 0 : 1);
        Names want = r.after;
        want.insert("14412346.puz");
        want.insert("14412345");
        EXPECT_EQ(files(), want);
        // When a rename made the .pre, it must hold the bytes of the file that was opened.
        if (!r.expired && r.after.count("14412345.pre") && !r.present.count("14412345.pre")) {
            EXPECT_EQ(get(dir + "/14412345.pre"), opened);
        }
        // The block and the record's date stay in the object.
        EXPECT_EQ(store.custno, "0001234");
        EXPECT_EQ(store.puzmm, 1);
        EXPECT_EQ(store.puzyy, 99);
    }
}

// Unsafe targets delete and rename nothing, in the folder or outside it. ok is still decided by
// the block's date, so 1 January has expired and 15 January has not.
TEST_F(StoreTest, UnsafeTargetNameDeletesAndRenamesNothing) {
    platform.date = "2/14/99";
    put(root + "/14412.puz", "outside");
    put(root + "/14412.sav", "outside");
    put("1441234*.puz");
    put("1441234*.sav");
    put("1441234?.cps");
    const auto before = files();
    for (bool expired : {true, false}) {
        for (std::string target : {"../14412.puz", "1441234*.puz", "1441234?.cps", "..\\14412.puz", ".puz", ""}) {
            std::string filedata = std::string(10, ' ') + infoBlock("0000001", expired ? 1 : 15, 1, 99),
                        usedir = dir;
            I16 ok = 7, saved = 0;
            ASSERT_TRUE(store.readpuz2(filedata, usedir, target, ok, saved)) << target;
            EXPECT_EQ(ok, expired ? 0 : 1) << target;
        }
    }
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(stdfs::exists(root + "/14412.puz"));
    EXPECT_TRUE(stdfs::exists(root + "/14412.sav"));
}

// With a date that cannot be split, the call fails before any file work. A folder in the way of
// the rename also fails the call, yet ok stays 1 and both puzzle files remain.
TEST_F(StoreTest, OpeningFailuresStopAtTheFailingStep) {
    put("14412345.puz");
    put("14412345.cps");
    std::string filedata = std::string(4980, ' ') + infoBlock("0000001", 15, 1, 99), usedir = dir,
                targetpuz = "14412345.puz";
    I16 saved = 0;
    {
        // A date that cannot be taken apart: nothing is touched, ok stays 1.
        platform.date = "Feb 14 1999";
        I16 ok = 7;
        plat::Status s = store.readpuz2(filedata, usedir, targetpuz, ok, saved);
        EXPECT_FALSE(s);
        EXPECT_NE(s.error.find("comparedate"), std::string::npos);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(files(), (std::set<std::string>{"14412345.puz", "14412345.cps"}));
    }
    {
        // The .pre name is taken by a folder: the rename fails and the method with it.
        platform.date = "2/14/99";
        stdfs::create_directory(dir + "/14412345.pre");
        I16 ok = 7;
        EXPECT_FALSE(store.readpuz2(filedata, usedir, targetpuz, ok, saved));
        EXPECT_EQ(ok, 1);
        EXPECT_TRUE(stdfs::exists(dir + "/14412345.puz"));
        EXPECT_TRUE(stdfs::exists(dir + "/14412345.cps"));
    }
}

// ---- layout metrics ----

TEST(StoreMetrics, BothSets) {
    FakePlatform p;
    yaxc1 store(p);
    struct Vars {
        I16 maxx = -1, maxy = -1;
        float f1f = -1;
        I16 dm[20] = {};
        plat::Status call(yaxc1& s, bool eight) {
            // A pointer to member picks setup8 or setup1, so one argument list serves both sets.
            auto m = eight ? &yaxc1::setup8 : &yaxc1::setup1;
            return (s.*m)(maxx, maxy, f1f, dm[0], dm[1], dm[2], dm[3], dm[4], dm[5], dm[6], dm[7], dm[8], dm[9],
                          dm[10], dm[11], dm[12], dm[13], dm[14], dm[15], dm[16], dm[17], dm[18], dm[19]);
        }
    };
    // Values in argument order: maxx, maxy, then dm1 to dm20; f1f is checked on its own.
    const std::vector<I16> eight = {11996, 8300, 600,  24,  400, 14,  8,  4,   3,   3250, 2800,
                                    10,    299,  300,  598, 10,  299, 598, 897, 16,  1196, 1};
    const std::vector<I16> one = {15355, 10825, 760, 30,  400, 16,  4,  0,   0,    4000, 3690,
                                  13,    349,   360, 698, 12,  349, 698, 1047, 16,  1396, 2};
    auto check = [](const Vars& v, const std::vector<I16>& want) {
        EXPECT_EQ(v.maxx, want[0]);
        EXPECT_EQ(v.maxy, want[1]);
        for (int n = 0; n < 20; ++n) EXPECT_EQ(v.dm[n], want[static_cast<std::size_t>(n) + 2]) << "dm" << n + 1;
    };
    Vars v;
    ASSERT_TRUE(v.call(store, true));
    check(v, eight);
    // Both sides are the same float literal, so an exact comparison holds.
    EXPECT_EQ(v.f1f, 10.8f);
    ASSERT_TRUE(v.call(store, false));  // the same variables take the second set whole
    check(v, one);
    EXPECT_EQ(v.f1f, 14.0f);
    EXPECT_EQ(store.maxx, 0);  // the object's own variables stay untouched
    EXPECT_EQ(store.dm01, 0);
    EXPECT_EQ(store.f1f, 0.0f);
}

// ---- the unused file methods ----

TEST_F(StoreTest, WritePuzzleAndReadPuzzle) {
    std::string path = dir + "/w.dat", data = "record text";
    I16 puzl = 5, ff = 0;
    ASSERT_TRUE(store.writepuzzle(path, data, puzl, ff));
    EXPECT_EQ(get(path), "record text");
    EXPECT_EQ(ff, 1);
    EXPECT_EQ(store.file1name, path);

    // Reading leaves an existing file alone and hands out puzl blanks.
    std::string filedata = "x";
    ff = 0;
    ASSERT_TRUE(store.readpuzzle(path, filedata, puzl, ff));
    EXPECT_EQ(filedata, "     ");
    EXPECT_EQ(get(path), "record text");
    EXPECT_EQ(ff, 1);

    // Shorter data goes over the first bytes; the rest of the file stays.
    std::string shorter = "RECORD";
    ASSERT_TRUE(store.writepuzzle(path, shorter, puzl, ff));
    EXPECT_EQ(get(path), "RECORD text");

    // A missing file is made, empty; old separators still work.
    std::string fresh = dir + "\\fresh.dat";
    // The backslash separator is accepted in place of '/'.
    ASSERT_TRUE(store.readpuzzle(fresh, filedata, puzl, ff));
    EXPECT_TRUE(stdfs::is_regular_file(dir + "/fresh.dat"));
    EXPECT_EQ(get(dir + "/fresh.dat"), "");

    // A missing folder or a folder opened as a file fails.
    std::string nowhere = root + "/nowhere/w.dat", folder = dir;
    EXPECT_FALSE(store.writepuzzle(nowhere, data, puzl, ff));
    EXPECT_FALSE(store.readpuzzle(nowhere, filedata, puzl, ff));
    EXPECT_FALSE(store.readpuzzle(folder, filedata, puzl, ff));
    EXPECT_FALSE(store.writepuzzle(folder, data, puzl, ff));
    EXPECT_TRUE(stdfs::is_directory(dir));
}

// yaxc1Global returns the same object on every call, so a change made through one reference is
// seen through the next. A separately built yaxc1 keeps its own state.
TEST(StoreGlobal, OneSharedInstance) {
    FakePlatform p;
    yaxc1& g = yaxc1Global(p);
    g.site = "shared";
    EXPECT_EQ(&yaxc1Global(p), &g);
    EXPECT_EQ(yaxc1Global(p).site, "shared");
    yaxc1 own(p);
    EXPECT_EQ(own.site, "");
}

}  // namespace
