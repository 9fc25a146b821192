// Orbwendle through the form model: wrapping moves, the direction log, marks
// across the edges by keys, straight drags, the wrapping word locator, the
// aids, save and restore, completion and the help texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/wendle/orbwendle.h"
#include "platform/keys.h"
#include "tests/support/variant_game.h"

namespace {

using namespace variant_fixture::names;
using Game = variant_fixture::Game<wendle::Orbwendle>;

// 13 x 13, filler Z. Every word but I and MOM crosses an edge, one in each
// direction: BEAR up-right, SNAKE up, GRAPE up-left, LEMON left, WOLF
// down-left, PLUM down, CODE down-right (through the corner), OTTER right.
// MOM reads both up and right from (10,9).
const std::vector<std::string> kGrid = {
    "DZZZNZUZRZZZZ", "TERZSZMZZGZOT", "ZZZZZZZZZZZZZ", "ELRZZZZZZZNOM", "ZAZZZZZZZZZZZ",
    "EZZZZZZZZZZZZ", "ZZZZZZZZZZZZB", "WZZZZZZZMZZZZ", "ZZZZIZZZOZZZO", "ZZZZZZZZMOMLZ",
    "ZZZZEEZZZZFZZ", "ZZZZKZPZZZZCZ", "ZZZZAZLAZZZZO",
};
const std::vector<Word> kWords = {
    {"BEAR", 7, 13}, {"CODE", 12, 12}, {"GRAPE", 2, 10}, {"I", 9, 5},     {"LEMON", 4, 2},
    {"MOM", 10, 9},  {"OTTER", 2, 12}, {"PLUM", 12, 7},  {"SNAKE", 2, 5}, {"WOLF", 8, 1},
};
enum { BEAR = 1, CODE, GRAPE, I, LEMON, MOM, OTTER, PLUM, SNAKE, WOLF };

std::string puzzle() { return variant_fixture::record(kGrid, kWords); }

// The cells of the words, where they run.
const Cells kCells[] = {
    {},
    {"7,13", "6,1", "5,2", "4,3"},
    {"12,12", "13,13", "1,1", "2,2"},
    {"2,10", "1,9", "13,8", "12,7", "11,6"},
    {"9,5"},
    {"4,2", "4,1", "4,13", "4,12", "4,11"},
    {"10,9", "10,10", "10,11"},
    {"2,12", "2,13", "2,1", "2,2", "2,3"},
    {"12,7", "13,7", "1,7", "2,7"},
    {"2,5", "1,5", "13,5", "12,5", "11,5"},
    {"8,1", "9,13", "10,12", "11,11"},
};

Cells sorted(Cells c) {
    std::sort(c.begin(), c.end());
    return c;
}

// ---------------------------------------------------------------- moves

TEST(OrbwendleMoves, EveryMoveWrapsAtTheEdges) {
    struct Case {
        int r, c, key, r1, c1;
    };
    const Case cases[] = {
        {5, 13, key::Right, 5, 1},   {5, 1, key::Left, 5, 13},    {1, 4, key::Up, 13, 4},
        {13, 4, key::Down, 1, 4},    {1, 1, key::Home, 13, 13},   {1, 3, key::PageUp, 13, 4},
        {2, 1, key::End, 3, 13},     {13, 13, key::PageDown, 1, 1}, {1, 13, key::PageUp, 13, 1},
        {13, 1, key::End, 1, 13},    {13, 5, key::PageDown, 1, 6}, {6, 6, key::Right, 6, 7},
    };
    Game game("25", puzzle());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " from " << c.r << "," << c.c);
        game.cursorTo(c.r, c.c);
        game.key(c.key);
        EXPECT_TRUE(game.at(c.r1, c.c1));
        EXPECT_EQ(game.lit(), Cells{std::to_string(c.r1) + "," + std::to_string(c.c1)});
    }
    // No selection, nothing logged.
    EXPECT_EQ(game.g().logcount, 0);
}

// ---------------------------------------------------------------- marking by keys

TEST(OrbwendleMarking, KeysFollowAWordAcrossTheEdge) {
    Game game("25", puzzle());
    game.cursorTo(2, 12);
    game.keys({key::Return, key::Right, key::Right});
    EXPECT_EQ(game.lit(), (Cells{"2,1", "2,12", "2,13"}));
    EXPECT_EQ(game.bg(2, 1), kBlue);
    // A step down is refused but logged; a further Right goes on.
    game.key(key::Down);
    EXPECT_TRUE(game.at(2, 1));
    EXPECT_EQ(game.g().selletters, "OTT");
    EXPECT_EQ(game.g().logcount, 3);
    EXPECT_EQ(game.g().dirlog[3], 6);
    game.keys({key::Right, key::Right});
    EXPECT_EQ(game.path(), (Cells{"2,12", "2,13", "2,1", "2,2", "2,3"}));
    game.key(key::Return);
    EXPECT_EQ(game.word(OTTER), kGray);
    EXPECT_EQ(game.red(), sorted(kCells[OTTER]));
    EXPECT_TRUE(game.at(2, 12));
    EXPECT_EQ(game.lit(), Cells{"2,12"});
    // The check emptied the log; the next selection starts afresh.
    EXPECT_EQ(game.g().logcount, 0);
    EXPECT_EQ(game.g().dirlog[1], 0);

    // Up across the top: SNAKE from row 2 continues on the last row.
    game.cursorTo(2, 5);
    game.keys({key::Return, key::Up, key::Up, key::Up, key::Up, key::Return});
    EXPECT_EQ(game.word(SNAKE), kGray);
    EXPECT_EQ(game.red(), sorted([] {
                  Cells c = kCells[OTTER];
                  c.insert(c.end(), kCells[SNAKE].begin(), kCells[SNAKE].end());
                  return c;
              }()));
}

TEST(OrbwendleMarking, TheFirstStepLocksTheDirection) {
    Game game("25", puzzle());
    game.cursorTo(6, 6);
    game.keys({key::Return, key::Left, key::Right});
    EXPECT_EQ(game.g().dircode, 4);
    EXPECT_EQ(game.g().selletters, "ZZ");
    EXPECT_TRUE(game.at(6, 5));
    // A jump is refused while marking, and logs nothing.
    game.key(key::Home, key::CtrlMask);
    EXPECT_TRUE(game.at(6, 5));
    EXPECT_EQ(game.g().logcount, 2);
    game.key(key::Return);
    EXPECT_EQ(game.lit(), Cells{"6,6"});
    EXPECT_EQ(game.g().dircode, 4);  // left as it was; the next Enter resets it
    game.key(key::Return);
    EXPECT_EQ(game.g().dircode, 0);
    EXPECT_EQ(game.g().logcount, 0);
}

TEST(OrbwendleMarking, TwentyMovesPassTheStartAndTheTwentyFirstIsRefused) {
    auto rows = variant_fixture::blank(13, 5);
    rows[0] = "ABCDE";
    Game game("25", variant_fixture::record(rows, {{"ABC", 1, 1}}));
    game.cursorTo(1, 1);
    game.key(key::Return);
    for (int i = 0; i < 20; ++i) game.key(key::Right);
    EXPECT_EQ(game.g().selletters, "ABCDEABCDEABCDEABCDEA");
    EXPECT_EQ(game.g().logcount, 20);
    EXPECT_TRUE(game.at(1, 1));
    // The 21st key in this selection: nothing logged, the cursor stays.
    game.key(key::Right);
    EXPECT_EQ(game.g().logcount, 20);
    EXPECT_TRUE(game.at(1, 1));
    EXPECT_EQ(game.g().selletters.size(), 21u);
    game.key(key::Return);
    EXPECT_EQ(game.word(1), kGreen);
    EXPECT_EQ(game.lit(), Cells{"1,1"});
    // A new selection may take 20 move keys again.
    game.keys({key::Return, key::Right, key::Right, key::Return});
    EXPECT_EQ(game.word(1), kGray);
}

TEST(OrbwendleMarking, ASelectionTakenDownByAnAidTakesItsLogAlong) {
    Game game("25", puzzle());
    game.cursorTo(6, 6);
    game.keys({key::Return, key::Right, key::Left});
    EXPECT_EQ(game.g().logcount, 2);
    game.key(key::F1 + 7);  // F8 takes the open selection down
    EXPECT_EQ(game.g().marking, 0);
    EXPECT_EQ(game.g().logcount, 0);
    EXPECT_EQ(game.lit(), Cells{});
    // The next selection locks its own first direction.
    game.keys({key::Escape, key::Return, key::Down, key::Down});
    EXPECT_EQ(game.g().dircode, 6);
    EXPECT_EQ(game.g().selletters.size(), 3u);
    EXPECT_TRUE(game.at(8, 7));
}

TEST(OrbwendleMarking, RightPressesDuringAKeyboardSelection) {
    Game game("25", puzzle());
    game.cursorTo(2, 12);
    game.key(key::Return);
    // Before any move key there is no direction to lock: refused.
    game.press(2, 1, 2);
    EXPECT_TRUE(game.at(2, 12));
    EXPECT_EQ(game.g().selletters, "O");
    // After the first step a right press follows the last logged direction,
    // wherever it points, and keeps path and letters in step.
    game.key(key::Right);
    game.press(2, 1, 2);
    EXPECT_EQ(game.g().selletters, "OTT");
    EXPECT_EQ(game.path(), (Cells{"2,12", "2,13", "2,1"}));
    game.keys({key::Right, key::Right, key::Return});
    EXPECT_EQ(game.word(OTTER), kGray);
    EXPECT_EQ(game.lit(), Cells{"2,12"});
}

// ---------------------------------------------------------------- marking by mouse

TEST(OrbwendleMouse, DragsDrawStraightLinesThatNeverWrap) {
    Game game("25", puzzle());
    // A drag toward the right edge and past it stays in the row.
    game.press(2, 12);
    game.move(2, 13);
    game.form->mouseMove(game.x(2, 13) + game.g().cellwidth, game.y(2, 13), 1, 0);
    EXPECT_EQ(game.lit(), (Cells{"2,12", "2,13"}));
    game.release(2, 13);
    EXPECT_EQ(game.word(OTTER), kGreen);
    // A diagonal inside the grid is marked as in Wendle, its last cell included.
    game.drag({{10, 9}, {9, 10}, {8, 11}});
    EXPECT_EQ(game.g().selletters, "MZZ");
    game.drag({{10, 9}, {10, 10}, {10, 11}});
    EXPECT_EQ(game.word(MOM), kGray);
    EXPECT_EQ(game.red(), sorted(kCells[MOM]));
    EXPECT_EQ(game.lit(), Cells{"10,9"});
}

TEST(OrbwendleMouse, LongDragLinesUseTheWholePath) {
    auto rows = variant_fixture::blank(30, 13, 'A');
    Game game("25", variant_fixture::record(rows, {{"AB", 1, 1}}, '.'));
    EXPECT_EQ(game.g().pathmax, 36);
    game.press(2, 3);
    game.move(26, 3);
    EXPECT_EQ(game.lit().size(), 25u);
    EXPECT_EQ(game.g().selletters, std::string(25, 'A'));
    EXPECT_EQ(game.path().size(), 25u);
    EXPECT_EQ(game.path().back(), "26,3");
    game.release(26, 3);
    EXPECT_EQ(game.word(1), kGreen);
    EXPECT_EQ(game.lit(), Cells{"2,3"});
}

// ---------------------------------------------------------------- word locator

TEST(OrbwendleLocator, FindsWrappedWordsInEveryDirection) {
    for (int k : {BEAR, CODE, GRAPE, LEMON, WOLF, PLUM, SNAKE, OTTER}) {
        SCOPED_TRACE(kWords[static_cast<std::size_t>(k - 1)].listed);
        Game game("25", puzzle());
        for (int j = 1; j < k; ++j) game.g().W(j).ForeColor = kGray;  // F7 gives word k
        game.key(key::F1 + 6);
        EXPECT_EQ(game.word(k), kGray);
        EXPECT_EQ(game.red(), sorted(kCells[k])) << "red letters";
        const auto& w = kWords[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(game.at(w.row, w.col));
        // The last word completes the puzzle, whose screen un-paints the cursor.
        EXPECT_EQ(game.g().puzcomplete, k == WOLF ? 1 : 0);
        if (k == WOLF) {
            EXPECT_EQ(game.lit(), Cells{});
        } else {
            EXPECT_EQ(game.lit(), Cells{std::to_string(w.row) + "," + std::to_string(w.col)});
        }
        EXPECT_EQ(game.g().revealflag, 0);
        EXPECT_EQ(game.g().marking, 0);
        // 0.2 seconds a letter, then 1 second.
        const double len = static_cast<double>(w.listed.size());
        EXPECT_NEAR(game.platform.waited, 0.2 * len + 1.0, 1e-9);
    }
}

TEST(OrbwendleLocator, TheLastDirectionThatSpellsTheWordWins) {
    Game game("25", puzzle());
    game.key(key::F1 + 7);  // F8
    game.clickWord(MOM);
    // MOM reads up (code 2) and right (code 8): the right-hand cells turn red.
    EXPECT_EQ(game.red(), sorted(kCells[MOM]));
    EXPECT_EQ(game.fg(9, 9), kWhite);
    // A one-letter word: its start cell, 1.2 seconds.
    game.key(key::F1 + 7);
    game.platform.waited = 0;
    game.clickWord(I);
    EXPECT_EQ(game.word(I), kGray);
    EXPECT_EQ(game.fg(9, 5), kRed);
    EXPECT_NEAR(game.platform.waited, 1.2, 1e-9);
    // Without F8 a click does nothing.
    game.platform.waited = 0;
    game.clickWord(BEAR);
    EXPECT_EQ(game.word(BEAR), kGreen);
    EXPECT_EQ(game.platform.waited, 0);
}

TEST(OrbwendleLocator, WordsLongerThanTheGridReadInsideIt) {
    // Fifteen letters along row 6 of a 13-column grid: the word goes round
    // once and more; read up or down it goes round the 13 rows more than once.
    auto rows = variant_fixture::blank(13, 13);
    rows[5] = "ABCDEFGHIJKLM";
    Game game("25", variant_fixture::record(rows, {{"ABCDEFGHIJKLMAB", 6, 1}, {"ZZZZZZZZZZZZZZZZZZZZ", 1, 1}}));
    game.key(key::F1 + 5);  // F6
    EXPECT_EQ(game.word(1), kGray);
    EXPECT_EQ(game.word(2), kGray);
    EXPECT_EQ(game.g().puzcomplete, 1);
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(game.fg(6, c), kRed) << c;
}

TEST(OrbwendleLocator, AWordNotInTheGridStaysUnfound) {
    auto words = kWords;
    words.push_back({"FOX", 3, 3});  // (3,3) holds Z
    Game game("25", variant_fixture::record(kGrid, words));
    game.key(key::F1 + 5);  // F6: every other word found, FOX left green
    EXPECT_EQ(game.word(11), kGreen);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(game.word(k), kGray) << k;
    EXPECT_EQ(game.g().puzcomplete, 0);
    EXPECT_TRUE(game.at(3, 3));
    EXPECT_EQ(game.lit(), Cells{"3,3"});
    EXPECT_EQ(game.fg(3, 3), kNavy);
    // F7 shows it again, and again finds nothing.
    game.key(key::F1 + 6);
    EXPECT_EQ(game.word(11), kGreen);
    EXPECT_TRUE(game.at(3, 3));
}

// ---------------------------------------------------------------- aids

TEST(OrbwendleAids, CompletePuzzleRevealsEveryWordThenCompletes) {
    Game game("25", puzzle());
    game.cursorTo(2, 12);
    game.keys({key::Return, key::Right});  // an open selection is taken down first
    game.key(key::F1 + 5);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(game.word(k), kGray) << k;
    EXPECT_EQ(game.g().puzcomplete, 1);
    EXPECT_EQ(game.g().revealflag, 0);
    EXPECT_EQ(game.g().logcount, 0);
    // Letters of no word black, found letters red; nothing left blue.
    EXPECT_EQ(game.fg(3, 3), kBlack);
    EXPECT_EQ(game.fg(2, 13), kRed);
    EXPECT_EQ(game.lit(), Cells{});
    // The words' letters in list order: 4+4+5+1+5+3+5+4+5+4 = 40 cells, 10 words.
    EXPECT_NEAR(game.platform.waited, 0.2 * 40 + 10, 1e-9);
    EXPECT_EQ(game.g().Label1.Caption, "Puzzle  Completed");
}

TEST(OrbwendleAids, RevealsCloseTheHelpScreenFirst) {
    for (int aid : {key::F1 + 5, key::F1 + 6}) {
        SCOPED_TRACE(aid);
        Game game("25", puzzle());
        game.key(key::F1);
        game.key(aid);
        EXPECT_EQ(game.g().helpshown, 0);
        EXPECT_TRUE(game.g().List1.parked());
        EXPECT_TRUE(game.g().Label3.parked());
        EXPECT_EQ(game.g().List1.ListCount(), 0);
        EXPECT_EQ(game.word(BEAR), kGray);
    }
}

TEST(OrbwendleAids, CompletionBlackensTheLetterUnderTheCursor) {
    auto rows = variant_fixture::blank(13, 13);
    rows[0] = "CATZZZZZZZZZZ";
    Game game("25", variant_fixture::record(rows, {{"CAT", 1, 1}}));
    game.cursorTo(1, 1);
    game.keys({key::Return, key::Right, key::Right, key::Return});
    EXPECT_EQ(game.g().puzcomplete, 1);
    EXPECT_EQ(game.fg(1, 4), kBlack);
    EXPECT_EQ(game.fg(1, 1), kRed);
    EXPECT_EQ(game.bg(1, 1), kNavy);
    EXPECT_EQ(game.g().logcount, 0);
}

TEST(OrbwendleAids, SelectedWordAndAnimatedDrags) {
    Game game("25", puzzle());
    game.key(key::F1 + 7);  // F8
    EXPECT_EQ(game.g().Label2.Caption, "Select Word to Find");
    // A drag while word-click mode is armed: one second per drag-over, no
    // pause per cell.
    game.press(6, 6);
    game.move(6, 8);
    EXPECT_EQ(game.platform.waits, 1);
    EXPECT_NEAR(game.platform.waited, 1.0, 1e-9);
    game.move(6, 9);
    EXPECT_EQ(game.platform.waits, 3);  // leave the old cell, enter the new
    game.release(6, 9);
    EXPECT_EQ(game.g().revealflag, 1);
    // The click reveals, a found word too, and ends word-click mode.
    game.clickWord(GRAPE);
    EXPECT_EQ(game.word(GRAPE), kGray);
    EXPECT_EQ(game.g().revealflag, 0);
    game.key(key::F1 + 7);
    game.clickWord(GRAPE);
    EXPECT_EQ(game.word(GRAPE), kGray);
    EXPECT_EQ(game.red(), sorted(kCells[GRAPE]));
    game.platform.waited = 0;
    game.clickWord(BEAR);
    EXPECT_EQ(game.word(BEAR), kGreen);
    EXPECT_EQ(game.platform.waited, 0);
}

TEST(OrbwendleAids, ShowLetterAndEraseUnusedKeepWendlesRules) {
    Game game("25", puzzle());
    game.keys({key::F1 + 4, 'M'});
    EXPECT_EQ(game.fg(2, 7), wendle::kCyan);
    EXPECT_EQ(game.fg(4, 13), wendle::kCyan);
    game.cursorTo(2, 12);
    game.keys({key::Return, key::Right, key::Right, key::Right, key::Right, key::Return});
    EXPECT_EQ(game.fg(2, 7), kWhite);
    game.key(key::F1 + 8);  // F9
    EXPECT_EQ(game.fg(3, 3), kBlack);
    EXPECT_EQ(game.fg(2, 3), kRed);
    EXPECT_EQ(game.fg(4, 13), kWhite);
}

// ---------------------------------------------------------------- save and restore

TEST(OrbwendleSave, AWrappedWordComesBackFound) {
    Game game("25", puzzle());
    game.cursorTo(4, 2);
    game.keys({key::Return, key::Left, key::Left, key::Left, key::Left, key::Return});
    EXPECT_EQ(game.word(LEMON), kGray);
    game.key(key::F1 + 3);  // F4
    const std::string sav = game.read(game.target() + ".sav");
    ASSERT_EQ(sav.size(), 8271u);
    EXPECT_EQ(sav.substr(15 + 8 * (LEMON - 1), 8), "12632256");
    EXPECT_EQ(sav.substr(15 + 480 + 288 * 12 + 8 * 3, 8), "   255  ");  // (4,13)
    EXPECT_EQ(sav.substr(15 + 480 + 288 * 12 + 8 * 4, 8), "16777215");

    game.start(1);
    EXPECT_EQ(game.word(LEMON), kGray);
    EXPECT_EQ(game.word(BEAR), kGreen);
    EXPECT_EQ(game.red(), sorted(kCells[LEMON]));
    EXPECT_EQ(game.g().logcount, 0);
    // Found letters stay red as the cursor passes.
    game.cursorTo(4, 13);
    game.key(key::Left);
    EXPECT_EQ(game.fg(4, 13), kRed);
    EXPECT_EQ(game.bg(4, 13), kNavy);
}

// ---------------------------------------------------------------- texts

TEST(OrbwendleTexts, TitleAndHelp) {
    Game game("25", puzzle());
    auto& g = game.g();
    EXPECT_EQ(g.Caption.rfind("Marrowfen - Orbwendle     Easy     00001          F1 = Help", 0), 0u);
    EXPECT_EQ(g.tit.Caption, "Test Puzzle (10)");
    const auto& h = g.params.help;
    ASSERT_EQ(h.size(), 11u);
    const char* titles[] = {"Help on Help",       "Orbwendle Description", "Orbwendle Instructions",
                            "Orbwendle Solving Tips", "Saving Puzzles",   "Showing a Letter",
                            "Completing Puzzles", "Give Next Word",        "Give Selected Word",
                            "Erase Unused Letters", "Returning to the YAX Main Menu"};
    const auto wendle = wendle::Wendle::helpTopics();
    for (std::size_t t = 0; t < 11; ++t) {
        EXPECT_EQ(h[t].title, titles[t]);
        const bool own = t >= 1 && t <= 3;
        EXPECT_EQ(h[t].listIndent, own ? 26 : wendle[t].listIndent) << t;
        EXPECT_EQ(h[t].pageIndent, own ? 31 : wendle[t].pageIndent) << t;
        for (const auto& line : h[t].lines) {
            if (!(t == 2 && &line == &h[t].lines.front())) {
                EXPECT_EQ(line.substr(0, 2), "  ") << t;
            }
        }
    }
    EXPECT_EQ(h[1].lines.size(), 19u);
    EXPECT_EQ(h[2].lines.size(), 19u);
    EXPECT_EQ(h[2].lines.front(), "");
    // The rest is Wendle's, the description's opening and the tips included.
    EXPECT_TRUE(std::equal(wendle[1].lines.begin(), wendle[1].lines.end(), h[1].lines.begin()));
    EXPECT_TRUE(std::equal(wendle[2].lines.begin(), wendle[2].lines.end(), h[2].lines.begin()));
    EXPECT_EQ(h[3].lines, wendle[3].lines);
    EXPECT_EQ(h[0].lines[3], "  Press F1 or Escape to return to the Orbwendle puzzle.");

    game.key(key::F1);
    EXPECT_EQ(g.List1.List(1), std::string(8 + 26, ' ') + "Orbwendle Description");
    g.List1.setListIndex(1);
    EXPECT_NE(g.Label3.Caption.find(std::string(4 + 31, ' ') + "Orbwendle Description\r"), std::string::npos);
    EXPECT_NE(g.Label3.Caption.find("loop around the sides"), std::string::npos);
}

}  // namespace
