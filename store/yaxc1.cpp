/*
 * Implements the puzzle store's procedures, and each one answers with a plat::Status. Each runs
 * inside guarded, so a thrown std::exception becomes a failure whose text starts with the method
 * name. getpuznum reads the transfer record, gettypediffnum splits the target name, and setup8 or
 * setup1 fill the layout metrics. readpuz1 picks the puzzle file and sizes filedata, and readpuz2
 * takes the last 16 characters of filedata as the info block, checks its date, and then deletes or
 * keeps the puzzle's files. Results go back through Var arguments written one at a time.
 * comparedate and readpuz2 also reuse the object's members x, y, i, j, k, puzdd, puzmm, puzyy and
 * custno between calls.
 */
#include "store/yaxc1.h"

#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"

using plat::Status;
using plat::Var;
namespace fs = plat::fs;

// Stop a method at its first failing step; what it wrote so far stays.
#define YAX_STEP(expr)                 \
    do {                               \
        if (Status s_ = (expr); !s_) { \
            return s_;                 \
        }                              \
    } while (false)

namespace {

// Every file is opened and closed within one call, so the lowest number is
// always free.
constexpr std::int16_t kFreeFileNumber = 1;

// The name is looked up in usedir without regard to case, so a record stored under another case is
// found too.
constexpr const char* kXfer = "xfer.yax";

// Record lengths of the type codes "01" to "31"; every other code has none.
constexpr std::array<std::int16_t, 31> kRecordLengths = {
    10752, 11072, 500,  11072, 674,  2328, 266,  6240, 1344, 500,  152,  460,  162,  4980, 0,    1360,
    96,    1307,  2200, 1240,  1240, 1500, 460,  674,  4980, 4980, 6210, 4980, 152,  152,  152};

// Gives the record length for a type code: "14" reads index 13, 4980, and "15" reads the table's
// own 0. Codes such as "1", "1A", "00" or "32" also give 0.
std::int16_t recordLength(std::string_view code) {
    // isdigit must get unsigned char values, so each character is cast first, which keeps bytes
    // above 127 well defined.
    if (code.size() != 2 || !std::isdigit(static_cast<unsigned char>(code[0])) ||
        !std::isdigit(static_cast<unsigned char>(code[1])))
        return 0;
    int n = (code[0] - '0') * 10 + (code[1] - '0');
    return n >= 1 && n <= 31 ? kRecordLengths[static_cast<std::size_t>(n - 1)] : 0;
}

// The target puzzle name goes into paths that are opened, renamed and
// deleted; one that could reach another folder or another puzzle's files
// names no puzzle at all.
bool namesPuzzle(const std::string& name) { return fs::isPlainName(name); }

// Runs a method body; no failure of the file system escapes as an exception.
template <class Body>
Status guarded(const char* method, Body&& body) {
    Status s;
    try {
        s = body();
    } catch (const std::exception& e) {
        // Only std::exception is caught. What the file helpers throw becomes an ordinary failure
        // carrying the exception's text.
        s = Status::failure(e.what());
    }
    // The prefix names the method, as in "getpuznum: no transfer record ...". A success passes
    // through unchanged.
    if (!s) s.error = std::string(method) + ": " + s.error;
    return s;
}

// A full path or a name in the current folder, split for the folder's
// case-insensitive lookup.
struct PathParts {
    std::string dir, name;
};

// Backslashes count as separators: "games\\26400001.puz" gives {"games", "26400001.puz"}. A bare
// name gives {".", name}, "/x" keeps the root as "/", and a trailing separator leaves the name
// empty, which readpuzzle and writepuzzle reject.
PathParts splitPath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    if (slash == 0) return {"/", path.substr(1)};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// The path of the file as stored in its folder, or the path as given when
// there is no such file.
std::string storedPath(const PathParts& p, bool& found) {
    // found tells the caller whether the file exists. The join uses the folder's own spelling of
    // the name when there is one.
    auto stored = fs::findName(p.dir, p.name);
    found = stored.has_value();
    return fs::join(p.dir, found ? *stored : p.name);
}

// Layout values in the order writeMetrics stores them: maxx, maxy, f1f, then dm01 to dm20.
struct Metrics {
    double maxx, maxy, f1f;
    std::array<double, 20> dm;
};

constexpr Metrics kSetup8 = {11996, 8300, 10.8, {600, 24, 400, 14, 8, 4, 3, 3250, 2800, 10, 299, 300, 598, 10, 299,
                                                  598, 897, 16, 1196, 1}};
constexpr Metrics kSetup1 = {15355, 10825, 14, {760, 30, 400, 16, 4, 0, 0, 4000, 3690, 13, 349, 360, 698, 12, 349,
                                                 698, 1047, 16, 1396, 2}};

// out[0] to out[2] take maxx, maxy and f1f, and out[3 + n] takes dm[n], so dm01 is out[3] and dm20
// is out[22]. The first failing set stops the rest, and the earlier ones stay written.
Status writeMetrics(const Metrics& m, const std::array<Var*, 23>& out) {
    YAX_STEP(out[0]->set(m.maxx));
    YAX_STEP(out[1]->set(m.maxy));
    YAX_STEP(out[2]->set(m.f1f));
    for (std::size_t n = 0; n < m.dm.size(); ++n) YAX_STEP(out[n + 3]->set(m.dm[n]));
    return Status::success();
}

}  // namespace

// Lowers j by 64, and by another 32 when the result is still above 26: 65 gives 1, and 97 gives 33
// and then 1.
Status yaxc1::jadjust(Var j) {
    return guarded("jadjust", [&]() -> Status {
        double v = 0;
        YAX_STEP(j.number(v));
        YAX_STEP(j.set(v - 64));
        // Reads j back after the set, so the test sees the value as j now holds it.
        YAX_STEP(j.number(v));
        if (v > 26) YAX_STEP(j.set(v - 32));
        return Status::success();
    });
}

// Reads the block's scattered 1-based places. The customer number comes from places 5, 7, 8, 10,
// 11, 13 and 15, the day from 3 and 9, the month from 4 and 12, and the year from 6 and 14. Places
// 1, 2 and 16 are never read.
Status yaxc1::decodeinfo(Var x, Var puzdd, Var puzmm, Var puzyy, Var custno) {
    return guarded("decodeinfo", [&]() -> Status {
        const std::string block = x.text();
        auto at = [&](long pos) { return plat::mid(block, pos, 1); };
        YAX_STEP(custno.set(at(5) + at(7) + at(8) + at(10) + at(11) + at(13) + at(15)));
        YAX_STEP(puzdd.set(plat::val(at(3) + at(9))));
        YAX_STEP(puzmm.set(plat::val(at(4) + at(12))));
        YAX_STEP(puzyy.set(plat::val(at(6) + at(14))));
        return Status::success();
    });
}

Status yaxc1::comparedate(Var puzdd, Var puzmm, Var puzyy, Var ok) {
    return guarded("comparedate", [&]() -> Status {
        // ok starts at 1 and drops to 0 only when the date test below fails. A date text lacking a
        // slash returns a failure with ok still at 1.
        YAX_STEP(ok.set(1.0));

        // Today as MMDDYY from the platform's M/D/YY.
        this->x = platform_->dateText();
        auto slash = this->x.find('/');
        this->i = static_cast<std::int16_t>(slash == std::string::npos ? 0 : slash + 1);
        if (slash == std::string::npos) return Status::failure("date text \"" + this->x + "\" has no \"/\"");
        // For "3/7/24" the first slash is at place 2, so y becomes "03" + "7/24" = "037/24". The
        // second slash in y is at place 4, so the day is "07", the year is "24", and x becomes
        // "030724".
        this->y = plat::right("00" + plat::left(this->x, this->i - 1), 2) + plat::mid(this->x, this->i + 1);
        slash = this->y.find('/');
        this->i = static_cast<std::int16_t>(slash == std::string::npos ? 0 : slash + 1);
        if (slash == std::string::npos)
            return Status::failure("date text \"" + this->x + "\" has no second \"/\"");
        const std::string dayText = plat::right("00" + plat::mid(this->y, 3, this->i - 3), 2);
        // A longer year still gives its last two digits.
        const std::string yearText = plat::right("00" + plat::trim(plat::mid(this->y, this->i + 1)), 2);
        this->x = plat::left(this->y, 2) + dayText + yearText;
        // Stored as 16-bit integers, so a fraction rounds like every write-back.
        YAX_STEP(Var(this->j).set(plat::val(plat::mid(this->x, 1, 2))));
        YAX_STEP(Var(this->i).set(plat::val(plat::mid(this->x, 3, 2))));
        YAX_STEP(Var(this->k).set(plat::val(plat::mid(this->x, 5, 2))));

        double dd = 0, mm = 0, yy = 0;
        YAX_STEP(puzdd.number(dd));
        YAX_STEP(puzmm.number(mm));
        YAX_STEP(puzyy.number(yy));
        const double day = this->i, month = this->j, year = this->k;
        // Valid up to the day before the same day of the next month.
        const bool valid = year < yy || (mm == 12 && month == 1 && year > yy && day < dd) ||
                           (year == yy && month < mm) || (year == yy && month == mm) ||
                           (year == yy && month == mm + 1 && day < dd);
        if (!valid) YAX_STEP(ok.set(0.0));
        return Status::success();
    });
}

// Uses the same places as decodeinfo. Places not written keep '1', and only the first seven
// characters of custno are used, so a shorter one leaves the remaining customer places at '1'.
Status yaxc1::encodeinfo(Var x, Var puzdd, Var puzmm, Var puzyy, Var custno) {
    return guarded("encodeinfo", [&]() -> Status {
        // The block goes to the caller step by step: a failing field leaves what was built so far.
        std::string block(16, '1');
        YAX_STEP(x.set(block));
        static constexpr std::array<std::size_t, 7> kCustomerPlaces = {5, 7, 8, 10, 11, 13, 15};
        const std::string customer = custno.text();
        for (std::size_t n = 0; n < kCustomerPlaces.size() && n < customer.size(); ++n)
            block[kCustomerPlaces[n] - 1] = customer[n];
        YAX_STEP(x.set(block));

        struct Field {
            Var* value;
            std::size_t tens, units;
        };
        const std::array<Field, 3> fields = {Field{&puzdd, 3, 9}, Field{&puzmm, 4, 12}, Field{&puzyy, 6, 14}};
        for (const auto& f : fields) {
            double v = 0;
            YAX_STEP(f.value->number(v));
            // Each value keeps its last two digits: 7 gives "07" and 2024 gives "24".
            this->y = plat::right("00" + plat::numText(v), 2);
            block[f.tens - 1] = this->y[0];
            block[f.units - 1] = this->y[1];
            YAX_STEP(x.set(block));
        }
        return Status::success();
    });
}

// Reads the first 27 bytes of the record: customer number in places 1-7, target puzzle in 8-15,
// saved flag in 16, display mode in 17 and site in 18-27, trimmed. A record "0001234" + "26400001"
// + "1" + "8" + "local     " gives target "26400001", saved 1, dmode 8 and site "local".
Status yaxc1::getpuznum(Var usedir, Var custnum, Var targetpuz, Var saved, Var dmode, Var site) {
    return guarded("getpuznum", [&]() -> Status {
        const std::string dir = usedir.text();
        // file1, ff and file1name are written on the object itself, not through arguments, and
        // they are set even when no record is found.
        this->file1 = fs::findName(dir, kXfer).value_or("");
        this->ff = kFreeFileNumber;
        this->file1name = fs::join(dir, this->file1);
        if (this->file1.empty()) return Status::failure("no transfer record \"xfer.yax\" in \"" + dir + "\"");
        this->filedata = fs::readBytes(this->file1name, 27);

        const std::string& r = this->filedata;
        YAX_STEP(custnum.set(plat::val(plat::mid(r, 1, 7))));
        YAX_STEP(targetpuz.set(plat::mid(r, 8, 8)));
        YAX_STEP(saved.set(plat::val(plat::mid(r, 16, 1))));
        YAX_STEP(dmode.set(plat::val(plat::mid(r, 17, 1))));
        YAX_STEP(site.set(plat::trim(plat::mid(r, 18, 10))));
        return Status::success();
    });
}

// Splits the eight-character target name: "26400001" gives type "26", difficulty digit "4" shown
// as "Easy", and number "00001". Digit 6 gives "Medium", and every other digit, an empty one
// included, gives "Hard".
Status yaxc1::gettypediffnum(Var targetpuz, Var puztype, Var puzdiff, Var puznum) {
    return guarded("gettypediffnum", [&]() -> Status {
        YAX_STEP(puztype.set(plat::mid(targetpuz.text(), 1, 2)));
        YAX_STEP(puzdiff.set(plat::mid(targetpuz.text(), 3, 1)));
        YAX_STEP(puznum.set(plat::mid(targetpuz.text(), 4, 5)));
        const std::string digit = puzdiff.text();
        YAX_STEP(puzdiff.set(digit == "4" ? "Easy" : digit == "6" ? "Medium" : "Hard"));
        return Status::success();
    });
}

// Fills the caller's variables from kSetup8. setup1 below does the same from kSetup1.
Status yaxc1::setup8(Var maxx, Var maxy, Var f1f, Var dm01, Var dm02, Var dm03, Var dm04, Var dm05, Var dm06,
                     Var dm07, Var dm08, Var dm09, Var dm10, Var dm11, Var dm12, Var dm13, Var dm14, Var dm15,
                     Var dm16, Var dm17, Var dm18, Var dm19, Var dm20) {
    return guarded("setup8", [&]() -> Status {
        return writeMetrics(kSetup8, {&maxx, &maxy, &f1f, &dm01, &dm02, &dm03, &dm04, &dm05, &dm06, &dm07, &dm08,
                                      &dm09, &dm10, &dm11, &dm12, &dm13, &dm14, &dm15, &dm16, &dm17, &dm18, &dm19,
                                      &dm20});
    });
}

Status yaxc1::setup1(Var maxx, Var maxy, Var f1f, Var dm01, Var dm02, Var dm03, Var dm04, Var dm05, Var dm06,
                     Var dm07, Var dm08, Var dm09, Var dm10, Var dm11, Var dm12, Var dm13, Var dm14, Var dm15,
                     Var dm16, Var dm17, Var dm18, Var dm19, Var dm20) {
    return guarded("setup1", [&]() -> Status {
        return writeMetrics(kSetup1, {&maxx, &maxy, &f1f, &dm01, &dm02, &dm03, &dm04, &dm05, &dm06, &dm07, &dm08,
                                      &dm09, &dm10, &dm11, &dm12, &dm13, &dm14, &dm15, &dm16, &dm17, &dm18, &dm19,
                                      &dm20});
    });
}

// An unknown or malformed type prefix gives puzl 0, and readpuz1 then sizes filedata to the
// 16-character info block alone.
Status yaxc1::puzl0(Var targetpuz, Var puzl) {
    return guarded("puzl0", [&]() -> Status {
        return puzl.set(static_cast<double>(recordLength(plat::left(targetpuz.text(), 2))));
    });
}

// targetpuz is resolved as a path, not through usedir, so a bare name is looked up in the current
// folder. filedata gets puzl blanks whatever the file holds.
Status yaxc1::readpuzzle(Var targetpuz, Var filedata, Var puzl, Var ff) {
    return guarded("readpuzzle", [&]() -> Status {
        YAX_STEP(ff.set(static_cast<double>(kFreeFileNumber)));
        this->file1name = targetpuz.text();
        const PathParts parts = splitPath(this->file1name);
        if (parts.name.empty()) return Status::failure("\"" + this->file1name + "\" names no file");
        bool found = false;
        const std::string path = storedPath(parts, found);
        // Opening makes a missing file, empty; an existing one is left as it is.
        if (found)
            fs::readBytes(path, 0);
        else
            fs::writeFile(path, "");
        double length = 0;
        YAX_STEP(puzl.number(length));
        YAX_STEP(filedata.set(plat::space(static_cast<long>(length))));
        return Status::success();
    });
}

Status yaxc1::writepuzzle(Var targetpuz, Var filedata, Var puzl, Var ff) {
    (void)puzl;  // only the declared record length, which a whole-file write does not need
    return guarded("writepuzzle", [&]() -> Status {
        YAX_STEP(ff.set(static_cast<double>(kFreeFileNumber)));
        this->file1name = targetpuz.text();
        const PathParts parts = splitPath(this->file1name);
        if (parts.name.empty()) return Status::failure("\"" + this->file1name + "\" names no file");
        bool found = false;
        const std::string path = storedPath(parts, found);
        // Written from the first byte: a longer file keeps its bytes past the data.
        std::string bytes = filedata.text();
        // A 100-byte file and 60 bytes of data give the 60 new bytes followed by the old bytes 61
        // to 100. A file of equal or smaller size is simply replaced.
        if (found) {
            const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
            if (size > bytes.size()) bytes += fs::readBytes(path, size).substr(bytes.size());
        }
        fs::writeFile(path, bytes);
        return Status::success();
    });
}

// saved 0, 1 or 2 chooses .puz, .cps or .pre for the stem in targetpuz. Any other value leaves
// file1 as the caller set it.
Status yaxc1::readpuz1(Var saved, Var usedir, Var puztype, Var targetpuz, Var file1, Var puzl, Var file1name,
                       Var filedata, Var ff) {
    (void)puztype;  // accepted, never needed
    return guarded("readpuz1", [&]() -> Status {
        double state = 0;
        YAX_STEP(saved.number(state));
        const char* ext = state == 0 ? ".puz" : state == 1 ? ".cps" : state == 2 ? ".pre" : nullptr;
        const std::string dir = usedir.text();
        if (ext) {
            const std::string name = targetpuz.text();
            std::string found;
            // A name that is not plain, or a missing file, leaves file1 empty, so targetpuz also
            // becomes empty and puzl becomes 0.
            if (namesPuzzle(name)) found = fs::findName(dir, name + ext).value_or("");
            YAX_STEP(file1.set(found));
        }
        const std::string chosen = file1.text();
        // targetpuz now holds the file's name with its extension, such as "26400001.pre", which is
        // why readpuz2 and stem() cut it back to eight characters.
        YAX_STEP(targetpuz.set(chosen));
        YAX_STEP(this->puzl0(targetpuz, puzl));
        YAX_STEP(ff.set(static_cast<double>(kFreeFileNumber)));
        YAX_STEP(file1name.set(fs::join(dir, chosen)));
        double length = 0;
        YAX_STEP(puzl.number(length));
        // Blanks for the record plus the info block: for type "26" that is 4980 + 16 = 4996.
        YAX_STEP(filedata.set(plat::space(static_cast<long>(length) + 16)));
        return Status::success();
    });
}

// The verdict decides the files' fate. An expired puzzle loses every file of its stem, while a
// current one is kept as .pre unless saved is 3. A target that is not a plain name skips both file
// steps.
Status yaxc1::readpuz2(Var filedata, Var usedir, Var targetpuz, Var ok, Var saved) {
    return guarded("readpuz2", [&]() -> Status {
        this->x = plat::right(filedata.text(), 16);
        // decodeinfo writes into the object's own puzdd, puzmm, puzyy and custno, and comparedate
        // reads them from there.
        YAX_STEP(this->decodeinfo(this->x, this->puzdd, this->puzmm, this->puzyy, this->custno));
        YAX_STEP(this->comparedate(this->puzdd, this->puzmm, this->puzyy, ok));

        double verdict = 0;
        YAX_STEP(ok.number(verdict));
        const std::string dir = usedir.text();
        const std::string t = plat::left(targetpuz.text(), 8);
        const bool named = namesPuzzle(t);
        if (verdict == 0) {
            if (named)
                for (const char* ext : {".puz", ".pre", ".cps", ".sav"})
                    if (auto stored = fs::findName(dir, t + ext)) fs::removeFile(fs::join(dir, *stored));
            return Status::success();
        }

        double state = 0;
        YAX_STEP(saved.number(state));
        if (state == 3 || !named) return Status::success();
        // An opened puzzle is kept as .pre, from its .puz or else its .cps.
        for (const char* ext : {".puz", ".cps"}) {
            // The check runs on each pass, so once .puz has been renamed the .cps stays. An
            // existing .pre blocks both renames.
            if (fs::exists(dir, t + ".pre")) break;
            if (auto stored = fs::findName(dir, t + ext))
                fs::renameFile(fs::join(dir, *stored), fs::join(dir, t + ".pre"));
        }
        return Status::success();
    });
}

// The object is built with the platform of the first call. Later calls return that same object
// whatever platform they pass.
yaxc1& yaxc1Global(plat::Platform& p) {
    static yaxc1 instance(p);
    return instance;
}
