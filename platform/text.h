#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Reading a number from text: leading blanks are skipped, then an optional
// sign, digits and one decimal point are taken up to the first character that
// cannot continue the number. Text that does not begin with a number reads 0.
// Exponents and "&H" prefixes are not number syntax here ("14E12" reads 14).
double val(std::string_view s);

// The whole text as a number, or nothing (blanks around it allowed).
std::optional<double> parseNumber(std::string_view s);

// Nearest integer, halves to the even neighbour (6.5 -> 6, 7.5 -> 8).
double rounded(double v);

// Shortest decimal text of a number ("12", "-3", "10.8").
std::string numText(double v);

// 1-based substring, safe for any start and length (like the old Mid$).
std::string mid(std::string_view s, long start, long len = -1);
std::string left(std::string_view s, long n);
std::string right(std::string_view s, long n);
std::string space(long n);
// Pad with blanks on the right, or cut, to exactly n characters.
std::string padRight(std::string_view s, long n);
// Pad with blanks on the left, or cut, to exactly n characters.
std::string padLeft(std::string_view s, long n);
std::string trim(std::string_view s);
std::string upper(std::string_view s);
std::string lower(std::string_view s);

}  // namespace plat
