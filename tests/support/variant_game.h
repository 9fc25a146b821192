#pragma once
// Plays a word-grid variant (Orbwendle, Arcwendle) through the form model: an
// installation folder in a temporary directory, the game on a fake platform,
// keys and mouse sent to the form in twips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "games/wendle/wendle.h"
#include "tests/support/fake_platform.h"
#include "tests/support/wendle_record.h"

namespace variant_fixture {

namespace stdfs = std::filesystem;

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

using Cells = std::vector<std::string>;

template <class G>
class Game {
public:
    // code: the type code, also the hand-off; the target is code + "400001".
    Game(const std::string& code, const std::string& record, int saved = 0, int dmode = 8)
        : code_(code), target_(code + "400001") {
        dir = make();
        write("xfer.yax", "0000042" + target_ + std::to_string(saved) + std::to_string(dmode) + "site      ");
        write(target_ + (saved == 1 ? ".cps" : ".puz"), record + wendle_fixture::infoBlock("0000042", 12, 12, 26));
        start();
    }
    ~Game() {
        std::error_code ec;
        stdfs::remove_all(dir, ec);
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

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream f(dir + "/" + name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    bool has(const std::string& name) const { return stdfs::exists(dir + "/" + name); }
    const std::string& target() const { return target_; }

    G& g() { return *form; }
    void key(int code, int shift = 0) { form->keyDown(code, shift); }
    void keys(std::initializer_list<int> codes) {
        for (int c : codes) key(c);
    }
    plat::Label& cell(int r, int c) { return form->cell(r, c); }
    plat::Colour bg(int r, int c) { return cell(r, c).BackColor; }
    plat::Colour fg(int r, int c) { return cell(r, c).ForeColor; }
    plat::Colour word(int k) { return form->W(k).ForeColor; }
    bool at(int r, int c) const { return form->currow == r && form->curcol == c; }

    // Pointer positions: the middle of a cell, or a point (dx, dy) twips inside it.
    float x(int r, int c, float dx = -1) { return cell(r, c).Left + (dx < 0 ? cell(r, c).Width / 2 : dx); }
    float y(int r, int c, float dy = -1) { return cell(r, c).Top + (dy < 0 ? cell(r, c).Height / 2 : dy); }
    void press(int r, int c, int button = 1) { form->mouseDown(x(r, c), y(r, c), button, 0); }
    void move(int r, int c, float dx = -1, float dy = -1) { form->mouseMove(x(r, c, dx), y(r, c, dy), 1, 0); }
    void release(int r, int c, int button = 1) { form->mouseUp(x(r, c), y(r, c), button, 0); }
    // Press on the first cell, move through the others, release on the last.
    void drag(const std::vector<std::pair<int, int>>& path) {
        press(path.front().first, path.front().second);
        for (auto [r, c] : path) move(r, c);
        release(path.back().first, path.back().second);
    }
    void cursorTo(int r, int c) {
        press(r, c, 2);
        release(r, c, 2);
    }
    void clickWord(int k) {
        auto& w = form->W(k);
        form->mouseDown(w.Left + 10, w.Top + 10, 1, 0);
        form->mouseUp(w.Left + 10, w.Top + 10, 1, 0);
    }

    // Cells whose background is not navy, as "r,c" texts in text order.
    Cells lit() {
        Cells out;
        for (int r = 1; r <= form->nrows; ++r)
            for (int c = 1; c <= form->ncols; ++c)
                if (bg(r, c) != wendle::kNavy) out.push_back(std::to_string(r) + "," + std::to_string(c));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Cells whose letter is red, in text order.
    Cells red() {
        Cells out;
        for (int r = 1; r <= form->nrows; ++r)
            for (int c = 1; c <= form->ncols; ++c)
                if (fg(r, c) == wendle::kRed) out.push_back(std::to_string(r) + "," + std::to_string(c));
        std::sort(out.begin(), out.end());
        return out;
    }
    // The selection path in use, as "r,c" texts.
    Cells path() {
        Cells out;
        for (std::size_t i = 1; i <= form->selletters.size() && i < form->pathrow.size(); ++i)
            out.push_back(std::to_string(form->pathrow[i]) + "," + std::to_string(form->pathcol[i]));
        return out;
    }
    bool left() const { return form->ended() && platform.started.size() == 1; }

    FakePlatform platform;
    std::string dir;
    std::unique_ptr<G> form;

private:
    static std::string make() {
        std::string t = (stdfs::temp_directory_path() / "variant-XXXXXX").string();
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        return t;
    }
    std::string code_, target_;
};

}  // namespace variant_fixture
