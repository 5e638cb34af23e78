// Pages for the writer's tests: the test data's pages, pages generated in
// each encoding the loader reads, and the scene read from a page's bytes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "X3D/X3DNodeSimple.h"
#include "XML/Encoding/EncodingNames.h"

struct PageCase {
  std::string name;   // names the case in failure messages
  std::string bytes;  // the page as stored
};

// The start page, the reader's and the loader's fixtures, and the generated
// pages below in every encoding.
std::vector<PageCase> AllTestPages();

// A page with scripts, styles, comments, references, a DEF name, single and
// double quotes, an empty-element tag, a transform without scale and a
// character of the encoding's own (sample), encoded in encoding (with a
// byte-order mark for UTF-16 and UTF-32, with a declaration naming it);
// crlf: line ends as CR LF.
std::string GeneratedPage(Xml::Encoding::EncodingId encoding, wchar_t sample, bool crlf);

// The scene read from bytes as the viewer reads a page, its values taken as the page's.
struct ReadPage {
  std::unique_ptr<Scene, void (*)(Scene*)> scene{nullptr, nullptr};
  bool read = false;
  std::vector<std::wstring> console;  // the reader's and the loader's lines
};
ReadPage ReadFromBytes(const std::string& bytes);

// The scene as vistrel-inspect prints it.
std::string TreeText(X3DNode& root);

// The first node of type T in tree order; null when none.
X3DNode* FirstNodeOfType(X3DNode& root, const char* typeName);
