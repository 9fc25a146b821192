#include "games/wendle/orbwendle.h"

#include <string>
#include <utility>

namespace wendle {

namespace {

// v wrapped into 1..n, as often as it takes: a word longer than the grid's
// side goes round more than once and still reads letters of the grid.
int wrap(int v, int n) {
    if (n < 1) return v;
    int m = (v - 1) % n;
    if (m < 0) m += n;
    return m + 1;
}

}  // namespace

Orbwendle::Orbwendle(plat::Platform& p) : Wendle(p, texts()) {
    // Wendle's straight drag lines, over a path of 36 cells; drawn as a reveal
    // (word-click mode armed) they keep only the pause at each drag-over's end.
    pathmax = kPathSize;
    dragpause = 0;
}

// ---------------------------------------------------------------- moves

void Orbwendle::moveright() { move(8); }
void Orbwendle::moveleft() { move(4); }
void Orbwendle::movedown() { move(6); }
void Orbwendle::moveup() { move(2); }
void Orbwendle::moveleftup() { move(3); }
void Orbwendle::moveleftdown() { move(5); }
void Orbwendle::moverightup() { move(1); }
void Orbwendle::moverightdown() { move(7); }

void Orbwendle::move(int code) {
    // A selection takes at most 20 move keys; a 21st is refused outright, so
    // the log is never written past its end and the cursor stays.
    if (marking == 1 && logcount >= kLogSize) return;
    targrow = wrap(currow + kRowStep[code], nrows);
    targcol = wrap(curcol + kColStep[code], ncols);
    // Logged whether maybemove then accepts the step or not.
    if (marking == 1) dirlog[static_cast<std::size_t>(++logcount)] = code;
    maybemove();
}

void Orbwendle::maybemove() {
    closePanels();
    if (marking == 1) {
        const auto n = static_cast<int>(selletters.size());
        if (n < 1 || n >= pathmax) return;
        if (dircode == 0) {
            // The first step locks the direction of the first logged move. A
            // right press before any move key logs nothing: with no direction
            // to lock it is refused, so path and letters stay in step.
            if (logcount == 0) return;
            dircode = dirlog[1];
        } else if (logcount == 0 || dirlog[static_cast<std::size_t>(logcount)] != dircode) {
            return;
        }
        // The next free entry; for keys alone the first step fills entry 2.
        addToPath(targrow, targcol);
    }
    cursorToTarget();
}

void Orbwendle::checkcomplete() {
    Wendle::checkcomplete();
    // Every check ends its selection: the next one starts with an empty log.
    emptyLog();
}

void Orbwendle::dropSelection() {
    Wendle::dropSelection();
    emptyLog();
}

void Orbwendle::emptyLog() {
    dirlog.fill(0);
    logcount = 0;
}

// ---------------------------------------------------------------- word locator

void Orbwendle::doword() {
    if (noteshown == 1) clearnote();
    cancelcursorcolor();
    if (wordindex < 1 || wordindex > nwords) return;

    const auto w = static_cast<std::size_t>(wordindex);
    const int r = rec.startrow[w], c = rec.startcol[w];
    const std::string& word = rec.letters[w];
    const int L = std::min(static_cast<int>(word.size()), pathmax);
    setCursor(r, c);
    selrow = r;
    selcol = c;
    selletters.clear();
    pathrow.fill(0);
    pathcol.fill(0);
    dircode = 0;

    // Every direction is read from the start cell; the last that spells the
    // word gives the path.
    std::array<std::pair<int, int>, kPathSize + 1> cand{};
    for (int d = 1; d <= 8 && L > 0; ++d) {
        std::string read;
        for (int k = 0; k < L; ++k) {
            const int rr = wrap(r + k * kRowStep[d], nrows), cc = wrap(c + k * kColStep[d], ncols);
            cand[static_cast<std::size_t>(k + 1)] = {rr, cc};
            read += letterAt(rr, cc);
        }
        if (read != word) continue;
        selletters = read;
        for (int k = 1; k <= L; ++k) {
            pathrow[static_cast<std::size_t>(k)] = cand[static_cast<std::size_t>(k)].first;
            pathcol[static_cast<std::size_t>(k)] = cand[static_cast<std::size_t>(k)].second;
        }
    }
    if (selletters.empty()) {
        // Start cell and grid disagree: as in Wendle, the start cell alone is
        // shown and checked, so the word stays unfound and the cursor on the grid.
        pathrow[1] = r;
        pathcol[1] = c;
        selletters = letterAt(r, c);
    }
    marking = 1;

    if (revealflag == 1) {
        paintbg = kBlue;
        const auto len = static_cast<int>(selletters.size());
        for (int k = 1; k <= len; ++k) {
            setCursor(pathrow[static_cast<std::size_t>(k)], pathcol[static_cast<std::size_t>(k)]);
            changecbg();
            pause(0.2);
        }
        pause(1.0);
    }
}

void Orbwendle::revealWord() {
    doword();
    checkword();
}

// ---------------------------------------------------------------- texts

std::vector<shell::HelpTopic> Orbwendle::helpTopics() {
    std::vector<shell::HelpTopic> h = variantHelp("brisquel", "Orbwendle");

    const std::string e = "  ";
    for (const char* line : {"", "  In Orbwendle the words can also loop around the sides of the grid: the top",
                             "  row continues below the bottom row, and the right side continues at the",
                             "  left. Looping words are harder to find, which adds to the challenge."})
        h[1].lines.push_back(*line ? line : e);
    h[2].lines.push_back(e);
    h[2].lines.push_back("  A word that loops around the puzzle cannot be highlighted with the mouse.");
    return h;
}

shell::GameParams Orbwendle::texts() { return textsFor("brisquel", helpTopics()); }

}  // namespace wendle
