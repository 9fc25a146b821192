// Wendle, played through the form model: an installation folder in a temporary
// directory, the game on a fake platform, keys and mouse sent to the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "games/wendle/wendle.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "tests/support/wendle_game.h"
#include "tests/support/wendle_record.h"

namespace {

namespace key = plat::key;
using wendle::kBlack, wendle::kBlue, wendle::kCyan, wendle::kDarkCyan, wendle::kGray, wendle::kGreen,
    wendle::kNavy, wendle::kRed, wendle::kWhite;
using wendle_fixture::Cells;
using wendle_fixture::Puzzle;
using wendle_fixture::Word;

constexpr const char* kTarget = "14400001";

// The puzzle most tests play: 13 x 13, filler Z.
//   ANT up-left from (13,13); CAT right and COW down-right from (1,1); DOG down
//   from (4,1); ICE-CREAM right from (10,2); TIME left from (8,9).
Puzzle smallPuzzle() {
    Puzzle p;
    p.rows = {
        "CATZZZZZZZZZZ", "ZOZZZZZZZZZZZ", "ZZWZZZZZZZZZZ", "DZZZZZZZZZZZZ", "OZZZZZZZZZZZZ",
        "GZZZZZZZZZZZZ", "ZZZZZZZZZZZZZ", "ZZZZZEMITZZZZ", "ZZZZZZZZZZZZZ", "ZICECREAMZZZZ",
        "ZZZZZZZZZZTZZ", "ZZZZZZZZZZZNZ", "ZZZZZZZZZZZZA",
    };
    p.words = {
        {"ANT", 13, 13, -1, -1}, {"CAT", 1, 1, 0, 1},       {"COW", 1, 1, 1, 1},
        {"DOG", 4, 1, 1, 0},     {"ICE-CREAM", 10, 2, 0, 1}, {"TIME", 8, 9, 0, -1},
    };
    return p;
}
enum { ANT = 1, CAT, COW, DOG, ICECREAM, TIME };

// A puzzle of any size for the layout: every word "A" at (1,1).
Puzzle sizedPuzzle(int rows, int cols, int words) {
    Puzzle p;
    p.rows.assign(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), 'A'));
    for (int k = 1; k <= words; ++k) p.words.push_back({"A" + std::to_string(k), 1, 1, 0, 1});
    return p;
}

class Game : public wendle_fixture::Harness<wendle::Wendle> {
public:
    explicit Game(const std::string& record, int saved = 0, int dmode = 8, const char* handoff = "14") {
        write("100.yax", handoff);
        write("xfer.yax", std::string("0000042") + kTarget + std::to_string(saved) + std::to_string(dmode) + "site      ");
        write(std::string(kTarget) + (saved == 1 ? ".cps" : ".puz"), record + wendle_fixture::infoBlock("0000042", 12, 12, 26));
        start();
    }
    explicit Game(const Puzzle& p, int saved = 0, int dmode = 8) : Game(wendle_fixture::record(p), saved, dmode) {}

    // Starts (again) in the same folder, with a fresh hand-off.
    void start() {
        form = std::make_unique<wendle::Wendle>(platform);
        form->setInstallFolder(dir);
        if (!has("100.yax")) write("100.yax", "14");
        form->load();
    }

    void drag(int r0, int c0, int r1, int c1) {
        press(r0, c0);
        move(r1, c1);
        release(r1, c1);
    }

    // Cells whose background is not navy, row by row.
    Cells lit() {
        return cellsWhere([this](int r, int c) { return bg(r, c) != kNavy; });
    }
    // Cells whose letter the game records as red, row by row.
    Cells recordedRed() {
        return cellsWhere([this](int r, int c) {
            return form->recorded[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == kRed;
        });
    }
};

// ---------------------------------------------------------------- record and start-up

TEST(WendleRecord, ReadsColumnsWordsAnswersAndStartCells) {
    Puzzle p = smallPuzzle();
    std::string rec = wendle_fixture::record(p);
    // A blank fifth slot ends the words, whatever follows; a leading blank is trimmed.
    wendle_fixture::put(rec, 1751 + 20 * 5, "", 20);
    wendle_fixture::put(rec, 1751 + 20 * 2, " 'CAT", 20);
    auto r = wendle::readRecord(rec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rows, 13);
    EXPECT_EQ(r->cols, 13);
    EXPECT_EQ(r->words, 4);
    EXPECT_EQ(r->listed[2], "'CAT");
    EXPECT_EQ(r->letters[2], "CAT");
    EXPECT_EQ(r->gridrow[8], "ZZZZZEMITZZZZ");
    EXPECT_EQ(r->ansrow[8], "     EMIT    ");
    EXPECT_EQ(r->startrow[1], 13);
    EXPECT_EQ(r->startcol[1], 13);

    // A blank fifth column slot ends the grid at four columns, whatever follows.
    std::string narrow = wendle_fixture::record(sizedPuzzle(13, 8, 2));
    wendle_fixture::put(narrow, 59 * 4 + 1, "", 59);
    auto n = wendle::readRecord(narrow);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->cols, 4);
    EXPECT_EQ(n->gridrow[13], "AAAA");
}

TEST(WendleRecord, WordLettersKeepOnlyCapitals) {
    Puzzle p = smallPuzzle();
    p.words[4].listed = "ICE CREAM";
    Game game(p);
    EXPECT_EQ(game.g().W(ICECREAM).Caption, "ICE CREAM");
    EXPECT_EQ(game.g().rec.letters[ICECREAM], "ICECREAM");
    EXPECT_EQ(game.g().tit.Caption, "Test Puzzle (6)");
    EXPECT_EQ(game.g().Caption,
              "Marrowfen - Wendle     Easy     00001          F1 = Help    F2 = Menu    F3 = Key  Controls    F4 = Save");
}

TEST(WendleRecord, MalformedRecordsEndQuietly) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    };
    const Case cases[] = {
        {"no grid column", [](std::string& r) { wendle_fixture::put(r, 1, "", 59); }},
        {"no word", [](std::string& r) { wendle_fixture::put(r, 1771, "", 20); }},
        {"column of 37 letters", [](std::string& r) { wendle_fixture::put(r, 60, std::string(37, 'Q'), 59); }},
        {"start row 0", [](std::string& r) { wendle_fixture::put(r, 4741, " 1 0", 4); }},
        {"start column beyond the grid", [](std::string& r) { wendle_fixture::put(r, 4745, "14 1", 4); }},
        {"start cell without digits", [](std::string& r) { wendle_fixture::put(r, 4749, "ab  ", 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string rec = wendle_fixture::record(smallPuzzle());
        c.spoil(rec);
        EXPECT_FALSE(wendle::readRecord(rec));
        Game game(rec);
        EXPECT_TRUE(game.left());
        EXPECT_EQ(game.g().fatalMessage(), "");
    }
}

TEST(WendleTexts, MenuKeyControlsAndHelpPages) {
    Game game(smallPuzzle());
    auto& g = game.g();
    game.key(key::F1 + 1);
    EXPECT_EQ(g.Label3.Caption,
              "Alt-H or F1 = Help             Alt-S or F4 = Save Puzzle         Alt-N or F7 = Give Next Word      ");
    EXPECT_EQ(g.Label5.Caption,
              "Alt-K or F3 = Key Controls     Alt-C or F6 = Complete Puzzle     Alt-U or F9 = Erase Unused Letters");
    game.key(key::F1 + 2);
    EXPECT_EQ(g.Label5.Caption, "          Enter = Start / Stop Highlighting          " + std::string(1 + 49, ' '));

    // Each page: an empty line, the title line, then its stored lines.
    const int lines[11] = {8, 15, 17, 12, 12, 5, 4, 5, 8, 5, 4};
    game.key(key::F1);
    ASSERT_EQ(g.List1.ListCount(), 11);
    EXPECT_EQ(g.List1.List(1), std::string(8 + 30, ' ') + "Wendle Description");
    for (int t = 0; t < 11; ++t) {
        g.List1.setListIndex(t);
        const std::string& page = g.Label3.Caption;
        EXPECT_EQ(std::count(page.begin(), page.end(), '\r'), lines[t] + 2) << t;
        EXPECT_EQ(page.find('\n'), std::string::npos);
        for (const std::string& l : g.params.help[static_cast<std::size_t>(t)].lines) {
            EXPECT_TRUE(l.rfind("  ", 0) == 0 || (t == 2 && &l == &g.params.help[2].lines[0])) << t << ": " << l;
            EXPECT_LE(l.size(), 84u) << l;  // one line of the page in both modes
        }
    }
}

// ---------------------------------------------------------------- layout

struct LayoutCase {
    int dmode, rows, cols, words;
    int titletop, listtop, spacing, gridtop, pitch, gridleft, currow, curcol;
};

TEST(WendleLayout, MeasuresInBothModes) {
    const LayoutCase cases[] = {
        {8, 20, 20, 25, 30, 614, 305, 108, 320, 6702, 10, 10},
        {8, 36, 27, 60, 30, 614, 255, 108, 230, 6780, 18, 14},
        {1, 36, 27, 60, 115, 786, 326, 100, 290, 8690, 18, 14},
        {1, 34, 27, 20, 115, 786, 488, 200, 303, 8544, 17, 14},
        {8, 13, 13, 30, 30, 614, 255, 108, 493, 6698, 6, 6},
        {6, 15, 15, 5, 30, 614, 1527, 108, 427, 6700, 8, 8},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.dmode << ", " << c.rows << " x " << c.cols << ", "
                                          << c.words << " words");
        Game game(sizedPuzzle(c.rows, c.cols, c.words), 0, c.dmode);
        auto& g = game.g();
        EXPECT_EQ(g.tit.Top, c.titletop);
        EXPECT_EQ(g.listtop, c.listtop);
        EXPECT_EQ(g.spacing, c.spacing);
        EXPECT_EQ(g.gridtop, c.gridtop);
        EXPECT_EQ(g.pitch, c.pitch);
        EXPECT_EQ(g.gridleft, c.gridleft);
        EXPECT_EQ(g.currow, c.currow);
        EXPECT_EQ(g.curcol, c.curcol);
        // The cells: unrounded widths and lefts, pitch-high rows.
        const float w = static_cast<float>(c.pitch * 0.827);
        EXPECT_FLOAT_EQ(game.cell(1, 1).Width, w);
        EXPECT_FLOAT_EQ(game.cell(2, 3).Left, static_cast<float>(c.pitch * 0.827 * 2 + c.gridleft));
        EXPECT_EQ(game.cell(c.rows, 1).Top, (c.rows - 1) * c.pitch + c.gridtop);
        EXPECT_EQ(game.cell(c.rows, 1).Height, c.pitch);
        // The word list: one column up to 30 words, else two.
        EXPECT_EQ(g.W(1).Top, c.listtop);
        EXPECT_EQ(g.W(2).Top, c.listtop + c.spacing);
        if (c.words > 30) {
            EXPECT_EQ(g.W(31).Top, c.listtop);
            EXPECT_EQ(g.W(31).Left, c.dmode == 1 ? 4200 : 3300);
        }
        if (c.words < 60) {
            EXPECT_GE(g.W(c.words + 1).Left, plat::kParked);
        }
        EXPECT_EQ(g.tit.Width, c.dmode == 1 ? 8500 : 6700);
    }
}

TEST(WendleLayout, WidthsFontsParkingAndPanels) {
    Game game(sizedPuzzle(15, 20, 31));
    auto& g = game.g();
    // 31 words: 16 in the first column, 15 in the second.
    EXPECT_EQ(g.firstcol, 16);
    EXPECT_EQ(g.W(16).Left, 0);
    EXPECT_EQ(g.W(17).Left, 3300);
    EXPECT_EQ(g.W(17).Top, g.listtop);
    EXPECT_EQ(g.W(60).Width, 3300);
    EXPECT_EQ(game.cell(1, 1).FontSize, 14);
    EXPECT_FLOAT_EQ(g.cellwidth, static_cast<float>(g.pitch * 0.827));
    // Columns past 20 and rows 16..36 are parked; rows up to 13 never are.
    for (int r = 1; r <= 36; ++r) EXPECT_GE(game.cell(r, 21).Left, plat::kParked) << r;
    for (int c = 1; c <= 27; ++c) EXPECT_GE(game.cell(16, c).Left, plat::kParked) << c;
    EXPECT_LT(game.cell(15, 20).Left, plat::kParked);
    // Panels, back to front: title panel, grid panel, grid frame, list panel.
    const auto& z = g.zorder();
    EXPECT_EQ(z[0], &g.Shape4);
    EXPECT_EQ(z[1], &g.Shape2);
    EXPECT_EQ(z[2], &g.Shape3);
    EXPECT_EQ(z[3], &g.Shape1);
    EXPECT_EQ(g.Shape4.Height, g.W(1).Top - g.tit.Top);
    EXPECT_EQ(g.Shape1.Top, g.W(1).Top - g.tit.Top);
    EXPECT_EQ(g.Shape2.Left, 6700);
    EXPECT_EQ(g.Shape2.Width, 11996 - 6700);
    EXPECT_FLOAT_EQ(g.Shape3.Top, game.cell(1, 1).Top - 30);
    EXPECT_FLOAT_EQ(g.Shape3.Width, 20 * g.cellwidth + 0.6f * g.cellwidth);
    EXPECT_FLOAT_EQ(g.Shape3.Height, 15 * g.pitch + 0.2f * g.pitch);

    Game large(sizedPuzzle(15, 20, 5), 0, 1);
    EXPECT_EQ(large.g().W(1).Width, 4200);
    EXPECT_EQ(large.cell(1, 1).FontSize, 15.75f);
    EXPECT_EQ(large.g().maxy, 10615);
    EXPECT_EQ(large.g().dm14, 11);
}

TEST(WendleLayout, StartsWithTheCursorInTheMiddle) {
    Game game(smallPuzzle());
    EXPECT_EQ(game.g().currow, 6);
    EXPECT_EQ(game.g().curcol, 6);
    EXPECT_EQ(game.bg(6, 6), kWhite);
    EXPECT_EQ(game.fg(6, 6), kNavy);
    EXPECT_EQ(game.g().recorded[6][6], kNavy);
    EXPECT_EQ(game.lit(), Cells{"6,6"});
    EXPECT_EQ(game.fg(1, 1), kWhite);
    EXPECT_EQ(game.g().recorded[1][1], kWhite);
    EXPECT_EQ(game.word(1), kGreen);
}

// ---------------------------------------------------------------- keys and cursor

TEST(WendleKeys, MovesJumpsAndEdges) {
    Game game(smallPuzzle());
    auto& g = game.g();
    auto at = [&](int r, int c) { return g.currow == r && g.curcol == c; };
    game.key(key::Right);
    EXPECT_TRUE(at(6, 7));
    game.key(key::PageUp);
    EXPECT_TRUE(at(5, 8));
    game.key(key::End);
    EXPECT_TRUE(at(6, 7));
    game.key(key::Home, key::CtrlMask);
    EXPECT_TRUE(at(1, 1));
    game.keys({key::Up, key::Left, key::Home, key::PageUp, key::End});
    EXPECT_TRUE(at(1, 1));
    EXPECT_EQ(game.lit(), Cells{"1,1"});
    game.key(key::End, key::CtrlMask);
    EXPECT_TRUE(at(13, 13));
    game.keys({key::Right, key::Down, key::PageDown, key::Numpad0 + 4, key::F1 + 10});
    EXPECT_TRUE(at(13, 13));
    EXPECT_EQ(g.targrow, 6);  // the target of the last step that moved
    game.key(key::Left, key::CtrlMask);
    EXPECT_TRUE(at(13, 1));
    game.key(key::Up, key::CtrlMask);
    EXPECT_TRUE(at(1, 1));
    game.key(key::Right, key::CtrlMask);
    EXPECT_TRUE(at(1, 13));
    game.key(key::Down, key::CtrlMask);
    EXPECT_TRUE(at(13, 13));
    EXPECT_EQ(game.lit(), Cells{"13,13"});
    EXPECT_EQ(game.fg(1, 13), kWhite);
}

// ---------------------------------------------------------------- marking by keys

struct KeyCase {
    const char* what;
    std::vector<int> keys;  // after Ctrl-Home; 0 is Enter
    int found;              // word found, 0 for none
    int firstRow, firstCol; // the cursor afterwards
};

TEST(WendleMarking, ByKeys) {
    const KeyCase cases[] = {
        {"CAT rightward", {0, key::Right, key::Right, 0}, CAT, 1, 1},
        {"COW down-right", {0, key::PageDown, key::PageDown, 0}, COW, 1, 1},
        {"a step down after the first step right is refused", {0, key::Right, key::Down, key::Right, 0}, CAT, 1, 1},
        {"DOG downward", {key::Down, key::Down, key::Down, 0, key::Down, key::Down, 0}, DOG, 4, 1},
        {"TAC backward is no word", {key::Right, key::Right, 0, key::Left, key::Left, 0}, 0, 1, 3},
        {"Enter twice checks one letter", {0, 0}, 0, 1, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(smallPuzzle());
        game.key(key::Home, key::CtrlMask);
        for (int k : c.keys) game.key(k == 0 ? key::Return : k);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(game.word(k), k == c.found ? kGray : kGreen) << k;
        EXPECT_EQ(game.g().marking, 0);
        EXPECT_EQ(game.g().currow, c.firstRow);
        EXPECT_EQ(game.g().curcol, c.firstCol);
        EXPECT_EQ(game.lit(), Cells{std::to_string(c.firstRow) + "," + std::to_string(c.firstCol)});
    }
}

TEST(WendleMarking, FoundLettersTurnRedAndStayRed) {
    Game game(smallPuzzle());
    game.key(key::Home, key::CtrlMask);
    game.keys({key::Return, key::Right, key::Right});
    // While marking: blue cells, letters unchanged, jumps refused.
    EXPECT_EQ(game.lit(), (Cells{"1,1", "1,2", "1,3"}));
    EXPECT_EQ(game.bg(1, 2), kBlue);
    game.key(key::End, key::CtrlMask);
    EXPECT_EQ(game.g().curcol, 3);
    game.key(key::Return);
    EXPECT_EQ(game.fg(1, 1), kRed);  // the cursor on a red letter shows it red
    EXPECT_EQ(game.bg(1, 1), kWhite);
    EXPECT_EQ(game.fg(1, 2), kRed);
    EXPECT_EQ(game.g().recorded[1][3], kRed);
    game.key(key::Down);
    EXPECT_EQ(game.fg(1, 1), kRed);
    EXPECT_EQ(game.bg(1, 1), kNavy);
    // Found again: stays found, cursor to its first letter.
    game.key(key::Up);
    game.keys({key::Return, key::Right, key::Right, key::Return});
    EXPECT_EQ(game.word(CAT), kGray);
    EXPECT_EQ(game.g().curcol, 1);
}

TEST(WendleMarking, EqualWordsAreFoundInTurn) {
    Puzzle p = smallPuzzle();
    p.words[1] = {"C-A-T", 1, 1, 0, 1};
    p.words[2] = {"CAT", 1, 1, 0, 1};
    Game game(p);
    auto mark = [&] {
        game.key(key::Home, key::CtrlMask);
        game.keys({key::Return, key::Right, key::Right, key::Return});
    };
    mark();
    EXPECT_EQ(game.word(2), kGreen);
    EXPECT_EQ(game.word(3), kGray);  // the later one first
    mark();
    EXPECT_EQ(game.word(2), kGray);
    mark();  // all found: stays so
    EXPECT_EQ(game.word(2), kGray);
    EXPECT_EQ(game.word(3), kGray);
}

TEST(WendleMarking, KeyboardSelectionStopsAtTwentyCells) {
    Puzzle p = sizedPuzzle(13, 27, 1);
    p.words = {{"AAAAAAAAAAAAAAAAAAAA", 1, 1, 0, 1}, {"B", 2, 2, 0, 1}};
    Game game(p);
    game.key(key::Home, key::CtrlMask);
    game.key(key::Return);
    for (int i = 0; i < 25; ++i) game.key(key::Right);
    EXPECT_EQ(game.g().curcol, 20);  // the 21st cell is refused
    EXPECT_EQ(game.g().selletters.size(), 20u);
    game.key(key::Return);
    EXPECT_EQ(game.word(1), kGray);
    EXPECT_EQ(game.lit(), Cells{"1,1"});
}

// ---------------------------------------------------------------- marking by mouse

TEST(WendleMouse, DragDrawsTheLineAndTheDropChecksIt) {
    Game game(smallPuzzle());
    game.press(8, 9);
    EXPECT_EQ(game.lit(), Cells{"8,9"});
    EXPECT_EQ(game.g().marking, 1);
    game.move(8, 7);
    EXPECT_EQ(game.lit(), (Cells{"8,7", "8,8", "8,9"}));
    EXPECT_EQ(game.g().selletters, "TIM");
    game.move(8, 6);
    EXPECT_EQ(game.g().selletters, "TIME");
    game.move(8, 8);  // back: the line shortens
    EXPECT_EQ(game.lit(), (Cells{"8,8", "8,9"}));
    game.move(10, 8);  // a knight's move away: the start and the pointer's cell
    EXPECT_EQ(game.lit(), (Cells{"8,9", "10,8"}));
    EXPECT_EQ(game.g().selletters, "T");
    game.move(8, 6);
    game.release(8, 6);
    EXPECT_EQ(game.word(TIME), kGray);
    for (int c = 6; c <= 9; ++c) EXPECT_EQ(game.g().recorded[8][c], kRed) << c;
    EXPECT_EQ(game.g().currow, 8);
    EXPECT_EQ(game.g().curcol, 9);
    EXPECT_EQ(game.lit(), Cells{"8,9"});
}

TEST(WendleMouse, DiagonalClickRightClickAndDropOutside) {
    Game game(smallPuzzle());
    game.drag(13, 13, 11, 11);
    EXPECT_EQ(game.word(ANT), kGray);
    EXPECT_EQ(game.fg(12, 12), kRed);

    // A right click moves the cursor at any distance; a plain click too.
    game.cursorTo(2, 9);
    EXPECT_EQ(game.lit(), Cells{"2,9"});
    game.press(5, 5);
    game.release(5, 5);
    EXPECT_EQ(game.lit(), Cells{"5,5"});
    EXPECT_EQ(game.g().marking, 0);

    // A drop outside the grid leaves the line up; presses are then ignored, Enter checks it.
    game.press(4, 1);
    game.move(6, 1);
    game.g().mouseUp(100, 100, 1, 0);
    EXPECT_EQ(game.lit(), (Cells{"4,1", "5,1", "6,1"}));
    game.press(1, 1);
    EXPECT_EQ(game.g().selrow, 4);
    game.release(1, 1);
    game.key(key::Return);
    EXPECT_EQ(game.word(DOG), kGray);
    EXPECT_EQ(game.lit(), Cells{"4,1"});
}

TEST(WendleMouse, AWhiteLetterPressedWhileTheCursorIsOnARedOneStaysWhite) {
    Game game(smallPuzzle());
    game.drag(1, 1, 1, 3);  // CAT; the cursor on the red C
    game.press(7, 7);
    game.release(7, 7);
    EXPECT_EQ(game.g().recorded[7][7], kNavy);
    EXPECT_EQ(game.fg(7, 7), kNavy);
    game.key(key::Down);
    EXPECT_EQ(game.fg(7, 7), kWhite);
    EXPECT_EQ(game.fg(1, 1), kRed);
}

TEST(WendleMouse, LinesLongerThanThePathMatchNothingAndGoDownCleanly) {
    Puzzle p = sizedPuzzle(13, 27, 1);
    p.words = {{"AAAAAAAAAAAAAAAAAAAA", 1, 1, 0, 1}};
    Game game(p);
    game.press(1, 1);
    game.move(1, 25);
    EXPECT_EQ(game.lit().size(), 25u);
    EXPECT_EQ(game.g().selletters.size(), 25u);
    game.release(1, 25);
    EXPECT_EQ(game.word(1), kGreen);
    EXPECT_EQ(game.lit(), Cells{"1,1"});
    game.drag(1, 1, 1, 20);
    EXPECT_EQ(game.word(1), kGray);
}

TEST(WendleMouse, KeysAndMouseMixedLeaveNoHighlight) {
    Game game(smallPuzzle());
    // A key step during a drag: the drag draws no more; the drop checks what is marked.
    game.press(1, 1);
    game.move(1, 3);
    game.key(key::Down);
    game.move(3, 3);
    game.release(3, 3);
    EXPECT_EQ(game.g().marking, 0);
    EXPECT_EQ(game.lit().size(), 1u);
    // A left press after the first keyboard step checks that selection; the drag then draws nothing.
    game.key(key::Home, key::CtrlMask);
    game.keys({key::Return, key::Right, key::Right});
    game.press(5, 5);
    EXPECT_EQ(game.word(CAT), kGray);
    game.move(5, 8);
    game.release(5, 8);
    EXPECT_EQ(game.lit(), Cells{"1,1"});
    EXPECT_EQ(game.g().marking, 0);
}

TEST(WendleMouse, AStepDuringADragContinuesTheDrawnLine) {
    struct Case {
        const char* what;
        int step;         // key, or 0 for a right press on (1,3)
        int found;        // word found, 0 for none
        Cells red;        // cells recorded red afterwards
    };
    const Case cases[] = {
        {"Right continues C-A to CAT", key::Right, CAT, {"1,1", "1,2", "1,3"}},
        {"a right press on the next cell does the same", 0, CAT, {"1,1", "1,2", "1,3"}},
        {"Down leaves the line's direction: refused", key::Down, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(smallPuzzle());
        game.press(1, 1);
        game.move(1, 2);
        if (c.step == 0) {
            game.g().p_MouseDown(1, 3, 2, 0, 0, 0);
        } else {
            game.key(c.step);
        }
        game.key(key::Return);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(game.word(k), k == c.found ? kGray : kGreen) << k;
        EXPECT_EQ(game.recordedRed(), c.red);
        EXPECT_EQ(game.lit(), Cells{"1,1"});
        game.release(1, 3);
    }
}

// ---------------------------------------------------------------- aids

TEST(WendleAids, ShowLetter) {
    Game game(smallPuzzle());
    game.drag(8, 9, 8, 6);  // TIME found: its E is red; the cursor on T
    game.cursorTo(10, 3);
    game.key(key::F1 + 4);
    EXPECT_EQ(game.g().Label2.Caption, wendle::kLetterNote);
    game.key(key::Right);  // closes the note, letter mode stays armed; the cursor on the E of ICE
    EXPECT_EQ(game.g().noteshown, 0);
    game.key('E');
    EXPECT_EQ(game.fg(8, 6), kDarkCyan);
    EXPECT_EQ(game.fg(10, 7), kCyan);
    EXPECT_EQ(game.fg(10, 4), kNavy);  // the cursor's own letter
    EXPECT_EQ(game.fg(10, 9), kWhite);
    game.key('T');  // a second letter shows nothing
    EXPECT_EQ(game.fg(8, 9), kRed);
    EXPECT_EQ(game.fg(11, 11), kWhite);
    // The next selection ends it: shown cells back to white or red.
    game.keys({key::Return, key::Return});
    EXPECT_EQ(game.fg(8, 6), kRed);
    EXPECT_EQ(game.fg(10, 7), kWhite);
    EXPECT_EQ(game.g().lettermode, 0);
    // F5 again while a letter shows restores the first letter before arming.
    game.keys({key::F1 + 4, 'C', key::F1 + 4});
    EXPECT_EQ(game.fg(1, 1), kWhite);
    EXPECT_EQ(game.g().lettermode, 1);
}

TEST(WendleAids, CompletePuzzleRevealsEveryWordAndCompletes) {
    Game game(smallPuzzle());
    game.drag(1, 1, 1, 3);  // CAT found by hand
    game.key(key::F1 + 5);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(game.word(k), kGray) << k;
    // 0.2 s a letter and 1 s a word: ANT, COW, DOG, ICECREAM, TIME.
    EXPECT_NEAR(game.platform.waited, 0.2 * (3 + 3 + 3 + 8 + 4) + 5, 1e-9);
    EXPECT_EQ(game.g().revealflag, 0);
    EXPECT_EQ(game.g().puzcomplete, 1);
    EXPECT_EQ(game.g().Label1.Caption, "Puzzle  Completed");
    EXPECT_EQ(game.fg(7, 7), kBlack);
    EXPECT_EQ(game.fg(10, 2), kRed);
    EXPECT_TRUE(game.lit().empty());  // completion takes the cursor down
    game.key(key::Shift);
    EXPECT_TRUE(game.left());
}

TEST(WendleAids, GiveNextWordTakesTheFirstUnfound) {
    Game game(smallPuzzle());
    game.drag(13, 13, 11, 11);  // ANT
    game.key('N', key::AltMask);
    EXPECT_EQ(game.word(CAT), kGray);
    EXPECT_EQ(game.word(COW), kGreen);
    EXPECT_NEAR(game.platform.waited, 1.6, 1e-9);
    EXPECT_EQ(game.lit(), Cells{"1,1"});
    EXPECT_EQ(game.g().revealflag, 0);
}

struct LocatorCase {
    const char* what;
    Word word;
    Cells red;     // cells red afterwards
    bool found;
    double waited;
};

TEST(WendleAids, LocatorTakesTheLastDirectionThatSpellsTheWord) {
    const LocatorCase cases[] = {
        {"down, down-right and right all spell it: right wins", {"AAA", 1, 1}, {"1,1", "1,2", "1,3"}, true, 1.6},
        {"one letter", {"A", 7, 7}, {"7,7"}, true, 1.2},
        {"spelled nowhere from its start", {"QQ", 13, 13, 0, -1}, {}, false, 1.2},
        {"left from the bottom-right corner", {"AB", 13, 13, 0, -1}, {"13,12", "13,13"}, true, 1.4},
    };
    for (const LocatorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Puzzle p = sizedPuzzle(13, 13, 0);
        p.rows[12][11] = 'B';
        p.words = {c.word, {"Z", 1, 1}};  // a second word keeps the puzzle open
        Game game(p);
        game.key(key::F1 + 6);
        EXPECT_EQ(game.word(1), c.found ? kGray : kGreen);
        EXPECT_NEAR(game.platform.waited, c.waited, 1e-9);
        EXPECT_EQ(game.recordedRed(), c.red);
        EXPECT_EQ(game.g().currow, c.word.row);
        EXPECT_EQ(game.g().curcol, c.word.col);
    }
}

TEST(WendleAids, RevealsRepaintEachCellAtOnce) {
    struct CountingView : plat::FormView {
        int paints = 0;
        void paintNow() override { ++paints; }
        void ended(int, const std::string&) override {}
    } view;
    Game game(smallPuzzle());
    game.g().setView(&view);
    game.drag(1, 1, 1, 3);  // marking by hand paints nothing at once
    EXPECT_EQ(view.paints, 0);
    game.key(key::F1 + 6);  // ANT: three cells shown one by one
    EXPECT_GE(view.paints, 3);
}

TEST(WendleAids, RevealTakesAnOpenKeyboardSelectionDownFirst) {
    Game game(smallPuzzle());
    game.cursorTo(7, 7);
    game.keys({key::Return, key::Right, key::Right});
    game.key(key::F1 + 6);
    EXPECT_EQ(game.word(ANT), kGray);
    EXPECT_EQ(game.lit(), Cells{"13,13"});
    EXPECT_EQ(game.fg(7, 8), kWhite);
}

TEST(WendleAids, GiveSelectedWordArmsWordClicks) {
    Game game(smallPuzzle());
    game.clickWord(DOG);  // outside word-click mode: nothing
    EXPECT_EQ(game.word(DOG), kGreen);
    game.key(key::F1 + 7);
    EXPECT_EQ(game.g().Label2.Caption, wendle::kWordNote);
    game.key(key::Left);  // closes the note only
    EXPECT_EQ(game.g().revealflag, 1);

    // A drag meanwhile is drawn like a reveal: no highlight, pauses on every drag-over.
    game.press(1, 1);
    game.move(1, 3);
    EXPECT_EQ(game.lit(), (Cells{"1,1", "1,2", "1,3"}));
    EXPECT_NEAR(game.platform.waited, 0.6 + 1, 1e-9);
    game.release(1, 3);
    EXPECT_EQ(game.word(CAT), kGray);

    game.clickWord(DOG);
    EXPECT_EQ(game.word(DOG), kGray);
    EXPECT_EQ(game.g().revealflag, 0);
    EXPECT_EQ(game.lit(), Cells{"4,1"});
    game.clickWord(COW);
    EXPECT_EQ(game.word(COW), kGreen);
}

TEST(WendleAids, EraseUnusedLetters) {
    Game game(smallPuzzle());
    game.key(key::F1 + 8);
    EXPECT_EQ(game.fg(2, 5), kBlack);
    EXPECT_EQ(game.fg(6, 6), kBlack);  // the cursor cell too
    EXPECT_EQ(game.fg(1, 2), kWhite);
    EXPECT_EQ(game.g().recorded[2][5], kWhite);
    game.keys({key::F1 + 8});
    EXPECT_EQ(game.fg(2, 5), kBlack);
    game.key(key::Right);
    EXPECT_EQ(game.fg(6, 6), kWhite);  // the cursor passed: its recorded colour again
    // F5 with a letter found only in erased cells shows nothing.
    game.keys({key::F1 + 4, 'Z'});
    EXPECT_EQ(game.fg(2, 5), kBlack);
}

// ---------------------------------------------------------------- save and restore

TEST(WendleSave, PayloadBytes) {
    Game game(smallPuzzle());
    game.drag(1, 1, 1, 3);  // CAT
    game.keys({key::F1 + 4, 'A'});  // the A of CAT shows dark cyan
    game.key(key::F1 + 3);
    const std::string sav = game.read(std::string(kTarget) + ".sav");
    ASSERT_EQ(sav.size(), 8271u);
    EXPECT_EQ(sav.substr(0, 15), "0000042121226  ");
    auto field = [&](std::size_t p) { return sav.substr(15 + p - 1, 8); };
    EXPECT_EQ(field(1), "   65280");
    EXPECT_EQ(field(8 * (CAT - 1) + 1), "12632256");
    EXPECT_EQ(field(8 * 59 + 1), "   65280");  // spare labels too
    auto cellField = [&](int r, int c) { return field(static_cast<std::size_t>(481 + 288 * (c - 1) + 8 * (r - 1))); };
    EXPECT_EQ(cellField(1, 1), "   255  ");
    EXPECT_EQ(cellField(1, 2), "   255  ");  // shown dark cyan, still found
    EXPECT_EQ(cellField(1, 4), "16777215");
    EXPECT_EQ(cellField(36, 27), "16777215");
    EXPECT_EQ(game.g().savePayload().size(), 8256u);
}

TEST(WendleSave, RestoreBringsFoundWordsBack) {
    Game game(smallPuzzle());
    game.drag(4, 1, 6, 1);  // DOG
    game.key(key::F1 + 8);  // erased letters are saved as white
    game.key(key::F1 + 3);
    ASSERT_TRUE(game.has(std::string(kTarget) + ".cps"));

    game.write("xfer.yax", std::string("0000042") + kTarget + "18site      ");
    game.platform.started.clear();
    game.start();
    auto& g = game.g();
    EXPECT_FALSE(g.ended());
    EXPECT_FALSE(game.has(std::string(kTarget) + ".sav"));
    EXPECT_EQ(game.word(DOG), kGray);
    EXPECT_EQ(game.word(CAT), kGreen);
    EXPECT_EQ(game.fg(5, 1), kRed);
    EXPECT_EQ(g.recorded[5][1], kRed);
    EXPECT_EQ(game.fg(2, 5), kWhite);
    EXPECT_EQ(g.puzcomplete, 0);
    // Found letters stay red under the passing cursor.
    game.cursorTo(5, 1);
    EXPECT_EQ(game.fg(5, 1), kRed);
    game.key(key::Right);
    EXPECT_EQ(game.fg(5, 1), kRed);
}

TEST(WendleSave, SavedStateOneWithoutASaveStartsFresh) {
    Game game(wendle_fixture::record(smallPuzzle()), 1);
    EXPECT_FALSE(game.g().ended());
    EXPECT_EQ(game.word(DOG), kGreen);
    EXPECT_EQ(game.fg(5, 1), kWhite);
}

// ---------------------------------------------------------------- completion and leaving

TEST(WendleCompletion, LastWordByHandCompletesAndAnyKeyLeaves) {
    Game game(smallPuzzle());
    game.key(key::F1 + 8);  // erase first: the sweep blackens by recorded colour anyway
    game.drag(13, 13, 11, 11);
    game.drag(1, 1, 1, 3);
    game.drag(1, 1, 3, 3);
    game.drag(4, 1, 6, 1);
    game.drag(10, 2, 10, 9);
    EXPECT_EQ(game.g().puzcomplete, 0);
    game.drag(8, 9, 8, 6);
    auto& g = game.g();
    EXPECT_EQ(g.puzcomplete, 1);
    EXPECT_EQ(g.Label2.Caption, "Press  Any  Key  To  Return  To  The  YAX  Main  Menu");
    EXPECT_EQ(game.fg(7, 7), kBlack);
    EXPECT_EQ(game.fg(8, 9), kRed);
    EXPECT_EQ(game.bg(8, 9), kNavy);  // the cursor is taken down
    EXPECT_FALSE(game.left());
    game.key(key::Left);
    EXPECT_TRUE(game.left());
    EXPECT_EQ(game.platform.started[0], game.dir + "/hubvarn.exe");
}

TEST(WendleCompletion, WordClickModeOutlivesCompletionByHand) {
    Game game(smallPuzzle());
    game.key(key::F1 + 7);
    game.drag(13, 13, 11, 11);
    game.drag(1, 1, 1, 3);
    game.drag(1, 1, 3, 3);
    game.drag(4, 1, 6, 1);
    game.drag(10, 2, 10, 9);
    game.drag(8, 9, 8, 6);
    EXPECT_EQ(game.g().puzcomplete, 1);
    EXPECT_EQ(game.g().revealflag, 1);
    const double before = game.platform.waited;
    game.clickWord(CAT);  // replays the reveal and completes again
    EXPECT_NEAR(game.platform.waited - before, 1.6, 1e-9);
    EXPECT_EQ(game.g().revealflag, 0);
    EXPECT_EQ(game.g().Label1.Caption, "Puzzle  Completed");
    EXPECT_FALSE(game.left());
    game.g().mouseDown(11000, 8000, 1, 0);  // a click on the window leaves
    game.g().mouseUp(11000, 8000, 1, 0);
    EXPECT_TRUE(game.left());
}

}  // namespace
