/*
 * Supplies string and number helpers in the manner of old Basic built-ins: positions count from 1,
 * zero or negative lengths give empty text, and out-of-range arguments are clamped rather than
 * thrown. val and parseNumber share one scanner of an optional sign, digits and a single point;
 * val stops at the first character that does not fit, while parseNumber demands the whole text
 * apart from blanks.
 */
#include "platform/text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace plat {

namespace {

// Length of the number at the start of s (after blanks), and its value.
std::size_t scanNumber(std::string_view s, std::size_t pos, double& value) {
    std::size_t i = pos;
    bool negative = false;
    // One sign is taken, directly before the digits; a blank after it ends the number, so "- 5"
    // reads as no number.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string digits;
    bool point = false;
    std::size_t start = i;
    while (i < s.size()) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
        ++i;
    }
    bool anyDigit = false;
    for (char c : digits) anyDigit |= (c >= '0' && c <= '9');
    // A lone sign or point is no number: the length 0 makes val give 0 and parseNumber nothing.
    if (!anyDigit) {
        value = 0;
        return 0;
    }
    (void)start;
    // digits holds only digits and at most one point, so strtod reads all of it: "3." gives 3 and
    // ".5" gives 0.5.
    value = std::strtod(digits.c_str(), nullptr);
    if (negative) value = -value;
    return i - pos;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

double val(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    double v = 0;
    // val("12abc") is 12 and val("abc") is 0; no exponent is read, so val("1e3") is 1.
    scanNumber(s, i, v);
    return v;
}

std::optional<double> parseNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    double v = 0;
    std::size_t n = scanNumber(s, i, v);
    if (n == 0) return std::nullopt;
    i += n;
    while (i < s.size() && blank(s[i])) ++i;
    // Trailing blanks are allowed, anything else fails: " 7 " parses, "7x" does not.
    if (i != s.size()) return std::nullopt;
    return v;
}

// nearbyint follows the current rounding mode, by default to even: 2.5 gives 2 and 3.5 gives 4.
double rounded(double v) { return std::nearbyint(v); }

std::string numText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        std::string r = buf;
        // %.0f prints negative zero as "-0", which is shown as "0".
        return r == "-0" ? "0" : r;
    }
    // Shortest text that reads back as the same single or double.
    char buf[64];
    // Precision rises from 7 until the text reads back as v or as the same float, so a float 0.1
    // widened to double still prints as "0.1".
    for (int precision = 7; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v || static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v)) break;
    }
    return buf;
}

std::string mid(std::string_view s, long start, long len) {
    // Starts below 1 count as 1 and a negative len takes the rest: mid("hello", 2, 3) is "ell".
    if (start < 1) start = 1;
    auto from = static_cast<std::size_t>(start - 1);
    if (from >= s.size() || len == 0) return {};
    std::size_t n = len < 0 ? std::string_view::npos : static_cast<std::size_t>(len);
    return std::string(s.substr(from, n));
}

std::string left(std::string_view s, long n) {
    if (n <= 0) return {};
    // substr clamps the count, so asking for more than the length returns the whole text.
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string right(std::string_view s, long n) {
    if (n <= 0) return {};
    auto k = static_cast<std::size_t>(n);
    if (k >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - k));
}

std::string space(long n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string padRight(std::string_view s, long n) {
    if (n <= 0) return {};
    // Cuts to n or pads with blanks: padRight("ab", 4) is "ab  ".
    std::string r(s.substr(0, static_cast<std::size_t>(n)));
    r.resize(static_cast<std::size_t>(n), ' ');
    return r;
}

std::string padLeft(std::string_view s, long n) {
    if (n <= 0) return {};
    auto k = static_cast<std::size_t>(n);
    // Longer text keeps its first n characters, not its last.
    if (s.size() >= k) return std::string(s.substr(0, k));
    return std::string(k - s.size(), ' ') + std::string(s);
}

std::string trim(std::string_view s) {
    // Only spaces are trimmed, not tabs.
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return std::string(s.substr(a, b - a));
}

std::string upper(std::string_view s) {
    std::string r(s);
    // Each byte goes through unsigned char so bytes above 127 are valid toupper arguments.
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace plat
