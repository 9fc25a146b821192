#include "games/wendle/arcwendle.h"

#include <string>

namespace wendle {

Arcwendle::Arcwendle(plat::Platform& p) : Wendle(p, texts()) {}

// ---------------------------------------------------------------- marking

void Arcwendle::maybemove() {
    closePanels();
    if (marking == 1) {
        const auto n = static_cast<int>(selletters.size());
        if (n >= pathmax) return;  // the 20th letter has already ended it
        addToPath(targrow, targcol);
    }
    cursorToTarget();
    if (marking == 1 && static_cast<int>(selletters.size()) >= pathmax) checkword();
}

bool Arcwendle::inMiddleThird(int pitch, float x, float y) {
    // Each bound is worked out in double and then held as a single.
    const auto left = static_cast<float>(0.827 * pitch * 0.333);
    const auto right = static_cast<float>(0.827 * pitch * 0.667);
    const auto top = static_cast<float>(0.3333 * pitch);
    const auto bottom = static_cast<float>(0.667 * pitch);
    return x >= left && x <= right && y >= top && y <= bottom;
}

void Arcwendle::p_DragOver(int row, int index, plat::Control&, float x, float y, int) {
    // Nothing once the selection has ended (by its 20th letter, or because the
    // press that began the drag ended a keyboard selection).
    if (marking == 0 || !inGrid(row, index)) return;
    if (!inMiddleThird(pitch, x, y)) return;
    setCursor(row, index);
    dragging();
}

void Arcwendle::dragging() {
    closePanels();
    const auto n = static_cast<int>(selletters.size());
    // The pointer moving about inside one cell takes it once.
    if (n >= 1 && pathrow[static_cast<std::size_t>(n)] == currow && pathcol[static_cast<std::size_t>(n)] == curcol)
        return;
    if (n >= pathmax) return;
    addToPath(currow, curcol);
    cursorcolor();
    if (n + 1 >= pathmax) checkword();
    if (revealflag == 1) pause(1.0);
}

// ---------------------------------------------------------------- path search

int Arcwendle::testjk(int k, int d) {
    if (k < 2 || k > pathmax || d < 1 || d > 8) return 0;
    const auto w = static_cast<std::size_t>(wordindex);
    const auto prev = static_cast<std::size_t>(k - 1);
    const int r = pathrow[prev] + kRowStep[d], c = pathcol[prev] + kColStep[d];
    if (!inGrid(r, c)) return 0;
    const std::string& row = rec.gridrow[static_cast<std::size_t>(r)];
    const std::string& word = rec.letters[w];
    const auto ci = static_cast<std::size_t>(c - 1), ki = static_cast<std::size_t>(k - 1);
    if (ci >= row.size() || ki >= word.size() || row[ci] != word[ki]) return 0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(k); ++i)
        if (pathrow[i] == r && pathcol[i] == c) return 0;
    pathrow[static_cast<std::size_t>(k)] = r;
    pathcol[static_cast<std::size_t>(k)] = c;
    return 1;
}

void Arcwendle::doword() {
    if (wordindex < 1 || wordindex > nwords) return;
    const auto w = static_cast<std::size_t>(wordindex);
    const int r = rec.startrow[w], c = rec.startcol[w];
    const int L = static_cast<int>(rec.letters[w].size());
    setCursor(r, c);
    pathrow.fill(0);
    pathcol.fill(0);
    selletters.clear();
    pathrow[1] = r;
    pathcol[1] = c;

    // Depth first: at each position the directions 1..8 in order; a position
    // whose eight directions all fail sends the search back one position to
    // try its next direction. The first complete path wins.
    bool traced = L >= 1 && L <= pathmax;
    if (traced && L >= 2) {
        std::array<int, kPathSize + 1> tried{};
        int k = 2;
        while (k >= 2 && k <= L) {
            auto& d = tried[static_cast<std::size_t>(k)];
            bool placed = false;
            while (!placed && d < 8) placed = testjk(k, ++d) == 1;
            if (placed) {
                ++k;
                if (k <= L) tried[static_cast<std::size_t>(k)] = 0;
            } else {
                d = 0;
                --k;
            }
        }
        traced = k > L;
        for (int i = L + 1; i <= kPathSize; ++i) {
            pathrow[static_cast<std::size_t>(i)] = 0;
            pathcol[static_cast<std::size_t>(i)] = 0;
        }
    }
    int len = L;
    if (!traced) {
        // Start cell and grid disagree: as in Wendle, the start cell alone is
        // shown and checked, so the word stays unfound and the cursor on the grid.
        pathrow.fill(0);
        pathcol.fill(0);
        pathrow[1] = r;
        pathcol[1] = c;
        len = 1;
    }

    marking = 1;
    paintbg = kBlue;
    for (int k = 1; k <= len; ++k) {
        const int pr = pathrow[static_cast<std::size_t>(k)], pc = pathcol[static_cast<std::size_t>(k)];
        selletters += letterAt(pr, pc);
        setCursor(pr, pc);
        changecbg();
        pause(0.1);
    }
    pause(1.0);
}

void Arcwendle::revealWord() {
    cancelcursorcolor();
    doword();
    checkword();
    revealflag = 0;
}

void Arcwendle::W_Click(int index) {
    closePanels();
    Wendle::W_Click(index);
}

// ---------------------------------------------------------------- texts

std::vector<shell::HelpTopic> Arcwendle::helpTopics() {
    std::vector<shell::HelpTopic> h = variantHelp("cambrel", "Arcwendle");

    // The description's last paragraph, on how the words lie, is Arcwendle's own.
    std::vector<std::string>& d = h[1].lines;
    std::size_t last = d.size();
    while (last > 0 && d[last - 1] != "  ") --last;
    d.resize(last);
    d.insert(d.end(), {
                          "  The letters of each word lie in a continuous line that need not be",
                          "  straight. It may run forward, backward, up, down or diagonally, and it",
                          "  may turn any number of times and in any direction. A letter of the grid",
                          "  may belong to one or more words, but no word lies wholly within another",
                          "  word. Not every letter of the grid belongs to a word, and no letters are",
                          "  skipped. Blanks, punctuation and digits of a listed word are shown in the",
                          "  word list but are left out of the grid.",
                      });
    return h;
}

shell::GameParams Arcwendle::texts() { return textsFor("cambrel", helpTopics()); }

}  // namespace wendle
