#pragma once
// Plays a word-grid variant (Orbwendle, Arcwendle) through the form model; see
// wendle_game.h.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/wendle/wendle.h"
#include "platform/keys.h"
#include "tests/support/wendle_game.h"
#include "tests/support/wendle_record.h"

namespace variant_fixture {

struct Word {
    std::string listed;
    int row = 0, col = 0;  // start cell
};

// A puzzle record from its grid rows and words. The answer grid marks every
// cell whose letter is not the filler.
inline std::string record(const std::vector<std::string>& rows, const std::vector<Word>& words,
                          char filler = 'Z') {
    std::string rec(4980, ' ');
    const std::size_t cols = rows.empty() ? 0 : rows[0].size();
    for (std::size_t c = 0; c < cols; ++c) {
        std::string col, ans;
        for (const std::string& row : rows) {
            col += row[c];
            ans += row[c] == filler ? ' ' : row[c];
        }
        wendle_fixture::put(rec, 59 * c + 1, col, 59);
        wendle_fixture::put(rec, 2971 + 59 * c, ans, 59);
    }
    wendle_fixture::put(rec, 1712, "Test Puzzle", 59);
    for (std::size_t k = 1; k <= words.size(); ++k) {
        const Word& w = words[k - 1];
        wendle_fixture::put(rec, 1751 + 20 * k, w.listed, 20);
        char cell[8];
        std::snprintf(cell, sizeof cell, "%2d%2d", w.col, w.row);
        wendle_fixture::put(rec, 4741 + 4 * (k - 1), cell, 4);
    }
    return rec;
}

// A grid of `rows` x `cols` filler letters.
inline std::vector<std::string> blank(int rows, int cols, char filler = 'Z') {
    return std::vector<std::string>(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), filler));
}

using wendle_fixture::Cells;

template <class G>
class Game : public wendle_fixture::Harness<G> {
    using Harness = wendle_fixture::Harness<G>;

public:
    using Harness::bg, Harness::cellsWhere, Harness::dir, Harness::fg, Harness::form, Harness::move,
        Harness::platform, Harness::press, Harness::read, Harness::release, Harness::write;

    // code: the type code, also the hand-off; the target is code + "400001".
    Game(const std::string& code, const std::string& record, int saved = 0, int dmode = 8)
        : code_(code), target_(code + "400001") {
        write("xfer.yax", "0000042" + target_ + std::to_string(saved) + std::to_string(dmode) + "site      ");
        write(target_ + (saved == 1 ? ".cps" : ".puz"), record + wendle_fixture::infoBlock("0000042", 12, 12, 26));
        start();
    }

    // Starts (again) in the same folder, with a fresh hand-off.
    void start(int saved = -1) {
        if (saved >= 0) {
            std::string x = read("xfer.yax");
            x[15] = static_cast<char>('0' + saved);
            write("xfer.yax", x);
        }
        form = std::make_unique<G>(platform);
        form->setInstallFolder(dir);
        write("100.yax", code_);
        form->load();
    }

    const std::string& target() const { return target_; }
    bool at(int r, int c) const { return form->currow == r && form->curcol == c; }

    // Press on the first cell, move through the others, release on the last.
    void drag(const std::vector<std::pair<int, int>>& path) {
        press(path.front().first, path.front().second);
        for (auto [r, c] : path) move(r, c);
        release(path.back().first, path.back().second);
    }

    // Cells whose background is not navy, in text order.
    Cells lit() { return sorted(cellsWhere([this](int r, int c) { return bg(r, c) != wendle::kNavy; })); }
    // Cells whose letter is red, in text order.
    Cells red() { return sorted(cellsWhere([this](int r, int c) { return fg(r, c) == wendle::kRed; })); }
    // The selection path in use, as "r,c" texts.
    Cells path() {
        Cells out;
        for (std::size_t i = 1; i <= form->selletters.size() && i < form->pathrow.size(); ++i)
            out.push_back(std::to_string(form->pathrow[i]) + "," + std::to_string(form->pathcol[i]));
        return out;
    }

private:
    static Cells sorted(Cells c) {
        std::sort(c.begin(), c.end());
        return c;
    }
    std::string code_, target_;
};

}  // namespace variant_fixture

// The names every variant test uses.
namespace variant_fixture::names {
namespace key = plat::key;
using variant_fixture::Cells;
using variant_fixture::Word;
using wendle::kBlack, wendle::kBlue, wendle::kGray, wendle::kGreen, wendle::kNavy, wendle::kRed, wendle::kWhite;
}  // namespace variant_fixture::names
