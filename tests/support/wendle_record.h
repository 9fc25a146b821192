#pragma once
// Builds Wendle puzzle records for tests: a grid given row by row, words with
// their start cells, and the answer grid worked out from where the words run.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace wendle_fixture {

struct Word {
    std::string listed;  // as the list shows it
    int row = 0, col = 0;
    // Direction it runs, as a step: (0, 1) rightward and so on. Only used to
    // mark the answer grid; the game finds the direction itself.
    int dr = 0, dc = 1;
};

struct Puzzle {
    std::vector<std::string> rows;  // grid rows, row 1 first, all as wide as the grid
    std::vector<Word> words;
    std::string title = "Test Puzzle";
};

inline void put(std::string& rec, std::size_t pos, const std::string& text, std::size_t width) {
    std::string t = text.substr(0, width);
    t.resize(width, ' ');
    rec.replace(pos - 1, width, t);
}

inline std::string letters(const std::string& listed) {
    std::string s;
    for (char ch : listed)
        if (ch >= 'A' && ch <= 'Z') s += ch;
    return s;
}

// The 4980 characters of puzzle text.
inline std::string record(const Puzzle& p) {
    std::string rec(4980, ' ');
    const std::size_t rows = p.rows.size(), cols = rows ? p.rows[0].size() : 0;
    std::vector<std::string> answer(rows, std::string(cols, ' '));
    for (const Word& w : p.words) {
        const std::string l = letters(w.listed);
        for (std::size_t k = 0; k < l.size(); ++k) {
            long r = w.row - 1 + static_cast<long>(k) * w.dr, c = w.col - 1 + static_cast<long>(k) * w.dc;
            if (r < 0 || c < 0 || r >= static_cast<long>(rows) || c >= static_cast<long>(cols))
                throw std::logic_error("fixture word runs off the grid: " + w.listed);
            answer[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = l[k];
        }
    }
    for (std::size_t c = 0; c < cols; ++c) {
        std::string col, ans;
        for (std::size_t r = 0; r < rows; ++r) {
            col += p.rows[r][c];
            ans += answer[r][c];
        }
        put(rec, 59 * c + 1, col, 59);
        put(rec, 2971 + 59 * c, ans, 59);
    }
    put(rec, 1712, p.title, 59);
    for (std::size_t k = 1; k <= p.words.size(); ++k) {
        const Word& w = p.words[k - 1];
        put(rec, 1751 + 20 * k, w.listed, 20);
        char cell[8];
        std::snprintf(cell, sizeof cell, "%2d%2d", w.col, w.row);
        put(rec, 4741 + 4 * (k - 1), cell, 4);
    }
    return rec;
}

// The 16-character info block of a customer number and a date.
inline std::string infoBlock(const std::string& cust, int day, int month, int year) {
    std::string x(16, '1');
    const int pos[7] = {5, 7, 8, 10, 11, 13, 15};
    for (std::size_t i = 0; i < 7 && i < cust.size(); ++i) x[static_cast<std::size_t>(pos[i] - 1)] = cust[i];
    auto two = [](int v) {
        char b[4];
        std::snprintf(b, sizeof b, "%02d", v % 100);
        return std::string(b);
    };
    std::string d = two(day), m = two(month), y = two(year);
    x[2] = d[0], x[8] = d[1];
    x[3] = m[0], x[11] = m[1];
    x[5] = y[0], x[13] = y[1];
    return x;
}

}  // namespace wendle_fixture
