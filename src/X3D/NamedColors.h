// The named colours (the CSS colour keywords in mixed case), in alphabetical
// order without regard to case, each component the 8-bit value / 255.
#pragma once

struct NamedColor {
  const wchar_t* name;
  float red;
  float green;
  float blue;
};

constexpr int NamedColorCount = 147;

// A constant table: usable from any static initialiser, never released.
extern const NamedColor NamedColors[NamedColorCount];

// The index of the first entry whose whole name begins text (case-sensitive),
// or -1 (also for a null text). "GrayLight" finds "Gray"; "Aquamarine" finds
// "Aqua", which comes first. Test for -1 before indexing NamedColors.
int FindNamedColor(const wchar_t* text);
