#pragma once
// Arcwendle: Wendle with words that curve. A word's letters lie on a chain of
// neighbouring cells that may turn at any cell.
//
// What differs from Wendle: a selection takes every cell it is stepped or
// dragged to, in any direction, and is checked by itself at its 20th letter;
// a drag takes a cell only when the pointer reaches the middle third of its
// letter; the word locator traces a word depth first over neighbouring cells
// (testjk is one step of that search) and animates it itself.

#include <vector>

#include "games/wendle/wendle.h"

namespace wendle {

class Arcwendle : public Wendle {
public:
    explicit Arcwendle(plat::Platform& p);

    // cambrel's shell parameters with Wendle's key lines and Arcwendle's help.
    static shell::GameParams texts();
    static std::vector<shell::HelpTopic> helpTopics();

    void maybemove() override;
    void dragging() override;
    void p_DragOver(int row, int index, plat::Control& source, float x, float y, int state) override;

    // ---- word locator and the reveals
    void doword() override;
    // One step of the path search: the neighbour in direction d of path cell
    // k - 1 becomes path cell k when it is in the grid, holds letter k of the
    // word and is not yet on the path. 1 when it does, else 0.
    int testjk(int k, int d);
    // A click on a word label closes the note and the menu before anything else.
    void W_Click(int index) override;

    // Whether a pointer at (x, y) twips inside a letter label lies in the
    // label's middle third, for cells of this pitch; the bounds count as inside.
    static bool inMiddleThird(int pitch, float x, float y);

protected:
    // Un-paints the cursor, then the search animates the word itself: no
    // drawing step.
    void revealWord() override;
};

}  // namespace wendle
