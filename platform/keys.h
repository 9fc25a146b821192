#pragma once

// The old platform's virtual key codes and shift states.
namespace plat::key {

constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
              Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int D0 = 48;        // digits 48..57
constexpr int A = 65;         // letters 65..90, with or without Shift
constexpr int Numpad0 = 96;   // keypad digits 96..105
constexpr int Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112;       // F1..F12 = 112..123
constexpr int F10 = 121;

// Shift state bits, added up.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

}  // namespace plat::key
