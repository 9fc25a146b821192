/*
 * Names the 24-bit colour constants the controls use, stored with blue in the high byte and red in
 * the low one, so vbRed is 0x0000FF and vbBlue is 0xFF0000.
 */
#pragma once
#include <cstdint>

namespace plat {

// 24-bit &HBBGGRR colours.
using Colour = std::int32_t;

constexpr Colour vbBlack = 0x000000;
constexpr Colour vbWhite = 0xFFFFFF;
constexpr Colour vbRed = 0x0000FF;
constexpr Colour vbGreen = 0x00FF00;
constexpr Colour vbBlue = 0xFF0000;
constexpr Colour vbYellow = 0x00FFFF;
constexpr Colour vbCyan = 0xFFFF00;
constexpr Colour vbMagenta = 0xFF00FF;
constexpr Colour vbNavy = 0x800000;
constexpr Colour vbMaroon = 0x000080;
constexpr Colour vbGray = 0xC0C0C0;
constexpr Colour vbDarkGray = 0x808080;
constexpr Colour vbOlive = 0x00C0C0;  // &HC0C0, the panels' back colour

}  // namespace plat
