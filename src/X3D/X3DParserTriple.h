// Reading the three numbers of a vector or colour attribute of a page.
#pragma once

#include "Wexo_Wrapper/String.h"

namespace X3D {

struct ParsedTriple {
  float first = 0.0f;  // a piece that is not a number reads as 0
  float second = 0.0f;
  float third = 0.0f;
};

// Splits text at spaces and commas (empty pieces dropped). True only for
// exactly three pieces; anything else means the attribute has no effect.
bool ReadTriple(const String& text, ParsedTriple& triple);

// A colour as pages write it: three numbers as ReadTriple reads them, or one
// piece that is a colour name (any case) or #rgb / #rrggbb (each component
// byte / 255; #rgb doubles each digit). False for anything else, and then
// color is left as it was.
bool ReadColor(const String& text, ParsedTriple& color);

}  // namespace X3D
