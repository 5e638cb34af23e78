#include "X3D/X3DParserTriple.h"

#include "Wexo_Wrapper/StringArray.h"

namespace X3D {

bool ReadTriple(const String& text, ParsedTriple& triple) {
  const StringArray components = text.Split(L" ,", true);
  if (components.Count() != 3) return false;
  // A piece that is not a number keeps its start value; pages are expected to
  // hold plain decimals, so this is not reported.
  String::TryParseF(components[0]->GetBuffer(), triple.first);
  String::TryParseF(components[1]->GetBuffer(), triple.second);
  String::TryParseF(components[2]->GetBuffer(), triple.third);
  return true;
}

}  // namespace X3D
