#pragma once
// Orbwendle: Wendle on a grid that is closed on itself. The top row continues
// below the bottom row and the last column before the first, so a hidden word
// may run out of one side and go on from the opposite one.
//
// What differs from Wendle: the moves wrap at every edge; a keyboard selection
// compares the direction codes of its moves (kept in the direction log)
// instead of cell positions, so it can follow a word across an edge; the word
// locator reads every direction with wrap-around and animates the word itself;
// a selection path holds 36 cells, and a drag drawn in word-click mode pauses
// only at the end of each drag-over.

#include <array>
#include <vector>

#include "games/wendle/wendle.h"

namespace wendle {

class Orbwendle : public Wendle {
public:
    explicit Orbwendle(plat::Platform& p);

    // brisquel's shell parameters with Wendle's key lines and Orbwendle's help.
    static shell::GameParams texts();
    static std::vector<shell::HelpTopic> helpTopics();

    // ---- moves: each wraps, logs its direction while marking, then maybemove
    void moveright() override;
    void moveleft() override;
    void movedown() override;
    void moveup() override;
    void moveleftup() override;
    void moveleftdown() override;
    void moverightup() override;
    void moverightdown() override;
    void maybemove() override;
    void checkcomplete() override;

    // ---- word locator and the reveals
    void doword() override;

    // The direction log of the selection being marked: entries 1..logcount.
    static constexpr int kLogSize = 20;
    std::array<int, kLogSize + 1> dirlog{};
    int logcount = 0;

protected:
    // An aid that takes an open selection down takes its direction log along.
    void dropSelection() override;
    // The locator animates the word itself: no drawing step.
    void revealWord() override;

private:
    void move(int code);
    void emptyLog();
};

}  // namespace wendle
