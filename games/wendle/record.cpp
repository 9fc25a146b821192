// Reading the Wendle puzzle record.
#include <cmath>

#include "games/wendle/wendle.h"
#include "platform/text.h"

namespace wendle {

namespace {

bool isCapital(char ch) { return ch >= 'A' && ch <= 'Z'; }

// A start-cell pair as a whole number; anything that is no whole number in
// range reads as 0 (off the grid).
int pairValue(std::string_view s) {
    double v = plat::rounded(plat::val(s));
    return (v >= 0 && v <= 99) ? static_cast<int>(v) : 0;
}

}  // namespace

std::optional<Record> readRecord(std::string_view text) {
    Record r;
    std::array<std::string, kMaxCols + 1> column;

    // Grid columns: the first blank slot ends them.
    r.cols = kMaxCols;
    for (int c = 1; c <= kMaxCols; ++c) {
        std::string s = plat::trim(plat::mid(text, 59L * (c - 1) + 1, 59));
        if (s.empty()) {
            r.cols = c - 1;
            break;
        }
        // The grid has 36 rows; a longer column cannot be shown.
        if (s.size() > static_cast<std::size_t>(kMaxRows)) return std::nullopt;
        column[static_cast<std::size_t>(c)] = s;
    }
    if (r.cols == 0) return std::nullopt;
    r.rows = static_cast<int>(column[1].size());

    r.title = plat::trim(plat::mid(text, 1712, 59));

    // Words: the first blank slot ends them.
    r.words = kMaxWords;
    for (int k = 1; k <= kMaxWords; ++k) {
        std::string s = plat::trim(plat::mid(text, 1751L + 20L * k, 20));
        if (s.empty()) {
            r.words = k - 1;
            break;
        }
        auto i = static_cast<std::size_t>(k);
        r.listed[i] = s;
        for (char ch : s)
            if (isCapital(ch)) r.letters[i] += ch;
    }
    if (r.words == 0) return std::nullopt;

    // Answer columns, each exactly one character per row.
    std::array<std::string, kMaxCols + 1> answer;
    for (int c = 1; c <= r.cols; ++c) {
        std::string s = plat::mid(text, 2971L + 59L * (c - 1), 59);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        answer[static_cast<std::size_t>(c)] = plat::padRight(s, r.rows);
    }

    // Start cells: column, then row; each must lie in the grid.
    for (int k = 1; k <= r.words; ++k) {
        auto i = static_cast<std::size_t>(k);
        r.startcol[i] = pairValue(plat::mid(text, 4741L + 4L * (k - 1), 2));
        r.startrow[i] = pairValue(plat::mid(text, 4743L + 4L * (k - 1), 2));
        if (r.startrow[i] < 1 || r.startrow[i] > r.rows || r.startcol[i] < 1 || r.startcol[i] > r.cols)
            return std::nullopt;
    }

    // Rows from the columns; a column shorter than the grid ends its rows early.
    for (int row = 1; row <= r.rows; ++row) {
        auto ri = static_cast<std::size_t>(row);
        for (int c = 1; c <= r.cols; ++c) {
            const std::string& col = column[static_cast<std::size_t>(c)];
            if (static_cast<std::size_t>(row) <= col.size()) r.gridrow[ri] += col[ri - 1];
            char a = answer[static_cast<std::size_t>(c)][ri - 1];
            r.ansrow[ri] += isCapital(a) ? a : ' ';
        }
    }
    return r;
}

}  // namespace wendle
