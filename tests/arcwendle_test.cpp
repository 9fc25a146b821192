// Arcwendle through the form model: curving marks by keys and by drags (the
// middle-third test), the 20-letter limit, the depth-first path search and its
// animation, the aids, save and restore, completion and the help texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "games/wendle/arcwendle.h"
#include "platform/keys.h"
#include "tests/support/variant_game.h"

namespace {

using namespace variant_fixture::names;
using Game = variant_fixture::Game<wendle::Arcwendle>;

// 13 x 13, filler Z.
//   RIVER from (7,2): the I up-right at (6,3) leads nowhere, so the path
//     turns down through (8,2), (9,2), then right and down-right.
//   SNAKE from (2,2): right, down-right, down, left.
//   TOT from (12,2): the last T cannot be the first one again: (13,4).
//   X at (13,13): one letter.
const std::vector<std::string> kGrid = {
    "ZZZZZZZZZZZZZ", "ZSNZZZZZZZZZZ", "ZZZAZZZZZZZZZ", "ZZEKZZZZZZZZZ", "ZZZZZZZZZZZZZ",
    "ZZIZZZZZZZZZZ", "ZRZZZZZZZZZZZ", "ZIZZZZZZZZZZZ", "ZVEZZZZZZZZZZ", "ZZZRZZZZZZZZZ",
    "ZZZZZZZZZZZZZ", "ZTOZZZZZZZZZZ", "ZZZTZZZZZZZZX",
};
const std::vector<Word> kWords = {{"RIVER", 7, 2}, {"SNAKE", 2, 2}, {"TOT", 12, 2}, {"X", 13, 13}};
enum { RIVER = 1, SNAKE, TOT, X };

std::string puzzle() { return variant_fixture::record(kGrid, kWords); }

const Cells kRiver = {"10,4", "7,2", "8,2", "9,2", "9,3"};
const Cells kSnake = {"2,2", "2,3", "3,4", "4,3", "4,4"};

// A 20-letter word: along row 1, then back along row 2 from the right; and
// one more word, so that finding the long one does not complete the puzzle.
std::string longPuzzle() {
    auto rows = variant_fixture::blank(13, 13);
    rows[0] = "ABCDEFGHIJKLM";
    rows[1] = "ZZZZZZTSRQPON";
    rows[12] = "YZZZZZZZZZZZZ";
    return variant_fixture::record(rows, {{"ABCDEFGHIJKLMNOPQRST", 1, 1}, {"Y", 13, 1}});
}

// ---------------------------------------------------------------- marking by keys

TEST(ArcwendleKeys, AnyStepJoinsTheSelection) {
    Game game("26", puzzle());
    game.cursorTo(2, 2);
    game.keys({key::Return, key::Right, key::PageDown, key::Down, key::Left});
    EXPECT_EQ(game.g().selletters, "SNAKE");
    EXPECT_EQ(game.lit(), kSnake);
    EXPECT_EQ(game.bg(3, 4), kBlue);
    game.key(key::Return);
    EXPECT_EQ(game.word(SNAKE), kGray);
    EXPECT_EQ(game.red(), kSnake);
    EXPECT_TRUE(game.at(2, 2));
    EXPECT_EQ(game.lit(), Cells{"2,2"});

    // Back and forth: the start cell joins again.
    game.cursorTo(7, 2);
    game.keys({key::Return, key::Left, key::Right});
    EXPECT_EQ(game.g().selletters, "RZR");
    EXPECT_EQ(game.path(), (Cells{"7,2", "7,1", "7,2"}));
    // A right press adds any cell, however far.
    game.press(10, 4, 2);
    EXPECT_EQ(game.g().selletters, "RZRR");
    EXPECT_TRUE(game.at(10, 4));
    // Ctrl jumps are refused while marking.
    game.key(key::Home, key::CtrlMask);
    EXPECT_TRUE(game.at(10, 4));
    game.key(key::Return);
    EXPECT_EQ(game.word(RIVER), kGreen);
    EXPECT_EQ(game.lit(), Cells{"7,2"});
}

TEST(ArcwendleKeys, StepsOffTheGridDoNothing) {
    Game game("26", puzzle());
    game.cursorTo(1, 5);
    game.key(key::Return);
    for (int k : {key::Up, key::Home, key::PageUp}) {
        game.key(k);
        EXPECT_TRUE(game.at(1, 5)) << k;
    }
    game.cursorTo(13, 13);  // a right press adds the far corner
    EXPECT_EQ(game.g().selletters, "ZX");
    for (int k : {key::Right, key::Down, key::PageDown, key::PageUp, key::End}) {
        game.key(k);
        EXPECT_TRUE(game.at(13, 13)) << k;
    }
    EXPECT_EQ(game.g().selletters, "ZX");
    game.key(key::Left);
    EXPECT_EQ(game.g().selletters, "ZXZ");
}

TEST(ArcwendleKeys, TheTwentiethLetterChecksAtOnce) {
    Game game("26", longPuzzle());
    game.cursorTo(1, 1);
    game.key(key::Return);
    for (int i = 0; i < 12; ++i) game.key(key::Right);
    game.key(key::Down);
    for (int i = 0; i < 5; ++i) game.key(key::Left);
    EXPECT_EQ(game.g().marking, 1);
    EXPECT_EQ(game.g().selletters.size(), 19u);
    game.key(key::Left);
    EXPECT_EQ(game.word(1), kGray);
    EXPECT_EQ(game.g().marking, 0);
    EXPECT_TRUE(game.at(1, 1));
    EXPECT_EQ(game.red().size(), 20u);
    // Further steps only move the cursor.
    game.key(key::Down);
    EXPECT_TRUE(game.at(2, 1));
    EXPECT_EQ(game.lit(), Cells{"2,1"});

    // A twenty-letter selection that is no word ends all the same.
    game.key(key::Return);
    for (int i = 0; i < 19; ++i) game.key(i % 2 ? key::Left : key::Right);
    EXPECT_EQ(game.g().marking, 0);
    EXPECT_EQ(game.lit(), Cells{"2,1"});
}

// ---------------------------------------------------------------- marking by mouse

TEST(ArcwendleMouse, TheMiddleThirdBounds) {
    // Pitch 320 (label 264.64 wide): about 88.125..176.515 across, 106.656..213.44 down.
    using A = wendle::Arcwendle;
    const auto l = static_cast<float>(0.827 * 320 * 0.333), r = static_cast<float>(0.827 * 320 * 0.667);
    const auto t = static_cast<float>(0.3333 * 320), b = static_cast<float>(0.667 * 320);
    EXPECT_NEAR(l, 88.125, 0.01);
    EXPECT_NEAR(b, 213.44, 0.01);
    EXPECT_TRUE(A::inMiddleThird(320, l, t));
    EXPECT_TRUE(A::inMiddleThird(320, r, b));
    EXPECT_TRUE(A::inMiddleThird(320, 130, 160));
    EXPECT_FALSE(A::inMiddleThird(320, std::nextafter(l, 0.0f), 160));
    EXPECT_FALSE(A::inMiddleThird(320, std::nextafter(r, 1000.0f), 160));
    EXPECT_FALSE(A::inMiddleThird(320, 130, std::nextafter(t, 0.0f)));
    EXPECT_FALSE(A::inMiddleThird(320, 130, std::nextafter(b, 1000.0f)));
}

TEST(ArcwendleMouse, DragsTakeCellsWhoseMiddleThePointerReaches) {
    Game game("26", puzzle());
    game.drag({{2, 2}, {2, 3}, {3, 4}, {4, 4}, {4, 3}});
    EXPECT_EQ(game.word(SNAKE), kGray);
    EXPECT_EQ(game.red(), kSnake);
    EXPECT_TRUE(game.at(2, 2));
    EXPECT_EQ(game.lit(), Cells{"2,2"});

    // Hovering about one cell takes it once; coming back takes it again.
    game.press(7, 2);
    game.move(8, 2);
    game.move(8, 2, game.cell(8, 2).Width / 2 + 5, game.cell(8, 2).Height / 2 + 5);
    EXPECT_EQ(game.g().selletters, "RI");
    game.move(7, 2);
    EXPECT_EQ(game.g().selletters, "RIR");
    // Near the border a cell is passed over; cells that are no neighbours join.
    game.move(8, 2, 5, 5);
    game.move(10, 4);
    EXPECT_EQ(game.g().selletters, "RIRR");
    EXPECT_EQ(game.lit(), (Cells{"10,4", "7,2", "8,2"}));
    // The drop cell joins only through a drag-over.
    game.release(9, 3);
    EXPECT_EQ(game.word(RIVER), kGreen);
    EXPECT_TRUE(game.at(7, 2));
    EXPECT_EQ(game.lit(), Cells{"7,2"});
}

TEST(ArcwendleMouse, ADragEndsAtItsTwentiethCell) {
    Game game("26", longPuzzle());
    game.press(1, 1);
    for (int c = 2; c <= 13; ++c) game.move(1, c);
    for (int c = 13; c >= 8; --c) game.move(2, c);
    EXPECT_EQ(game.g().marking, 1);
    game.move(2, 7);
    EXPECT_EQ(game.word(1), kGray);
    EXPECT_EQ(game.g().marking, 0);
    // The rest of the drag and its drop change nothing.
    game.move(3, 7);
    game.release(3, 7);
    EXPECT_TRUE(game.at(1, 1));
    EXPECT_EQ(game.lit(), Cells{"1,1"});
    EXPECT_EQ(game.red().size(), 20u);
}

// ---------------------------------------------------------------- path search

TEST(ArcwendleSearch, DepthFirstInDirectionOrder) {
    Game game("26", puzzle());
    auto& g = game.g();
    // testjk on its own: the decoy I comes first (code 1), the R is no I.
    g.wordindex = RIVER;
    g.pathrow.fill(0);
    g.pathcol.fill(0);
    g.pathrow[1] = 7;
    g.pathcol[1] = 2;
    EXPECT_EQ(g.testjk(2, 1), 1);
    EXPECT_EQ(g.pathrow[2], 6);
    EXPECT_EQ(g.pathcol[2], 3);
    EXPECT_EQ(g.testjk(2, 2), 0);
    EXPECT_EQ(g.pathrow[2], 6);  // a failed test leaves the path
    EXPECT_EQ(g.testjk(3, 5), 0);  // (7,2) is already on the path
    g.pathrow[1] = 1;
    g.pathcol[1] = 1;
    EXPECT_EQ(g.testjk(2, 2), 0);  // off the grid

    // F7 gives RIVER: the dead end is left for the second I.
    game.platform.waited = 0;
    game.key(key::F1 + 6);
    EXPECT_EQ(game.word(RIVER), kGray);
    EXPECT_EQ(game.red(), kRiver);
    EXPECT_EQ(game.fg(6, 3), kWhite);
    EXPECT_TRUE(game.at(7, 2));
    EXPECT_EQ(game.lit(), Cells{"7,2"});  // the cursor was un-painted first
    EXPECT_NEAR(game.platform.waited, 5 * 0.1 + 1, 1e-9);
    EXPECT_EQ(game.platform.waits, 6);
    EXPECT_EQ(g.revealflag, 0);
}

TEST(ArcwendleSearch, RevealsEveryWordAndCompletes) {
    Game game("26", puzzle());
    game.cursorTo(4, 6);
    game.keys({key::Return, key::Left});  // an open selection is taken down first
    game.key(key::F1 + 5);                // F6
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(game.word(k), kGray) << k;
    // TOT ends on (13,4), not on its own first T again.
    EXPECT_EQ(game.fg(13, 4), kRed);
    EXPECT_EQ(game.fg(12, 2), kRed);
    EXPECT_EQ(game.fg(13, 13), kRed);
    EXPECT_EQ(game.fg(6, 3), kBlack);
    EXPECT_EQ(game.fg(4, 5), kBlack);
    EXPECT_EQ(game.g().puzcomplete, 1);
    EXPECT_EQ(game.g().revealflag, 0);
    EXPECT_EQ(game.lit(), Cells{});
    // 0.1 second a letter and 1 second a word: 14 letters, 4 words.
    EXPECT_NEAR(game.platform.waited, 1.4 + 4, 1e-9);
    EXPECT_EQ(game.g().Label1.Caption, "Puzzle  Completed");
}

TEST(ArcwendleSearch, TwentyLettersAndUntraceableWords) {
    Game game("26", longPuzzle());
    game.key(key::F1 + 6);
    EXPECT_EQ(game.word(1), kGray);
    EXPECT_EQ(game.red().size(), 20u);
    EXPECT_EQ(game.fg(2, 7), kRed);
    EXPECT_NEAR(game.platform.waited, 3.0, 1e-9);

    auto words = kWords;
    words.push_back({"FOX", 6, 6});
    Game lost("26", variant_fixture::record(kGrid, words));
    lost.key(key::F1 + 5);
    EXPECT_EQ(lost.word(5), kGreen);
    EXPECT_EQ(lost.g().puzcomplete, 0);
    EXPECT_TRUE(lost.at(6, 6));
    EXPECT_EQ(lost.lit(), Cells{"6,6"});
    EXPECT_EQ(lost.g().marking, 0);
}

// ---------------------------------------------------------------- aids

TEST(ArcwendleAids, SelectedWord) {
    Game game("26", puzzle());
    game.key(key::F1 + 7);  // F8
    EXPECT_EQ(game.g().Label2.Caption, "Select Word to Find");
    // A drag meanwhile waits one second after each cell it adds.
    game.press(2, 2);
    game.move(2, 3);
    game.move(2, 3, game.cell(2, 3).Width / 2 + 5, game.cell(2, 3).Height / 2);
    game.move(3, 4);
    EXPECT_EQ(game.platform.waits, 2);
    EXPECT_NEAR(game.platform.waited, 2.0, 1e-9);
    game.release(3, 4);
    EXPECT_EQ(game.word(SNAKE), kGreen);
    // Keys move the cursor; the click still leaves one cursor cell.
    game.keys({key::Right, key::Right});
    game.clickWord(SNAKE);
    EXPECT_EQ(game.word(SNAKE), kGray);
    EXPECT_EQ(game.lit(), Cells{"2,2"});
    EXPECT_EQ(game.g().revealflag, 0);
    // Again on a found word: found again.
    game.key(key::F1 + 7);
    game.clickWord(SNAKE);
    EXPECT_EQ(game.word(SNAKE), kGray);
    EXPECT_EQ(game.red(), kSnake);
}

TEST(ArcwendleAids, RevealsCloseTheHelpScreenFirst) {
    for (int aid : {key::F1 + 5, key::F1 + 6}) {
        SCOPED_TRACE(aid);
        Game game("26", puzzle());
        game.key(key::F1);
        game.key(aid);
        EXPECT_EQ(game.g().helpshown, 0);
        EXPECT_TRUE(game.g().List1.parked());
        EXPECT_TRUE(game.g().Label3.parked());
        EXPECT_EQ(game.g().List1.ListCount(), 0);
        EXPECT_EQ(game.word(RIVER), kGray);
    }
}

TEST(ArcwendleAids, AWordClickAlwaysClosesTheNoteAndTheMenu) {
    Game game("26", puzzle());
    // (The panels cover the top of the list: click the last word.)
    game.key(key::F1 + 1);  // F2: the menu
    EXPECT_EQ(game.g().menushown, 1);
    game.clickWord(X);
    EXPECT_EQ(game.g().menushown, 0);
    EXPECT_EQ(game.word(X), kGreen);
    game.key(key::F1 + 4);  // F5: a note
    EXPECT_EQ(game.g().noteshown, 1);
    game.clickWord(X);
    EXPECT_EQ(game.g().noteshown, 0);
    EXPECT_EQ(game.word(X), kGreen);
    EXPECT_EQ(game.platform.waited, 0);
}

TEST(ArcwendleAids, ShowLetterAndEraseUnused) {
    Game game("26", puzzle());
    game.keys({key::F1 + 4, 'R'});
    EXPECT_EQ(game.fg(7, 2), wendle::kCyan);
    EXPECT_EQ(game.fg(10, 4), wendle::kCyan);
    game.key(key::F1 + 8);
    EXPECT_EQ(game.fg(1, 1), kBlack);
    EXPECT_EQ(game.fg(2, 2), kWhite);
}

// ---------------------------------------------------------------- save and restore

TEST(ArcwendleSave, ABentWordComesBackFound) {
    Game game("26", puzzle());
    game.drag({{2, 2}, {2, 3}, {3, 4}, {4, 4}, {4, 3}});
    game.key(key::F1 + 3);
    const std::string sav = game.read(game.target() + ".sav");
    ASSERT_EQ(sav.size(), 8271u);
    EXPECT_EQ(sav.substr(15 + 8 * (SNAKE - 1), 8), "12632256");
    EXPECT_EQ(sav.substr(15 + 480 + 288 * 3 + 8 * 2, 8), "   255  ");  // (3,4)

    game.start(1);
    EXPECT_EQ(game.word(SNAKE), kGray);
    EXPECT_EQ(game.word(RIVER), kGreen);
    EXPECT_EQ(game.red(), kSnake);
    game.key(key::F1 + 5);
    EXPECT_EQ(game.g().puzcomplete, 1);
}

// ---------------------------------------------------------------- texts

TEST(ArcwendleTexts, TitleAndHelp) {
    Game game("26", puzzle());
    auto& g = game.g();
    EXPECT_EQ(g.Caption.rfind("Marrowfen - Arcwendle     Easy     00001          F1 = Help", 0), 0u);
    const auto& h = g.params.help;
    const auto wendle = wendle::Wendle::helpTopics();
    ASSERT_EQ(h.size(), 11u);
    EXPECT_EQ(h[1].title, "Arcwendle Description");
    EXPECT_EQ(h[2].title, "Arcwendle Instructions");
    EXPECT_EQ(h[3].title, "Arcwendle Solving Tips");
    for (std::size_t t = 0; t < 11; ++t) {
        const bool own = t >= 1 && t <= 3;
        EXPECT_EQ(h[t].listIndent, own ? 26 : wendle[t].listIndent) << t;
        EXPECT_EQ(h[t].pageIndent, own ? 31 : wendle[t].pageIndent) << t;
        if (t != 0 && t != 1) {
            EXPECT_EQ(h[t].lines, wendle[t].lines) << t;
        }
    }
    EXPECT_EQ(h[0].lines[3], "  Press F1 or Escape to return to the Arcwendle puzzle.");
    ASSERT_EQ(h[1].lines.size(), 16u);
    // The first two paragraphs are Wendle's; the third says words may turn.
    EXPECT_TRUE(std::equal(wendle[1].lines.begin(), wendle[1].lines.begin() + 9, h[1].lines.begin()));
    EXPECT_EQ(h[1].lines[8], "  ");
    for (std::size_t i = 9; i < 16; ++i) EXPECT_EQ(h[1].lines[i].substr(0, 2), "  ");
    EXPECT_NE(h[1].lines[11].find("turn"), std::string::npos);

    game.key(key::F1);
    EXPECT_EQ(g.List1.List(1), std::string(8 + 26, ' ') + "Arcwendle Description");
}

}  // namespace
