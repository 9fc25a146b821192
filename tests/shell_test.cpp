// The solving shell, driven through the form model with a small game of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/files.h"
#include "platform/text.h"
#include "shell/shell.h"
#include "tests/support/fake_platform.h"

namespace {

namespace stdfs = std::filesystem;
using plat::space;

// A game with no board: it logs what the shell asks of it.
class TestGame : public shell::Shell {
public:
    using Shell::Shell;
    // Hook names in call order; tests compare whole sequences, so each override pushes exactly one
    // entry, and lateKeys writes the letter and the shift value it got.
    std::vector<std::string> log;
    // Set only when the saved state read at start-up is 1 and readsaved reports success; the
    // Restore tests read it.
    bool restored = false;
    // Handed to the shell by savePayload; tests change it before pressing F4 to control the saved
    // bytes.
    std::string state = "STATE";

    // Logs before reading, so the start-up failure tests can count the call even when the game
    // then leaves for the menu during the read.
    void getpuzzle() override {
        log.push_back("getpuzzle");
        readpuz();
        if (saved == 1) restored = readsaved();
    }
    void mode8Values() override { log.push_back("mode8"); }
    void mode1Values() override { log.push_back("mode1"); }
    // Claims only unshifted Left; returning false lets the key go on to the shell's other rows,
    // which is why Shift-Left does nothing in KeysThatMatchNoRowDoNothing.
    bool gameKeys(int key, int shift) override {
        // The comma expression logs and then yields true in one return.
        if (key == plat::key::Left && shift == 0) return log.push_back("moveleft"), true;
        return false;
    }
    // Takes upper-case letters with any shift and logs the shift number, so Alt-X shows as "letter
    // X 4" and Ctrl-E as "letter E 2" in the tests below.
    bool lateKeys(int key, int shift) override {
        if (key < 'A' || key > 'Z') return false;
        log.push_back(std::string("letter ") + static_cast<char>(key) + " " + std::to_string(shift));
        return true;
    }
    void cancelcursorcolor() override { log.push_back("cancelcursorcolor"); }
    // Shows a note that is not the save note, giving tests a state with noteshown 1 and savednote
    // 0.
    void f5() override {
        openingSteps();
        log.push_back("f5");
        showNote("Select Letter to Find");
    }
    // Each aid runs the shell's openingSteps before logging, the same order f5 uses.
    void f6() override { openingSteps(), log.push_back("f6"); }
    void f7() override { openingSteps(), log.push_back("f7"); }
    void f8() override { openingSteps(), log.push_back("f8"); }
    void f9() override { openingSteps(), log.push_back("f9"); }
    // The shell pads or cuts this to the record length; with the default program, 15 header bytes
    // plus 81 payload bytes make 96.
    std::string savePayload() override { return state; }

    // Counts exact matches only, so "f5" is not counted inside "letter ...".
    int count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

// The test game's texts: Ninegrid's codes and lengths, small help pages.
shell::GameParams testParams(const char* program = "rastavel") {
    shell::GameParams g = shell::gameParams(program);
    // Five rows of left and right text; the key control panel joins each pair with one blank when
    // dm20 is 1.
    g.keyLines = {{{"  left one  ", " right one"},
                   {"  left two  ", " right two"},
                   {"  left three", " right 3  "},
                   {"  left four ", "          "},
                   {"  left five ", " right 5  "}}};
    // List indent per help topic; the page indent is always 5 more. Topic 0: list entry gets
    // space(8+34) in mode 8 and space(4+34) in mode 1, and the page title gets space(4+39) in mode
    // 8 and space(39) in mode 1.
    const int indents[11] = {34, 27, 27, 27, 33, 31, 31, 28, 31, 32, 26};
    for (int t = 0; t < 11; ++t) {
        auto& h = g.help[static_cast<std::size_t>(t)];
        h.listIndent = indents[t];
        h.pageIndent = indents[t] + 5;
        // Three page lines, the middle one only blanks, so the page test can see every line get
        // the same three-space prefix in mode 8 and none in mode 1.
        h.lines = {"  Page " + std::to_string(t + 1) + " first.", "  ", "  Last line."};
    }
    return g;
}

// The 16-character info block of a customer and a date.
std::string infoBlock(const std::string& cust, int d, int m, int y) {
    std::string x(16, '1');
    const int pos[7] = {5, 7, 8, 10, 11, 13, 15};
    // The customer string must hold at least seven characters; only its first seven are used.
    for (int i = 0; i < 7; ++i) x[static_cast<std::size_t>(pos[i] - 1)] = cust[static_cast<std::size_t>(i)];
    // Writes the last two decimal digits of v; day 12 puts '1' at position 3 and '2' at position
    // 9.
    auto two = [&](int v, int tens, int units) {
        x[static_cast<std::size_t>(tens - 1)] = static_cast<char>('0' + (v / 10) % 10);
        x[static_cast<std::size_t>(units - 1)] = static_cast<char>('0' + v % 10);
    };
    two(d, 3, 9);
    two(m, 4, 12);
    // Only two year digits fit, so 2026 and 26 give the same block.
    two(y % 100, 6, 14);
    return x;
}

// Fixed-width transfer record: customer at width 7, target at width 8, one saved-state character,
// one display-mode character, then a 10-wide site field, 27 characters for the inputs used here.
std::string xferRecord(const std::string& cust, const std::string& target, char saved, char dmode) {
    return plat::padLeft(cust, 7) + plat::padRight(target, 8) + saved + dmode + plat::padRight("  site  ", 10);
}

// Each test gets a fresh temporary install folder and a fake platform that records which programs
// were started.
class ShellTest : public ::testing::Test {
protected:
    FakePlatform fake;
    std::string dir;

    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array, not a
        // string literal.
        char tmpl[] = "/tmp/shell_test_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Loop tests call TearDown and SetUp per case; clearing here keeps leftForMenu from seeing
        // an earlier case's launch.
        fake.started.clear();
    }
    void TearDown() override { stdfs::remove_all(dir); }

    void put(const std::string& name, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement, before the game
        // reads the file.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool has(const std::string& name) { return stdfs::exists(dir + "/" + name); }
    // Listing used to compare the folder before and after start-up.
    std::vector<std::string> files() { return plat::fs::list(dir); }

    // A puzzle record of the type's length with today's info block.
    void putPuzzle(const std::string& name, int puzl, const std::string& cust = "0000042") {
        // A record of puzl 'p' bytes followed by the info block dated day 12, month 12, year 26,
        // the date the expiry test treats as current.
        put(name, std::string(static_cast<std::size_t>(puzl), 'p') + infoBlock(cust, 12, 12, 26));
    }
    // The usual folder: hand-off, transfer record, the puzzle file for the saved state.
    void install(const std::string& handoff = "13", const std::string& target = "13400001", char saved = '0',
                 char dmode = '8', const std::string& cust = "0000042") {
        put("100.yax", handoff);
        put("xfer.yax", xferRecord(cust, target, saved, dmode));
        // The saved-state character picks the file the shell opens: '1' a .cps, '2' a .pre,
        // anything else a .puz.
        const char* ext = saved == '1' ? ".cps" : saved == '2' ? ".pre" : ".puz";
        // 162 is the record length these tests use for the default program; start-up expects
        // filedata of 162 plus 16 bytes.
        putPuzzle(target + ext, 162);
    }
    std::unique_ptr<TestGame> start(shell::GameParams p = testParams()) {
        // The install folder must be set before load, because load reads the hand-off and transfer
        // record from it.
        auto g = std::make_unique<TestGame>(fake, std::move(p));
        g->setInstallFolder(dir);
        g->load();
        return g;
    }
    // The game ended by starting the main menu, once.
    bool leftForMenu(const TestGame& g) {
        // Leaving for the menu means ended with exit code 0 and exactly one program started,
        // hubvarn.exe in the install folder.
        return g.ended() && g.exitCode() == 0 && fake.started == std::vector<std::string>{dir + "/hubvarn.exe"};
    }
    // Running means not ended and nothing launched.
    bool running(const TestGame& g) { return !g.ended() && fake.started.empty(); }
    static void key(TestGame& g, int code, int shift = 0) { g.keyDown(code, shift); }
    static void click(TestGame& g, plat::Control& c) {
        // One unit inside the control's top-left corner so the hit test lands on it; down then up
        // makes a full click.
        g.mouseDown(c.Left + 1, c.Top + 1, 1, 0);
        g.mouseUp(c.Left + 1, c.Top + 1, 1, 0);
    }
    // A click on the window where no label lies.
    static void clickWindow(TestGame& g) {
        // A point inside the mode-8 window (11996 by 8300) that no label covers while panels are
        // parked.
        g.mouseDown(11000, 8000, 1, 0);
        g.mouseUp(11000, 8000, 1, 0);
    }
};

// F-key codes are taken as consecutive from F1.
constexpr int F2 = plat::key::F1 + 1, F3 = plat::key::F1 + 2, F4 = plat::key::F1 + 3, F5 = plat::key::F1 + 4;
// The key hint every title ends with, after ten spaces.
const std::string kKeys = "F1 = Help    F2 = Menu    F3 = Key  Controls    F4 = Save";

// ---------------------------------------------------------------- start-up

TEST_F(ShellTest, StartUpSetsTitleMetricsAndRunsTheGameLast) {
    // Hand-off "13" matches the default program and the target starts with 13.
    install("13", "13600001");
    auto g = start();
    ASSERT_TRUE(running(*g));
    // Title is name, difficulty and the last five target digits, each separated by five spaces,
    // then ten spaces and the key hint.
    EXPECT_EQ(g->Caption, "Marrowfen - Ninegrid     Medium     00001          " + kKeys);
    // The display-mode hook runs before getpuzzle, and nothing else is asked of the game at
    // start-up.
    EXPECT_EQ(g->log, (std::vector<std::string>{"mode8", "getpuzzle"}));
    // The hand-off file is consumed by a successful start.
    EXPECT_FALSE(has("100.yax"));
    EXPECT_TRUE(has("xfer.yax"));  // the transfer record is never deleted
    EXPECT_EQ(g->usedir, dir);
    EXPECT_EQ(g->custnum, 42);
    EXPECT_EQ(g->dmode, 8);
    EXPECT_EQ(g->maxx, 11996);
    EXPECT_EQ(g->dm20, 1);
    EXPECT_FLOAT_EQ(g->f1f, 10.8f);
    // The puzzle read: targetpuz holds the file read, filedata the record with its info block.
    EXPECT_EQ(g->targetpuz, "13600001.puz");
    EXPECT_EQ(g->stem(), "13600001");
    EXPECT_EQ(g->filedata.size(), 162u + 16u);
    EXPECT_EQ(g->filedata.substr(162), infoBlock("0000042", 12, 12, 26));
    // The opened .puz is renamed to .pre rather than copied.
    EXPECT_TRUE(has("13600001.pre"));
    EXPECT_FALSE(has("13600001.puz"));
    // Every panel control parked.
    for (plat::Control* c : std::vector<plat::Control*>{&g->Label1, &g->Label2, &g->Label3, &g->Label6, &g->List1,
                                                        &g->menuo(9)})
        EXPECT_GE(c->Left, 30000);
}

// A second program, whose type-14 puzzle records are 4980 bytes long here.
TEST_F(ShellTest, WendleTitleLineIsExact) {
    put("100.yax", "14");
    put("xfer.yax", xferRecord("0000042", "14400001", '0', '8'));
    putPuzzle("14400001.puz", 4980);
    auto g = start(testParams("fenlock"));
    ASSERT_TRUE(running(*g));
    EXPECT_EQ(g->Caption, "Marrowfen - Wendle     Easy     00001          F1 = Help    F2 = Menu    F3 = Key  "
                          "Controls    F4 = Save");
}

// Each case pairs a program and hand-off with a target whose type digits decide the game name used
// in the title and help titles.
TEST_F(ShellTest, TwoCodeProgramsTakeTheTitleFromThePuzzleType) {
    struct Case {
        const char* program;
        const char* handoff;
        const char* target;
        int puzl;
        const char* title;
        const char* name;  // in the help titles
    } cases[] = {
        {"lindrove", "21", "20900123", 1240, "Marrowfen - Twinmixs     Hard     00123", "Twinmix"},
        {"lindrove", "20", "21400123", 1240, "Marrowfen - Foilmixs     Easy     00123", "Foilmix"},
        {"marvold", "05", "24400007", 674, "Marrowfen - Super Tilemark     Easy     00007", "Tilemark"},
        {"tolvane", "23", "12 00002", 460, "Marrowfen - Pinframe     Hard     00002", "Pinframe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Fresh folder per case so files from one case cannot satisfy the next.
        TearDown();
        SetUp();
        fake.started.clear();
        put("100.yax", c.handoff);
        put("xfer.yax", xferRecord("0000042", c.target, '0', '8'));
        putPuzzle(std::string(c.target) + ".puz", c.puzl);
        auto g = start(testParams(c.program));
        ASSERT_TRUE(running(*g));
        EXPECT_EQ(g->Caption, std::string(c.title) + space(10) + kKeys);
        const std::string name = c.name;
        // Help titles 1 to 3 are built from the game name; title 0 is fixed.
        EXPECT_EQ(g->params.help[1].title, name + " Description");
        EXPECT_EQ(g->params.help[2].title, name + " Instructions");
        EXPECT_EQ(g->params.help[3].title, name + " Solving Tips");
        EXPECT_EQ(g->params.help[0].title, "Help on Help");
    }
}

// Each case breaks one start-up check; the game must leave for the menu, delete any hand-off and
// touch no other file.
TEST_F(ShellTest, StartUpLeavesOnEveryFailedCheck) {
    struct Case {
        const char* what;
        const char* handoff;  // nullptr: no hand-off file
        const char* target;
        char saved;
        bool puzzle;
        bool handoffGone;
    } cases[] = {
        {"no hand-off", nullptr, "13400001", '0', true, false},
        {"another game's code", "25", "13400001", '0', true, true},
        {"empty hand-off", "", "13400001", '0', true, true},
        {"one character", "1", "13400001", '0', true, true},
        {"target zero", "13", "00000000", '0', true, true},
        {"target blank", "13", "        ", '0', true, true},
        {"another type", "13", "14400001", '0', true, true},
        {"no puzzle file", "13", "13400001", '0', false, true},
        {"saved state 4 picks no file", "13", "13400001", '4', true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fake.started.clear();
        if (c.handoff) put("100.yax", c.handoff);
        put("xfer.yax", xferRecord("0000042", c.target, c.saved, '8'));
        if (c.puzzle) putPuzzle(std::string(c.target) + ".puz", 162);
        auto before = files();
        auto g = start();
        EXPECT_TRUE(leftForMenu(*g));
        EXPECT_FALSE(has("100.yax"));
        auto after = files();
        // The hand-off is removed from the expected listing only when one was written.
        if (c.handoffGone) before.erase(std::find(before.begin(), before.end(), "100.yax"));
        EXPECT_EQ(after, before);  // nothing else created, renamed or deleted
        // Only the two failures found while reading the puzzle reach getpuzzle; the others stop
        // earlier.
        EXPECT_EQ(g->count("getpuzzle"), c.what == std::string("no puzzle file") ||
                                                 c.what == std::string("saved state 4 picks no file")
                                             ? 1
                                             : 0);
    }
}

// A one-character hand-off fails while text after "13" is accepted, so the check uses the leading
// characters.
TEST_F(ShellTest, HandOffWithMoreCharactersIsAccepted) {
    install("13 and more");
    auto g = start();
    EXPECT_TRUE(running(*g));
    EXPECT_FALSE(has("100.yax"));
}

// The stored block is a month and a day older than the current date, so the shell deletes both the
// .pre and the save and leaves only the transfer record.
TEST_F(ShellTest, ExpiredPuzzleLeavesWithItsFilesDeleted) {
    put("100.yax", "13");
    put("xfer.yax", xferRecord("0000042", "13400001", '2', '8'));
    put("13400001.pre", std::string(162, 'p') + infoBlock("0000042", 11, 11, 26));  // a month and a day old
    put("13400001.sav", "old save");
    auto g = start();
    EXPECT_TRUE(leftForMenu(*g));
    EXPECT_EQ(files(), std::vector<std::string>{"xfer.yax"});
}

// Without a transfer record the game ends with a nonzero code and never starts the menu.
TEST_F(ShellTest, MissingTransferRecordIsFatal) {
    put("100.yax", "13");
    auto g = start();
    EXPECT_TRUE(g->ended());
    EXPECT_NE(g->exitCode(), 0);
    EXPECT_TRUE(fake.started.empty());
}

// Modes '8' and '6' are kept and use the mode-8 hook; every other character becomes mode 1 with
// the larger design size.
TEST_F(ShellTest, DisplayModes) {
    struct Case {
        char dmode;
        int held;
        const char* hook;
        int maxx, maxy, dm05;
    } cases[] = {
        {'8', 8, "mode8", 11996, 8300, 8}, {'6', 6, "mode8", 11996, 8300, 8}, {'1', 1, "mode1", 15355, 10825, 4},
        {'0', 1, "mode1", 15355, 10825, 4}, {'2', 1, "mode1", 15355, 10825, 4}, {'9', 1, "mode1", 15355, 10825, 4},
        {' ', 1, "mode1", 15355, 10825, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.dmode + "'");
        TearDown();
        SetUp();
        install("13", "13400001", '0', c.dmode);
        auto g = start();
        ASSERT_TRUE(running(*g));
        EXPECT_EQ(g->dmode, c.held);
        EXPECT_EQ(g->log.front(), c.hook);
        EXPECT_EQ(g->maxx, c.maxx);
        EXPECT_EQ(g->maxy, c.maxy);
        EXPECT_EQ(g->dm05, c.dm05);
        // The design size always equals the max size of the chosen mode.
        EXPECT_EQ(g->designWidth, c.maxx);
        EXPECT_EQ(g->designHeight, c.maxy);
    }
}

// A seven-digit customer fills the number and reaches the first seven bytes of the save record.
TEST_F(ShellTest, SevenDigitCustomerNumbers) {
    install("13", "13400001", '0', '8', "1234567");
    auto g = start();
    ASSERT_TRUE(running(*g));
    EXPECT_EQ(g->custnum, 1234567);
    key(*g, F4);
    EXPECT_EQ(get("13400001.sav").substr(0, 7), "1234567");
}

// ---------------------------------------------------------------- keys and leaving

class RunningGame : public ShellTest {
protected:
    // A game already started from the default install, with its start-up log cleared so tests see
    // only their own hooks.
    std::unique_ptr<TestGame> g;
    void SetUp() override {
        ShellTest::SetUp();
        install();
        g = start();
        ASSERT_TRUE(running(*g));
        g->log.clear();
    }
};

// Escape with no panel up leaves at once and writes no save.
TEST_F(RunningGame, EscapeWithNothingShownLeavesWithoutSaving) {
    key(*g, plat::key::Escape);
    EXPECT_TRUE(leftForMenu(*g));
    EXPECT_FALSE(has("13400001.sav"));
    // Once ended, keys are ignored: F2 opens no menu.
    key(*g, F2);  // no event after the end
    EXPECT_EQ(g->menushown, 0);
}

// Escape leaves under each shift value 1, 2 and 4, and Alt-X leaves too.
TEST_F(RunningGame, AltXLeavesAndEscapeWithAnyShiftLeaves) {
    for (int shift : {1, 2, 4}) {
        SCOPED_TRACE(shift);
        TearDown();
        SetUp();
        key(*g, plat::key::Escape, shift);
        EXPECT_TRUE(leftForMenu(*g));
    }
    TearDown();
    SetUp();
    key(*g, 'X', plat::key::AltMask);
    EXPECT_TRUE(leftForMenu(*g));
}

// Escape removes one layer per press: help, then the note, then the menu, and only then leaves.
TEST_F(RunningGame, EscapeClosesPanelsBeforeLeaving) {
    key(*g, plat::key::F1);
    ASSERT_EQ(g->helpshown, 1);
    key(*g, plat::key::Escape);
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->helpshown, 0);
    EXPECT_EQ(g->List1.ListCount(), 0);
    key(*g, F5);  // a note that is not the save note
    key(*g, plat::key::Escape);
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->noteshown, 0);
    key(*g, F2);
    key(*g, plat::key::Escape);
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->menushown, 0);
    key(*g, plat::key::Escape);
    EXPECT_TRUE(leftForMenu(*g));
}

// The save note alone does not hold Escape back.
TEST_F(RunningGame, EscapeWithTheSaveNoteAloneLeaves) {
    key(*g, F4);
    ASSERT_EQ(g->savednote, 1);
    key(*g, plat::key::Escape);
    EXPECT_TRUE(leftForMenu(*g));
}

// Space or a window click closes the save note and clears both note flags without leaving.
TEST_F(RunningGame, AnyOtherKeyOrAClickOnlyClosesTheSaveNote) {
    key(*g, F4);
    key(*g, plat::key::Space);
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->noteshown, 0);
    EXPECT_EQ(g->savednote, 0);
    key(*g, F4);
    clickWindow(*g);
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->noteshown, 0);
}

// Menu cell 4 runs F4, so menu and save note are both up; one Escape closes both and parks their
// labels.
TEST_F(RunningGame, EscapeWithMenuAndSaveNoteClosesBothAndStays) {
    key(*g, F2);
    click(*g, g->menuo(4));
    ASSERT_EQ(g->menushown, 1);
    ASSERT_EQ(g->savednote, 1);
    EXPECT_EQ(g->Label2.Caption, "Puzzle  Saved  Successfully");
    key(*g, plat::key::Escape);
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->menushown + g->noteshown + g->savednote, 0);
    EXPECT_GE(g->Label3.Left, 30000);
    EXPECT_GE(g->Label1.Left, 30000);
}

// Alt-X with help up only closes help, then goes on as a plain letter to lateKeys.
TEST_F(RunningGame, AltXThatOnlyClosedHelpGoesOnAsAKey) {
    key(*g, plat::key::F1);
    key(*g, 'X', plat::key::AltMask);
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->helpshown, 0);
    EXPECT_EQ(g->log, std::vector<std::string>{"letter X 4"});
}

// The letters must match the default program's altLetters; each press starts from a bare screen so
// one F-key's panel cannot affect the next.
TEST_F(RunningGame, FunctionKeysAndTheirAltTwins) {
    const char* twins = "HMKSRCGAE";  // Ninegrid's letters
    for (int k = 1; k <= 9; ++k) {
        for (bool alt : {false, true}) {
            SCOPED_TRACE(std::to_string(k) + (alt ? " alt" : ""));
            g->clearnote();
            g->clearmenu();
            if (g->helpshown) g->closeHelp();
            g->log.clear();
            key(*g, alt ? twins[k - 1] : plat::key::F1 + k - 1, alt ? plat::key::AltMask : 0);
            EXPECT_TRUE(running(*g));
            switch (k) {
                case 1: EXPECT_EQ(g->helpshown, 1); break;
                case 2:
                case 3: EXPECT_EQ(g->menushown, 1); break;
                case 4: EXPECT_EQ(g->savednote, 1); break;
                // F5 to F9 are the game's own aids and the only keys that log.
                default: EXPECT_EQ(g->log.back(), "f" + std::to_string(k));
            }
            EXPECT_EQ(g->log.size(), k > 4 ? 1u : 0u);
        }
    }
}

// None of these match a row; Ctrl-Alt-E still reaches lateKeys as a letter, so only that case
// logs.
TEST_F(RunningGame, KeysThatMatchNoRowDoNothing) {
    struct Case {
        int key, shift;
    } none[] = {{plat::key::F1 + 8, plat::key::AltMask},   // Alt-F9
                {plat::key::F1 + 3, plat::key::ShiftMask}, // Shift-F4
                {plat::key::F10, 0},
                {plat::key::F1 + 10, 0},  // F11
                {plat::key::Numpad0 + 5, 0},
                {plat::key::Left, plat::key::ShiftMask},
                {'E', plat::key::CtrlMask | plat::key::AltMask}};
    for (const auto& c : none) {
        SCOPED_TRACE(c.key);
        key(*g, c.key, c.shift);
        EXPECT_TRUE(running(*g));
        EXPECT_EQ(g->helpshown + g->menushown + g->noteshown, 0);
        bool letter = c.key == 'E';
        EXPECT_EQ(g->log.size(), letter ? 1u : 0u);
        g->log.clear();
    }
    // Ctrl with a twin letter is a letter, not F9.
    key(*g, 'E', plat::key::CtrlMask);
    EXPECT_EQ(g->log, std::vector<std::string>{"letter E 2"});
}

// A key pressed with a note up first closes the note and then still acts, so Q reaches lateKeys.
TEST_F(RunningGame, GameRowsComeFirstAndANoteClosesBeforeTheKeyActs) {
    key(*g, F5);
    ASSERT_EQ(g->noteshown, 1);
    key(*g, 'Q');
    EXPECT_EQ(g->noteshown, 0);
    EXPECT_GE(g->Label2.Left, 30000);
    key(*g, plat::key::Left);
    EXPECT_EQ(g->log, (std::vector<std::string>{"f5", "letter Q 0", "moveleft"}));
}

// Once complete, any key leaves, modifier keys included; the log may hold only the
// cancelcursorcolor from completed.
TEST_F(RunningGame, AfterCompletionEveryKeyLeaves) {
    for (int code : std::vector<int>{plat::key::Left, plat::key::Shift, plat::key::Control, plat::key::Menu, 'A'}) {
        SCOPED_TRACE(code);
        TearDown();
        SetUp();
        g->puzcomplete = 1;
        g->completed();
        key(*g, code);
        EXPECT_TRUE(leftForMenu(*g));
        EXPECT_TRUE(g->log.empty() || g->log == std::vector<std::string>{"cancelcursorcolor"});
    }
}

// After completion a click on a label is taken by the label, while a click on bare window leaves.
TEST_F(RunningGame, AfterCompletionAClickOnTheWindowLeavesButNotOnALabel) {
    g->puzcomplete = 1;
    g->completed();
    click(*g, g->Label1);  // a label takes the click: no leaving
    EXPECT_TRUE(running(*g));
    clickWindow(*g);
    EXPECT_TRUE(leftForMenu(*g));
}

// With help up after completion, the first key only closes help and goes on as a letter; the
// second key leaves.
TEST_F(RunningGame, AfterCompletionAKeyFirstClosesHelpThenGoesOn) {
    key(*g, plat::key::F1);
    g->puzcomplete = 1;
    key(*g, 'B');  // exityax closes help and returns; the letter goes on
    EXPECT_TRUE(running(*g));
    EXPECT_EQ(g->helpshown, 0);
    EXPECT_EQ(g->log.back(), "letter B 0");
    key(*g, 'B');
    EXPECT_TRUE(leftForMenu(*g));
}

// The game is built directly, without load, so only usedir needs setting; a throwing startProgram
// makes leaving fatal with a nonzero code.
TEST_F(RunningGame, LeavingFailsFatallyWhenTheMenuCannotStart) {
    struct Failing : FakePlatform {
        void startProgram(const std::string&) override { throw std::runtime_error("cannot start"); }
    };
    Failing failing;
    TestGame t(failing, testParams());
    t.usedir = dir;
    t.keyDown(plat::key::Escape, 0);
    EXPECT_TRUE(t.ended());
    EXPECT_NE(t.exitCode(), 0);
}

// ---------------------------------------------------------------- panels

TEST_F(RunningGame, NotePanel) {
    key(*g, F5);
    for (plat::Label* l : {&g->Label1, &g->Label2}) {
        EXPECT_EQ(l->Left, 0);
        EXPECT_EQ(l->Width, 11996);
        EXPECT_EQ(l->Height, 450);
        EXPECT_EQ(l->BackColor, 0xC0C0);
        EXPECT_EQ(l->ForeColor, 0x800000);
        EXPECT_EQ(l->FontSize, 16);
    }
    EXPECT_EQ(g->Label1.Top, 0);
    EXPECT_EQ(g->Label2.Top, 60);
    EXPECT_EQ(g->Label1.Caption, "");
    EXPECT_EQ(g->Label2.Caption, "Select Letter to Find");
    EXPECT_EQ(g->zorder().back(), &g->Label2);
    EXPECT_EQ(g->noteshown, 1);
    EXPECT_EQ(g->savednote, 0);
}

// Three centred menu lines with nine transparent, empty cells laid over them in a 3 by 3 grid.
TEST_F(RunningGame, SolvingMenuLinesAndCells) {
    key(*g, F2);
    EXPECT_EQ(g->Label3.Caption,
              "Alt-H or F1 = Help             Alt-S or F4 = Save Puzzle         Alt-G or F7 = Give Next Number");
    EXPECT_EQ(g->Label4.Caption,
              "Alt-M or F2 = Menu             Alt-R or F5 = Re-Start Puzzle     Alt-A or F8 = Give Number     ");
    EXPECT_EQ(g->Label5.Caption,
              "Alt-K or F3 = Key Controls     Alt-C or F6 = Complete Puzzle     Alt-E or F9 = Error Display   ");
    // Lines are 300 high but placed 299 apart, so neighbours overlap by one unit.
    const float tops[3] = {0, 299, 598};
    int i = 0;
    for (plat::Label* l : {&g->Label3, &g->Label4, &g->Label5}) {
        EXPECT_EQ(l->Top, tops[i++]);
        EXPECT_EQ(l->Left, 0);
        EXPECT_EQ(l->Width, 11996);
        EXPECT_EQ(l->Height, 300);
        EXPECT_EQ(l->FontSize, 10);
        EXPECT_EQ(l->BackColor, 0xC0C0);
        EXPECT_EQ(l->ForeColor, 0x800000);
        EXPECT_EQ(l->Alignment, plat::align::Center);
    }
    const float third = 11996.0f / 3.0f;
    // Cells 1 to 3 form the left column, 4 to 6 the middle, 7 to 9 the right; row is (k-1)%3. Cell
    // 7: Left 11996-11996/3, about 7997.3, Top 0.
    for (int k = 1; k <= 9; ++k) {
        plat::Label& c = g->menuo(k);
        EXPECT_FLOAT_EQ(c.Width, third);
        EXPECT_EQ(c.Height, 300);
        EXPECT_FLOAT_EQ(c.Left, k <= 3 ? 0.0f : k <= 6 ? third : 11996.0f - third);
        EXPECT_EQ(c.Top, ((k - 1) % 3) * 300);
        EXPECT_EQ(c.BackStyle, 0);
        EXPECT_EQ(c.Caption, "");
    }
    // The cells lie over the lines: the last of them at the front.
    EXPECT_EQ(g->zorder().back(), &g->menuo(9));
    EXPECT_EQ(g->menushown, 1);
    // F2 again closes and shows it anew: no toggle.
    key(*g, F2);
    EXPECT_EQ(g->menushown, 1);
    EXPECT_EQ(g->Label3.Left, 0);
}

// The five word-game programs have 99-character menu lines, all others 95; each has '=' at 12, 43
// and 77.
TEST_F(ShellTest, WendleMenuLinesHave99Characters) {
    shell::Shell s(fake, shell::gameParams("fenlock"));
    EXPECT_EQ(s.menuLine(1),
              "Alt-H or F1 = Help             Alt-S or F4 = Save Puzzle         Alt-N or F7 = Give Next Word      ");
    EXPECT_EQ(s.menuLine(2),
              "Alt-M or F2 = Menu             Alt-L or F5 = Show Letter         Alt-W or F8 = Give Selected Word  ");
    EXPECT_EQ(s.menuLine(3),
              "Alt-K or F3 = Key Controls     Alt-C or F6 = Complete Puzzle     Alt-U or F9 = Erase Unused Letters");
    for (const auto& program : shell::programs()) {
        shell::Shell t(fake, shell::gameParams(program));
        const bool wendle = program == "fenlock" || program == "brisquel" || program == "cambrel" ||
                            program == "dovrick" || program == "elmsway";
        for (int r = 1; r <= 3; ++r) {
            std::string line = t.menuLine(r);
            EXPECT_EQ(line.size(), wendle ? 99u : 95u) << program;
            for (std::size_t at : {12u, 43u, 77u}) EXPECT_EQ(line[at], '=') << program << " " << r;
        }
    }
}

// The panel shows the five test key lines; typed F3 leaves the menu cells parked, and the next key
// clears and parks the panel.
TEST_F(RunningGame, KeyControlPanel) {
    key(*g, F3);
    const float tops[5] = {0, 299, 598, 897, 1196};
    int i = 0;
    for (plat::Label* l : {&g->Label2, &g->Label3, &g->Label4, &g->Label5, &g->Label6}) {
        SCOPED_TRACE(i);
        const auto& kl = g->params.keyLines[static_cast<std::size_t>(i)];
        EXPECT_EQ(l->Caption, kl.left + " " + kl.right);  // dm20 = 1 blank between
        EXPECT_EQ(l->Top, tops[i++]);
        EXPECT_EQ(l->Left, 0);
        EXPECT_EQ(l->Width, 11996);
        EXPECT_EQ(l->Height, 300);
        EXPECT_EQ(l->FontSize, 10);
        EXPECT_EQ(l->BackColor, 0xC0C0);
        EXPECT_EQ(l->ForeColor, 0x800000);
    }
    EXPECT_EQ(g->menushown, 1);
    EXPECT_GE(g->menuo(1).Left, 30000);  // typed F3 leaves the cells parked
    key(*g, plat::key::Space);
    for (plat::Label* l : {&g->Label2, &g->Label3, &g->Label4, &g->Label5, &g->Label6}) {
        EXPECT_GE(l->Left, 30000);
        EXPECT_EQ(l->Caption, "");
    }
    EXPECT_EQ(g->menushown, 0);
}

// Reached through menu cell 3, the key panel comes up while the cells stay live, so cell 7 still
// runs f7; a window click closes the menu and parks the cells.
TEST_F(RunningGame, MenuCellsStayActiveOverTheKeyControlPanel) {
    key(*g, F2);
    click(*g, g->menuo(3));
    EXPECT_EQ(g->Label2.Caption, g->keyLine(1));
    EXPECT_EQ(g->menuo(7).Left, 11996.0f - 11996.0f / 3.0f);
    click(*g, g->menuo(7));  // runs F7 with the panel still up
    EXPECT_EQ(g->log.back(), "f7");
    EXPECT_EQ(g->menushown, 1);
    clickWindow(*g);
    EXPECT_EQ(g->menushown, 0);
    EXPECT_GE(g->menuo(7).Left, 30000);
}

// A cell runs its key and keeps the menu up; the next key closes menu and note, and a parked cell
// is no longer hit.
TEST_F(RunningGame, MenuCellsRunTheirKeysWithoutClosingTheMenu) {
    key(*g, F2);
    click(*g, g->menuo(5));
    EXPECT_EQ(g->log.back(), "f5");
    EXPECT_EQ(g->menushown, 1);
    EXPECT_EQ(g->noteshown, 1);
    EXPECT_EQ(g->Label3.Left, 0);  // menu line 1 still up under the note
    key(*g, 'Z');  // the next key closes both
    EXPECT_EQ(g->menushown + g->noteshown, 0);
    EXPECT_GE(g->Label3.Left, 30000);
    click(*g, g->menuo(5));  // parked: not hit
    EXPECT_EQ(g->count("f5"), 1);
}

// Completion cancels the game's cursor colour, clears menu and note flags, and draws a two-label
// band over the menu, whose labels stay in place.
TEST_F(RunningGame, CompletionScreen) {
    key(*g, F2);
    g->puzcomplete = 1;
    g->completed();
    EXPECT_EQ(g->log, std::vector<std::string>{"cancelcursorcolor"});
    EXPECT_EQ(g->Label1.Caption, "Puzzle  Completed");
    EXPECT_EQ(g->Label1.Top, 0);
    EXPECT_EQ(g->Label1.Height, 600);
    EXPECT_EQ(g->Label1.FontSize, 24);
    EXPECT_EQ(g->Label1.ForeColor, 0x800000);
    EXPECT_EQ(g->Label2.Caption, "Press  Any  Key  To  Return  To  The  YAX  Main  Menu");
    EXPECT_EQ(g->Label2.Top, 590);
    EXPECT_EQ(g->Label2.Height, 400);
    EXPECT_EQ(g->Label2.FontSize, 14);
    EXPECT_EQ(g->Label2.ForeColor, 0x80);
    EXPECT_EQ(g->Label2.BackColor, 0xC0C0);
    EXPECT_EQ(g->Label1.Width, 11996);
    EXPECT_EQ(g->menushown + g->noteshown, 0);
    EXPECT_EQ(g->Label4.Left, 0);  // the menu under the band is not parked
}

// ---------------------------------------------------------------- help

TEST_F(RunningGame, HelpScreenListAndPage) {
    key(*g, plat::key::F1);
    ASSERT_EQ(g->List1.ListCount(), 11);
    EXPECT_EQ(g->List1.List(0), space(8 + 34) + "Help on Help");
    EXPECT_EQ(g->List1.List(7), space(8 + 28) + "Providing the Next Number");
    EXPECT_EQ(g->List1.List(10), space(8 + 26) + "Returning to the YAX Main Menu");
    EXPECT_EQ(g->List1.ListIndex(), 0);
    EXPECT_EQ(g->Label3.Caption, "\r" + space(4 + 39) + "Help on Help\r" + space(3) + "  Page 1 first.\r" +
                                     space(3) + "  \r" + space(3) + "  Last line.\r");
    EXPECT_EQ(g->List1.Left, 0);
    EXPECT_EQ(g->List1.Top, 0);
    EXPECT_EQ(g->List1.Width, 11996);
    EXPECT_EQ(g->List1.Height, 3250);
    EXPECT_EQ(g->List1.BackColor, 0xFF00);
    EXPECT_EQ(g->List1.ForeColor, 0xC0);
    EXPECT_FLOAT_EQ(g->List1.FontSize, 10.8f);
    EXPECT_EQ(g->Label3.Left, 10);
    EXPECT_EQ(g->Label3.Top, 2770);
    EXPECT_EQ(g->Label3.Width, 11976);
    EXPECT_EQ(g->Label3.Height, 8300 - 2800);
    EXPECT_EQ(g->Label3.ForeColor, 0xC00000);
    EXPECT_EQ(g->Label3.BackColor, 0xFF00);
    EXPECT_EQ(g->Label3.Alignment, plat::align::Left);
    EXPECT_FLOAT_EQ(g->Label3.FontSize, 10.8f);
    // Down in the list shows the next page; cursor keys reach the game as well.
    key(*g, plat::key::Down);
    EXPECT_EQ(g->List1.ListIndex(), 1);
    // 1 + 4 + 32 + 20: the leading "\r", the mode offset, topic 1's page indent 27+5, and the 20
    // characters of "Ninegrid Description".
    EXPECT_EQ(g->Label3.Caption.substr(0, 1 + 4 + 32 + 20), "\r" + space(4 + 32) + "Ninegrid Description");
    key(*g, plat::key::Left);
    EXPECT_EQ(g->helpshown, 1);
    EXPECT_EQ(g->log, std::vector<std::string>{"moveleft"});
    // F2 closes help and sets Label3 centred again.
    key(*g, F2);
    EXPECT_EQ(g->helpshown, 0);
    EXPECT_EQ(g->Label3.Alignment, plat::align::Center);
    EXPECT_EQ(g->List1.ListCount(), 0);
    EXPECT_GE(g->List1.Left, 30000);
}

// F1 toggles help; reopening lists the 11 topics once more from index 0, and both aids and F4
// close help first.
TEST_F(RunningGame, HelpTogglesAndListsEachTopicOnce) {
    key(*g, plat::key::F1);
    key(*g, plat::key::Down);
    key(*g, plat::key::F1);
    EXPECT_EQ(g->helpshown, 0);
    EXPECT_GE(g->Label3.Left, 30000);
    key(*g, plat::key::F1);
    EXPECT_EQ(g->List1.ListCount(), 11);
    EXPECT_EQ(g->List1.ListIndex(), 0);
    EXPECT_NE(g->Label3.Caption.find("Help on Help"), std::string::npos);
    // An aid closes help first.
    key(*g, F5);
    EXPECT_EQ(g->helpshown, 0);
    EXPECT_EQ(g->List1.ListCount(), 0);
    EXPECT_EQ(g->noteshown, 1);
    // F4 closes help the same way.
    key(*g, plat::key::F1);
    key(*g, F4);
    EXPECT_EQ(g->helpshown, 0);
    EXPECT_EQ(g->List1.ListCount(), 0);
}

// An added entry at index 11 matches no topic; selecting it leaves the page text but sets
// helpshown back to 1.
TEST_F(RunningGame, AnEntryThatMatchesNoTopicLeavesThePage) {
    key(*g, plat::key::F1);
    const std::string page = g->Label3.Caption;
    g->List1.AddItem("Help on Help");  // the bare title is not an entry
    g->helpshown = 0;
    g->List1.setListIndex(11);
    EXPECT_EQ(g->Label3.Caption, page);
    EXPECT_EQ(g->helpshown, 1);
}

// Mode 1 drops the extra list blanks, the page prefixes and the title offset, and uses a taller,
// larger-font page.
TEST_F(ShellTest, HelpInDisplayModeOneHasNoPageIndent) {
    install("13", "13400001", '0', '1');
    auto g = start();
    key(*g, plat::key::F1);
    EXPECT_EQ(g->List1.List(0), space(4 + 34) + "Help on Help");
    EXPECT_EQ(g->Label3.Caption, "\r" + space(39) + "Help on Help\r  Page 1 first.\r  \r  Last line.\r");
    EXPECT_EQ(g->Label3.Height, 10825 - 3690);
    EXPECT_FLOAT_EQ(g->Label3.FontSize, 14);
}

// Eighteen programs; an unknown name throws invalid_argument rather than giving defaults.
TEST_F(ShellTest, ParametersOfTheEighteenPrograms) {
    EXPECT_EQ(shell::programs().size(), 18u);
    auto dov = shell::gameParams("dovrick");
    EXPECT_EQ(dov.helpPageColour, 0x800000);
    EXPECT_EQ(dov.help[1].title, "Blindwendle Description");
    EXPECT_EQ(dov.saveLength, 8271);
    auto fen = shell::gameParams("fenlock");
    EXPECT_EQ(std::string(fen.altLetters.begin(), fen.altLetters.end()), "HMKSLCNWU");
    EXPECT_EQ(fen.help[5].title, "Showing a Letter");
    auto mar = shell::gameParams("marvold");
    EXPECT_EQ(std::string(mar.altLetters.begin(), mar.altLetters.end()), "HMKSRCGAE");
    EXPECT_EQ(mar.help[9].title, "Canceling the Current Entry");
    struct L {
        const char* program;
        int length;
    } lengths[] = {{"tolvane", 315}, {"garrowin", 25}, {"halvern", 25}, {"istrome", 25}, {"jorvane", 25},
                   {"nolbrick", 25}, {"kestwold", 265}, {"orvesh", 265}, {"pellimar", 271}, {"lindrove", 635},
                   {"marvold", 1229}, {"quorrin", 3215}, {"rastavel", 96}, {"elmsway", 8271}};
    for (const auto& l : lengths) EXPECT_EQ(shell::gameParams(l.program).saveLength, l.length) << l.program;
    EXPECT_THROW(shell::gameParams("nosuch"), std::invalid_argument);
}

// ---------------------------------------------------------------- save and restore

TEST_F(RunningGame, SaveRecordBytes) {
    g->state = "ABC";
    key(*g, F4);
    const std::string rec = get("13400001.sav");
    ASSERT_EQ(rec.size(), 96u);
    EXPECT_EQ(rec.substr(0, 15), "0000042121226  ");
    EXPECT_EQ(rec.substr(15), "ABC" + space(96 - 15 - 3));
    EXPECT_EQ(g->Label2.Caption, "Puzzle  Saved  Successfully");
    EXPECT_EQ(g->savednote, 1);
    EXPECT_EQ(g->payload, "ABC");
    // The opened puzzle was kept as .pre; the first save makes it .cps.
    EXPECT_FALSE(has("13400001.pre"));
    EXPECT_TRUE(has("13400001.cps"));
    // A longer payload is cut; saving again overwrites and renames nothing.
    g->state = std::string(200, 'z');
    put("13400001.pre", "a new pre");
    key(*g, F4);
    EXPECT_EQ(get("13400001.sav"), "0000042121226  " + std::string(81, 'z'));
    EXPECT_TRUE(has("13400001.pre"));
}

// Month and day become two digits, the year is kept as given, and the field is padded to 8 with
// blanks.
TEST_F(RunningGame, SaveDateField) {
    struct Case {
        const char* date;
        const char* field;
    } cases[] = {{"1/5/99", "010599  "}, {"12/25/1999", "12251999"}, {"10/5/26", "100526  "}};
    for (const auto& c : cases) {
        fake.date = c.date;
        key(*g, F4);
        EXPECT_EQ(get("13400001.sav").substr(7, 8), c.field) << c.date;
    }
}

// An existing upper-case .SAV is rewritten in place; no lower-case copy appears.
TEST_F(RunningGame, SaveKeepsTheStoredCaseOfAnEarlierSave) {
    put("13400001.SAV", "old");
    key(*g, F4);
    EXPECT_EQ(get("13400001.SAV").size(), 96u);
    EXPECT_FALSE(has("13400001.sav"));
}

// Saved state '1' makes start-up open the .cps and call readsaved.
class Restore : public ShellTest {
protected:
    std::unique_ptr<TestGame> open(const std::string& cust = "0000042") {
        install("13", "13400001", '1', '8', cust);
        return start();
    }
    static std::string saveRecord(const std::string& cust, const std::string& payload) {
        // A 96-byte record: customer, date field "121226  ", payload, blank padding.
        return plat::padRight(cust + "121226  " + payload, 96);
    }
};

// A save named target plus customer is found by the number after the target; only the matching one
// is restored and deleted.
TEST_F(Restore, FindsTheCustomerNumberInTheName) {
    put("134000010000042.sav", saveRecord("0000042", "MINE"));
    put("134000010000043.sav", saveRecord("0000043", "THEIRS"));
    auto g = open();
    ASSERT_TRUE(running(*g));
    EXPECT_TRUE(g->restored);
    EXPECT_EQ(g->payload, "MINE" + space(81 - 4));
    EXPECT_FALSE(has("134000010000042.sav"));
    EXPECT_TRUE(has("134000010000043.sav"));
    EXPECT_TRUE(has("13400001.pre"));  // the .cps opened became .pre
}

// Both names read as customer 42, so the first in plat::fs::list order is restored and the other
// is kept.
TEST_F(Restore, FirstMatchInListingOrderWins) {
    put("1340000100042.sav", saveRecord("0000042", "SECOND"));  // characters 9-15 "00042.s" read 42
    put("13400001000042.sav", saveRecord("0000042", "FIRST"));
    auto g = open();
    EXPECT_EQ(plat::trim(g->payload), "FIRST");
    EXPECT_TRUE(has("1340000100042.sav"));
}

// A plain target-named save is taken when its header carries the customer, and deleted.
TEST_F(Restore, TakesItsOwnSaveWhenTheHeaderCarriesTheCustomer) {
    put("13400001.sav", saveRecord("0000042", "OWN"));
    auto g = open();
    EXPECT_TRUE(g->restored);
    EXPECT_EQ(plat::trim(g->payload), "OWN");
    EXPECT_FALSE(has("13400001.sav"));
}

// A plain save with another customer in its header is neither restored nor deleted.
TEST_F(Restore, LeavesAnotherCustomersSaveAlone) {
    put("13400001.sav", saveRecord("0000043", "OTHER"));
    auto g = open();
    ASSERT_TRUE(running(*g));
    EXPECT_FALSE(g->restored);
    EXPECT_EQ(g->payload, "");
    EXPECT_TRUE(has("13400001.sav"));
}

TEST_F(Restore, NoSaveRestoresNothing) {
    auto g = open();
    ASSERT_TRUE(running(*g));
    EXPECT_FALSE(g->restored);
    EXPECT_EQ(g->payload, "");
}

TEST_F(Restore, SevenDigitCustomerNumberInTheName) {
    put("134000011234567.sav", saveRecord("1234567", "BIG"));
    auto g = open("1234567");
    EXPECT_EQ(plat::trim(g->payload), "BIG");
    EXPECT_FALSE(has("134000011234567.sav"));
}

// Customer zero still finds the plain target-named save.
TEST_F(Restore, CustomerZeroFindsTheSaveByItsName) {
    put("13400001.sav", saveRecord("0000000", "ZERO"));
    auto g = open("0000000");
    EXPECT_EQ(plat::trim(g->payload), "ZERO");
}

// Saving renames the .pre to .cps, so a second start with saved state '1' opens it, restores the
// payload and deletes the save.
TEST_F(Restore, SaveAndComeBack) {
    install();
    auto first = start();
    first->state = "progress 1 2 3";
    key(*first, F4);
    ASSERT_TRUE(has("13400001.cps"));
    fake.started.clear();
    put("100.yax", "13");
    put("xfer.yax", xferRecord("0000042", "13400001", '1', '8'));
    auto second = start();
    ASSERT_TRUE(running(*second));
    EXPECT_TRUE(second->restored);
    EXPECT_EQ(plat::trim(second->payload), "progress 1 2 3");
    EXPECT_FALSE(has("13400001.sav"));
}

}  // namespace
