#pragma once
// Plays Wendle or a word-grid variant through the form model: an installation
// folder in a temporary directory, the game on a fake platform, keys and mouse
// sent to the form in twips. A test's Game derives from Harness and says how
// the folder is laid out and the game started.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "games/wendle/wendle.h"
#include "tests/support/fake_platform.h"

namespace wendle_fixture {

// Cells as "r,c" texts.
using Cells = std::vector<std::string>;

template <class G>
class Harness {
public:
    Harness() : dir(make()) {}
    ~Harness() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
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
    bool has(const std::string& name) const { return std::filesystem::exists(dir + "/" + name); }

    G& g() { return *form; }
    void key(int code, int shift = 0) { form->keyDown(code, shift); }
    void keys(std::initializer_list<int> codes) {
        for (int c : codes) key(c);
    }
    plat::Label& cell(int r, int c) { return form->cell(r, c); }
    plat::Colour bg(int r, int c) { return cell(r, c).BackColor; }
    plat::Colour fg(int r, int c) { return cell(r, c).ForeColor; }
    plat::Colour word(int k) { return form->W(k).ForeColor; }

    // Pointer positions: the middle of a cell, or a point (dx, dy) twips inside it.
    float x(int r, int c, float dx = -1) { return cell(r, c).Left + (dx < 0 ? cell(r, c).Width / 2 : dx); }
    float y(int r, int c, float dy = -1) { return cell(r, c).Top + (dy < 0 ? cell(r, c).Height / 2 : dy); }
    void press(int r, int c, int button = 1) { form->mouseDown(x(r, c), y(r, c), button, 0); }
    void move(int r, int c, float dx = -1, float dy = -1) { form->mouseMove(x(r, c, dx), y(r, c, dy), 1, 0); }
    void release(int r, int c, int button = 1) { form->mouseUp(x(r, c), y(r, c), button, 0); }
    // Puts the cursor on (r, c) with a right click.
    void cursorTo(int r, int c) {
        press(r, c, 2);
        release(r, c, 2);
    }
    void clickWord(int k) {
        auto& w = form->W(k);
        form->mouseDown(w.Left + 10, w.Top + 10, 1, 0);
        form->mouseUp(w.Left + 10, w.Top + 10, 1, 0);
    }

    // The grid's cells for which test(r, c) holds, row by row.
    template <class Test>
    Cells cellsWhere(Test test) {
        Cells out;
        for (int r = 1; r <= form->nrows; ++r)
            for (int c = 1; c <= form->ncols; ++c)
                if (test(r, c)) out.push_back(std::to_string(r) + "," + std::to_string(c));
        return out;
    }
    bool left() const { return form->ended() && platform.started.size() == 1; }

    FakePlatform platform;
    std::string dir;
    std::unique_ptr<G> form;

private:
    static std::string make() {
        std::string t = (std::filesystem::temp_directory_path() / "wendle-XXXXXX").string();
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        return t;
    }
};

}  // namespace wendle_fixture
