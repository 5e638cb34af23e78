/*
 * Scans a page with the pull parser for empty-element tags whose names belong to the scene
 * structure, and prints a hint for each. The scan works on the file rather than on the scene,
 * because the dropped elements leave no trace there. Finding and printing are separate, so the
 * caller chooses when the notes appear.
 */
#include "EmptyElementNotes.h"

#include "XML/XmlPullParser.h"

namespace Inspect {

namespace {

const char* const kStructureElements[] = {"html",     "body",         "x3d", "scene", "transform",
                                          "shape",    "appearance",   "material", "imageTexture",
                                          "box",      "cone",         "cylinder", "sphere"};

// Changes only A to Z, whatever the locale; the bytes of multi-byte UTF-8 characters pass through
// untouched.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lowers both sides, so the table may keep mixed case such as "imageTexture".
bool EqualsNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

bool IsStructureElementName(const std::string& name) {
  for (const char* element : kStructureElements) {
    if (EqualsNoCase(name, element)) return true;
  }
  return false;
}

std::vector<EmptyElement> FindEmptyStructureElements(const std::string& path) {
  std::vector<EmptyElement> found;
  Xml::XmlPullParser parser(path.c_str());
  // A parse error ends the loop like the end of the file, and the elements found before it are
  // still returned.
  while (parser.Read()) {
    if (parser.GetNodeKind() == Xml::NodeKindEmptyElementTag && IsStructureElementName(parser.GetName())) {
      found.push_back({parser.GetName(), parser.GetRow(), parser.GetColumn()});
    }
  }
  return found;
}

void PrintEmptyElementNotes(std::ostream& out, const std::vector<EmptyElement>& elements) {
  for (const EmptyElement& element : elements) {
    out << "note: row " << element.row << ", column " << element.column << ": <" << element.name
        << "/> is an empty-element tag, which the viewer ignores; write <" << element.name << "></"
        << element.name << "> instead.\n";
  }
}

}  // namespace Inspect
