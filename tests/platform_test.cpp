/*
 * Tests the platform layer under the game code: reading numbers from text, half-to-even rounding,
 * substring and padding helpers, the Var reference that writes a value back in the caller's own
 * type, the file helpers, and the form model that routes mouse, key, drag and list events to
 * controls and a view. The Files fixture gives each test its own temporary folder. Recorder
 * subclasses Form and logs every event it hears as a string, so each form test drives a sequence
 * of calls and compares the whole log. FormModel pairs a FakePlatform, whose clock only counts the
 * waits, with one Recorder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "platform/var.h"
#include "support/fake_platform.h"

using namespace plat;
namespace stdfs = std::filesystem;

// ---- text and numbers ----

TEST(Text, ReadingANumber) {
    // val reads the leading number and stops at the first character that cannot continue it: " 7"
    // skips the blank, "1 2" stops at the inner blank, "14E12345" gives 14 because no exponent is
    // taken, and "&H10" gives 0 because no hex prefix is read; empty, blank or sign-only text
    // gives 0.
    struct Case { const char* text; double value; } cases[] = {
        {"0001234", 1234}, {" 7", 7}, {"12a", 12}, {"", 0}, {"   ", 0}, {"abc", 0},
        {"-5", -5}, {"+3", 3}, {"1.5x", 1.5}, {"14E12345", 14}, {"&H10", 0},
        {"14400001", 14400001}, {"1 2", 1}, {".5", 0.5}, {".", 0}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << '"' << c.text << '"';
}

// Exact halves go to the even neighbour: 6.5 gives 6, 7.5 gives 8 and -2.5 gives -2; 13.0 / 2 is
// 6.5 and gives 6, while 27.0 / 2 is 13.5 and gives 14.
TEST(Text, RoundingHalvesToEven) {
    struct Case { double in, out; } cases[] = {
        {6.5, 6}, {7.5, 8}, {-2.5, -2}, {6701.5, 6702}, {6.4999, 6}, {13.0 / 2, 6}, {27.0 / 2, 14},
    };
    for (const auto& c : cases) EXPECT_EQ(rounded(c.in), c.out) << c.in;
}

// mid counts from 1, so mid("abcdef", 2, 3) starts at the b; a start of 0 reads as 1, and a start
// past the end gives an empty string. padRight also cuts longer text down to the width.
TEST(Text, SubstringsAreSafeOutsideTheText) {
    EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(mid("abc", 3), "c");
    EXPECT_EQ(mid("abc", 5, 2), "");
    EXPECT_EQ(mid("abc", 0, 2), "ab");
    EXPECT_EQ(left("abc", 5), "abc");
    EXPECT_EQ(right("abc", 2), "bc");
    EXPECT_EQ(padRight("ab", 4), "ab  ");
    EXPECT_EQ(padRight("abcdef", 4), "abcd");
    EXPECT_EQ(padLeft("65280", 8), "   65280");
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(numText(10.8), "10.8");
    EXPECT_EQ(numText(static_cast<float>(10.8)), "10.8");
    EXPECT_EQ(numText(-3), "-3");
}

// ---- typed references ----

TEST(Var, WriteBackConvertsToTheCallersType) {
    // set rounds half to even for integer targets (2.5 gives 2, 3.5 gives 4). 32767.5 rounds to
    // 32768, which an int16 cannot hold, so set returns false and s keeps -32768. Text is trimmed
    // before parsing, but unlike val, "12a" is refused because of its trailing letter.
    std::int16_t s = 0;
    std::int32_t l = 0;
    float f = 0;
    std::string t;
    EXPECT_TRUE(Var(s).set(2.5));
    EXPECT_EQ(s, 2);
    EXPECT_TRUE(Var(s).set(3.5));
    EXPECT_EQ(s, 4);
    EXPECT_TRUE(Var(s).set(-32768));
    EXPECT_FALSE(Var(s).set(32767.5));  // rounds to 32768
    EXPECT_EQ(s, -32768) << "a failed write-back leaves the variable";
    EXPECT_FALSE(Var(s).set(40000));
    EXPECT_TRUE(Var(l).set(9999999));
    EXPECT_EQ(l, 9999999);
    EXPECT_TRUE(Var(f).set(10.8));
    EXPECT_EQ(f, static_cast<float>(10.8));
    EXPECT_TRUE(Var(t).set(12));
    EXPECT_EQ(t, "12");
    EXPECT_TRUE(Var(s).set(std::string(" 17 ")));
    EXPECT_EQ(s, 17);
    EXPECT_FALSE(Var(s).set(std::string("12a")));
    double d = 0;
    EXPECT_FALSE(Var(t = "x").number(d));
    EXPECT_TRUE(Var(s).number(d));
    EXPECT_EQ(d, 17);
}

// ---- files ----

class Files : public ::testing::Test {
protected:
    // The process id and the test name keep concurrent runs and separate tests out of each other's
    // folder; remove_all first clears anything a crashed run left behind.
    void SetUp() override {
        dir = stdfs::temp_directory_path() / ("plat-files-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(dir);
        stdfs::create_directories(dir);
    }
    void TearDown() override { stdfs::remove_all(dir); }
    void put(const std::string& name, const std::string& data) {
        // Binary mode writes the bytes exactly as given, with no newline translation.
        std::ofstream(dir / name, std::ios::binary) << data;
    }
    std::string d() const { return dir.string(); }
    stdfs::path dir;
};

// findName ignores case but takes ? and * literally, so the wildcard patterns match nothing; it
// returns the name as stored on disk. list gives files only, so the folder named folder.puz is
// left out. listMatching ignores case in both its prefix and its suffix.
TEST_F(Files, LookupIgnoresCaseLiterallyAndGivesTheStoredName) {
    put("14400001.PUZ", "x");
    put("b.sav", "x");
    stdfs::create_directory(dir / "folder.puz");
    EXPECT_EQ(fs::findName(d(), "14400001.puz").value_or("-"), "14400001.PUZ");
    EXPECT_FALSE(fs::findName(d(), "1440000?.puz"));
    EXPECT_FALSE(fs::findName(d(), "*.sav"));
    EXPECT_FALSE(fs::findName(d(), "folder.puz")) << "a folder is not a file";
    EXPECT_FALSE(fs::findName(d(), ""));
    EXPECT_EQ(fs::list(d()), (std::vector<std::string>{"14400001.PUZ", "b.sav"}));
    EXPECT_EQ(fs::listMatching(d(), "B", ".SAV"), std::vector<std::string>{"b.sav"});
}

// readBytes pads with blanks up to the asked length and truncates when the file is longer; a
// missing path or a folder throws IoError.
TEST_F(Files, ReadFillsBlanksAndFoldersDoNotOpen) {
    put("short", "abc");
    EXPECT_EQ(fs::readBytes(fs::join(d(), "short"), 6), "abc   ");
    EXPECT_EQ(fs::readBytes(fs::join(d(), "short"), 2), "ab");
    EXPECT_THROW(fs::readBytes(fs::join(d(), "missing"), 4), fs::IoError);
    EXPECT_THROW(fs::readBytes(d(), 4), fs::IoError);
}

// The new five bytes, with an embedded NUL, leave none of the 25 old ones behind, and the padded
// read shows only blanks after them. The listing afterwards holds just s.sav, so the write leaves
// no extra file. Renaming or removing a file that does not exist throws.
TEST_F(Files, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    put("s.sav", "a much longer old content");
    fs::writeFile(fs::join(d(), "s.sav"), std::string("new\0x", 5));
    EXPECT_EQ(fs::readBytes(fs::join(d(), "s.sav"), 8), std::string("new\0x   ", 8));
    EXPECT_EQ(fs::list(d()), std::vector<std::string>{"s.sav"});
    fs::renameFile(fs::join(d(), "s.sav"), fs::join(d(), "t.cps"));
    EXPECT_EQ(fs::list(d()), std::vector<std::string>{"t.cps"});
    EXPECT_THROW(fs::renameFile(fs::join(d(), "s.sav"), fs::join(d(), "u")), fs::IoError);
    fs::removeFile(fs::join(d(), "t.cps"));
    EXPECT_TRUE(fs::list(d()).empty());
    EXPECT_THROW(fs::removeFile(fs::join(d(), "t.cps")), fs::IoError);
    EXPECT_THROW(fs::writeFile(fs::join(d(), "no/such/dir"), "x"), fs::IoError);
}

// A plain name may contain blanks but no dot, separator, wildcard or control character, and it may
// not be empty. join turns a leading backslash into a slash and still adds its own slash, giving a
// doubled slash; with an empty folder it returns the name unchanged.
TEST(FilesNames, PlainNamesStayInTheirFolder) {
    for (const char* bad : {"", "../x", "a/b", "a\\b", "14*", "14?", "1440.001", "a\x01"})
        EXPECT_FALSE(fs::isPlainName(bad)) << bad;
    EXPECT_TRUE(fs::isPlainName("14400001"));
    EXPECT_TRUE(fs::isPlainName("14 00001"));
    EXPECT_EQ(fs::join("/x", "\\hubvarn.exe"), "/x//hubvarn.exe");
    EXPECT_EQ(fs::join("", "xfer.yax"), "xfer.yax");
}

// Month and day carry no leading zero; the year keeps its last two digits.
TEST(ShortDate, MonthDayTwoDigitYear) {
    EXPECT_EQ(shortDate(1999, 12, 31), "12/31/99");
    EXPECT_EQ(shortDate(2000, 1, 5), "1/5/00");
    EXPECT_EQ(shortDate(2026, 10, 5), "10/5/26");
}

// ---- the form model ----

// A form that records what it hears.
class Recorder : public Form {
public:
    explicit Recorder(Platform& p) : Form(p) {}
    std::vector<std::string> log;
    int endOnKey = -1;
    int failOnKey = -1;
    void Form_KeyDown(int& k, int shift) override {
        log.push_back("key " + std::to_string(k) + "/" + std::to_string(shift));
        if (k == endOnKey) {
            end();
            log.push_back("after end");  // never reached
        }
        if (k == failOnKey) fatal("disk full");
    }
    void Form_Click() override { log.push_back("form click"); }
    void Form_DblClick() override { log.push_back("form dblclick"); }

    // The MouseDown log shows coordinates relative to the label: a press at (150,160) on a label
    // at (100,100) logs @50,60.
    Label& label(const std::string& name, int i, float l, float t, float w, float h) {
        Label& x = addLabel(name, i);
        x.Left = l, x.Top = t, x.Width = w, x.Height = h;
        auto& arr = labels(name);
        arr.MouseDown = [this, name](int idx, int b, int s, float px, float py) {
            log.push_back(name + std::to_string(idx) + " down " + std::to_string(b) + "/" + std::to_string(s) +
                          " @" + std::to_string(static_cast<int>(px)) + "," + std::to_string(static_cast<int>(py)));
        };
        arr.Click = [this, name](int idx) { log.push_back(name + std::to_string(idx) + " click"); };
        arr.DblClick = [this, name](int idx) { log.push_back(name + std::to_string(idx) + " dblclick"); };
        return x;
    }
};

class FormModel : public ::testing::Test {
protected:
    FakePlatform plat;
    Recorder f{plat};
};

// Later labels lie above earlier ones. ZOrder(0) raises a label to the top and ZOrder(1) lowers it
// to the bottom, and zorder() runs from bottom to top. A Left of 30000 parks a control so it is
// never hit, and invisible labels are skipped. The list box is hit above a label even when that
// label is last in zorder().
TEST_F(FormModel, HitTestingParkingAndZOrder) {
    Label& a = f.label("a", 1, 0, 0, 100, 100);
    Label& b = f.label("b", 1, 50, 50, 100, 100);
    Shape& s = f.addShape("s");
    s.Left = 0, s.Top = 0, s.Width = 1000, s.Height = 1000;
    Line& ln = f.addLine("ln");
    ln.X1 = 0, ln.Y1 = 0, ln.X2 = 1000, ln.Y2 = 1000;
    EXPECT_EQ(f.hitTest(60, 60), &b) << "the later label lies above";
    a.ZOrder(0);
    EXPECT_EQ(f.hitTest(60, 60), &a);
    a.ZOrder(1);
    EXPECT_EQ(f.hitTest(60, 60), &b);
    EXPECT_EQ(f.zorder().front(), &a);
    EXPECT_EQ(f.hitTest(500, 500), nullptr) << "shapes and lines let the mouse through";
    b.Left = 30000;
    EXPECT_TRUE(b.parked());
    EXPECT_EQ(f.hitTest(60, 60), &a) << "a parked label is not hit";
    a.BackStyle = 0;
    EXPECT_EQ(f.hitTest(10, 10), &a) << "transparent labels take the mouse too";
    a.Visible = false;
    EXPECT_EQ(f.hitTest(10, 10), nullptr);
    ListBox& list = f.addListBox("List1");
    list.Left = 0, list.Top = 0, list.Width = 200, list.Height = 200;
    a.Visible = true;
    a.ZOrder(0);
    EXPECT_EQ(f.hitTest(10, 10), &list) << "the list box is above every label";
    EXPECT_EQ(f.zorder().back(), &a);
    ln.X1 = ln.X2 = 30000;
    EXPECT_TRUE(ln.parked());
}

// Down and up on the same label with the left button gives a click; a double click adds dblclick,
// and the up that follows adds nothing. Pressing on a label and releasing off it clicks neither
// the label nor the form; a press and release on the bare form gives a form click.
TEST_F(FormModel, ClickOrderAndFormClicks) {
    f.label("p", 3, 100, 100, 200, 200);
    f.addShape("s").Width = 5000;
    f.mouseDown(150, 160, 1, 1);
    f.mouseUp(150, 160, 1, 0);
    f.doubleClick(150, 160, 1, 0);
    f.mouseUp(150, 160, 1, 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"p3 down 1/1 @50,60", "p3 click", "p3 dblclick"}));
    f.log.clear();
    f.mouseDown(150, 160, 2, 0);
    f.mouseUp(150, 160, 2, 0);
    EXPECT_EQ(f.log, std::vector<std::string>{"p3 down 2/0 @50,60"}) << "only the left button clicks";
    f.log.clear();
    f.mouseDown(150, 160, 1, 0);
    f.mouseUp(1000, 1000, 1, 0);
    f.mouseDown(1000, 1000, 1, 0);
    f.mouseUp(1000, 1000, 1, 0);
    f.doubleClick(1000, 1000, 1, 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"p3 down 1/0 @50,60", "form click", "form dblclick"}))
        << "a release off the pressed label clicks nothing";
}

// DragOver states are 0 on enter, 2 on a move inside and 1 on leave; x and y are relative to the
// label being told. The move to 250 leaves p2 at 150 (250 - 100), and q, which has no handlers,
// hears nothing. The leave of the old label is always logged before the enter of the new one. The
// drop at 160 is reported to p2 as 60.
TEST_F(FormModel, DragFromCodeRaisesLeaveBeforeEnterAndDropsOnTheTarget) {
    Label& a = f.label("p", 1, 0, 0, 100, 100);
    f.label("p", 2, 100, 0, 100, 100);
    f.label("q", 1, 200, 0, 100, 100);  // no drag handlers: not told
    auto& arr = f.labels("p");
    arr.MouseDown = [&](int, int, int, float, float) { f.beginDrag(a); };
    arr.DragOver = [&](int i, Control& src, float x, float y, int state) {
        f.log.push_back("over p" + std::to_string(i) + " from " + std::to_string(src.index()) + " " +
                        std::to_string(state) + " @" + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    };
    arr.DragDrop = [&](int i, Control&, float x, float) {
        f.log.push_back("drop p" + std::to_string(i) + " @" + std::to_string(static_cast<int>(x)));
    };
    f.mouseDown(10, 10, 1, 0);
    f.mouseMove(20, 10, 1, 0);
    f.mouseMove(30, 10, 1, 0);
    f.mouseMove(120, 10, 1, 0);
    f.mouseMove(250, 10, 1, 0);
    f.mouseMove(150, 10, 1, 0);
    f.mouseUp(160, 20, 1, 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"over p1 from 1 0 @20,10", "over p1 from 1 2 @30,10",
                                               "over p1 from 1 1 @120,10", "over p2 from 1 0 @20,10",
                                               "over p2 from 1 1 @150,10", "over p2 from 1 0 @50,10",
                                               "drop p2 @60"}));
    EXPECT_FALSE(f.dragging());
    f.log.clear();
    f.mouseDown(10, 10, 1, 0);
    f.mouseUp(250, 10, 1, 0);
    EXPECT_TRUE(f.log.empty()) << "a drop on a label without a handler raises nothing, and no click";
}

// Each key goes to Form_KeyDown first and then moves the list, even while the list is parked. Down
// at the last item changes nothing and raises no click. Setting the same index twice clicks once,
// and -1 clears the selection without a click. Rows are 8.25 points at 20 twips a point, 165 twips
// tall, so y = 10 + 165 lands on the second row, index 1.
TEST_F(FormModel, KeysGoToTheFormFirstThenTheListMoves) {
    ListBox& list = f.addListBox("List1");
    list.Left = 30000;  // parked, still holds the focus
    list.Height = 1000;
    std::vector<int> clicks;
    list.Click = [&] { clicks.push_back(list.ListIndex()); };
    for (const char* t : {"one", "two", "three"}) list.AddItem(t);
    f.keyDown(key::Down, 0);
    f.keyDown(key::Down, 0);
    f.keyDown(key::Down, 0);
    f.keyDown(key::Down, 0);  // at the end: no change, no click
    f.keyDown(key::Up, 0);
    f.keyDown(key::Menu, key::AltMask);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(f.log.front(), "key 40/0");
    EXPECT_EQ(f.log.back(), "key 18/4");
    list.setListIndex(2);
    list.setListIndex(2);
    list.setListIndex(-1);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 2, 1, 2})) << "code selects with a click, clearing without";
    EXPECT_EQ(list.Text(), "");
    list.Left = 0, list.Top = 0, list.Width = 500;
    f.mouseDown(10, 10 + 20 * 8.25f, 1, 0);  // the second row at 20 twips a point
    EXPECT_EQ(clicks.back(), 1);
    EXPECT_EQ(list.Text(), "two");
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    f.keyDown(key::Down, 0);
    EXPECT_EQ(clicks.size(), 6u) << "an empty list does not move";
}

// CountingView counts repaints and keeps the exit code and message the form passes when it ends.
class CountingView : public FormView {
public:
    int paints = 0, endings = 0, code = -1;
    std::string message;
    void paintNow() override { ++paints; }
    void ended(int c, const std::string& m) override { ++endings, code = c, message = m; }
};

// Each Refresh, of a label or of the form, paints once. wait adds to the fake clock, 0.2 + 1 =
// 1.2, without sleeping. After end() the exit code is 0, the view is told exactly once, and later
// key or mouse input is dropped. A second Recorder checks that fatal gives exit code 1.
TEST_F(FormModel, RefreshWaitEndAndFatal) {
    CountingView view;
    f.setView(&view);
    Label& a = f.label("a", 1, 0, 0, 10, 10);
    a.Refresh();
    f.Refresh();
    EXPECT_EQ(view.paints, 2);
    f.wait(0.2);
    f.wait(1);
    EXPECT_DOUBLE_EQ(plat.waited, 1.2) << "waits run on the platform clock";
    f.endOnKey = key::Escape;
    f.keyDown(key::Escape, 0);
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(f.exitCode(), 0);
    EXPECT_EQ(view.endings, 1);
    EXPECT_EQ(f.log.back(), "key 27/0") << "nothing after end() runs";
    f.keyDown(key::A, 0);
    f.mouseDown(5, 5, 1, 0);
    EXPECT_EQ(f.log.back(), "key 27/0") << "input after the end is dropped";

    Recorder g(plat);
    g.setView(&view);
    g.failOnKey = key::F1;
    g.keyDown(key::F1, 0);
    EXPECT_TRUE(g.ended());
    EXPECT_EQ(g.exitCode(), 1);
    EXPECT_EQ(g.fatalMessage(), "disk full");
    EXPECT_EQ(view.code, 1);
}

// Label i sits at column i % 90 and row i / 90, each 100 units wide; label 91 lands at (100,100),
// so it covers the point (150,150). Adding index 7 again throws logic_error, and index 0 is out of
// range because indices start at 1.
TEST_F(FormModel, ManyLabelsAreCheap) {
    for (int i = 1; i <= 5400; ++i) {
        Label& l = f.addLabel("cell", i);
        l.Left = static_cast<float>((i % 90) * 100), l.Top = static_cast<float>((i / 90) * 100);
        l.Width = l.Height = 100;
    }
    EXPECT_EQ(f.labels("cell").count(), 5400);
    EXPECT_EQ(f.hitTest(150, 150), &f.labels("cell")(91));
    EXPECT_THROW(f.addLabel("cell", 7), std::logic_error);
    EXPECT_THROW(f.labels("cell")(0), std::out_of_range);
}
