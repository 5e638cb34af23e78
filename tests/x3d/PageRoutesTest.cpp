// Pages as authors write them: each HTML form that is not well-formed XML is
// read again as HTML, with the graph the reader builds and every console line
// exactly; where the x3d element may stand; and plain X3D files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GraphDescription.h"
#include "PageFiles.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"

namespace {

// A console line with its category, because the routes below mix errors, warnings and information
// and a text under the wrong category must fail.
struct Line {
  int category;
  std::wstring text;
};

// Lets EXPECT_EQ compare whole vectors of lines, so their number and order count as well.
bool operator==(const Line& a, const Line& b) { return a.category == b.category && a.text == b.text; }

// Shows a failed line as its category number and text. Each wide character is cut to one char,
// which is enough for the ASCII messages in the table.
std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << line.category << ':' << std::string(line.text.begin(), line.text.end());
}

// One page and everything reading it must lead to: the answer, the graph and the console lines.
struct RouteCase {
  const char* name;
  // The page is written under this name and read by it, and the line about reading as HTML repeats
  // it; one row has a space in it for that reason.
  const char* fileName;
  std::string page;
  // What ReadWorld() must return. It can be true after a load error, as long as an x3d element was
  // found in the end.
  bool answer;
  // The scene in the notation of DescribeGraph(), where "Scene[]" is a scene that got nothing.
  std::string graph;
  std::vector<Line> lines;
};

std::ostream& operator<<(std::ostream& out, const RouteCase& c) { return out << c.name; }

// Rows and columns count from 1. For "<!doctype html>" the strict loader stops at the lower-case
// d, the third character, hence row 1 and column 3. Changing a page's text in front of the fault
// means working out both numbers again.
Line LoadError(const std::wstring& message, int row, int column) {
  return {WEXO_CONSOLE_ERROR, L"Xml::XmlDocument::Load() " + message + L" at row " + std::to_wstring(row) +
                                  L" at column " + std::to_wstring(column) + L".\n"};
}

// Follows the LoadError line in each row where the strict reading failed and the second one took
// over. It is information, not an error, since the page may still be read in full.
Line ReadAsHtml(const std::wstring& fileName = L"page.htm") {
  return {WEXO_CONSOLE_INFORMATION, L"Xml::LoadPage() " + fileName + L" is not well-formed XML; read as HTML.\n"};
}

// The last line in each row whose answer is false, whether the page was read as XML or as HTML. It
// is defined above the table because the table copies it while the file's objects are initialized.
const Line kNoX3d{WEXO_CONSOLE_ERROR, L"X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n"};

Line Unexpected(const std::wstring& reader, const std::wstring& what, const std::wstring& name) {
  return {WEXO_CONSOLE_ERROR, L"X3D::Parser::" + reader + L"(): Unexpected " + what + L" '" + name + L"' found.\n"};
}

// The x3d element a page usually holds, with one cone.
const std::string kConeX3d = "<x3d width=\"400px\" height=\"300px\"><scene><shape><cone></cone></shape></scene></x3d>";

// The line breaks matter to the expected positions. The head's text starts on row 4, and with one
// line of it the body's text starts on row 7, where VoidElementsBrAndImg expects its error. With
// two head lines the closing head tag is on row 6, as in VoidElementsInHeadAndInput.
std::string Html5Page(const std::string& head, const std::string& body) {
  return "<!DOCTYPE html>\n<html>\n<head>\n" + head + "</head>\n<body>\n" + body + "</body>\n</html>\n";
}

// A page goes through the strict loader first, and a well-formed one gives no load line. On a
// fault the error is logged and the page is read again as HTML, so two lines come in that order.
// An unclosed br is only noticed at the next end tag, which is why the first row points at the
// closing p. The page declared as ISO-8859-1 is not read again: its error comes after the x3d
// element, so the cone is already there. The search takes the first x3d in document order, even
// one nested deeper than a later one, and ignores the head.
const RouteCase kRouteCases[] = {
    // Each HTML form the strict loader stops at, read again as HTML
    {"VoidElementsBrAndImg", "page.htm",
     Html5Page("<title>t</title>\n", "<p>One<br>two <img src=\"a.png\" alt=\"a\"></p>\n" + kConeX3d + "\n"), true,
     "Scene[Shape{-, Cone}]", {LoadError(L"Unexpected end tag.", 7, 40), ReadAsHtml()}},
    {"VoidElementsInHeadAndInput", "page.htm",
     Html5Page("<meta charset=\"utf-8\">\n<link rel=\"stylesheet\" href=\"x3dom.css\">\n",
               "<input type=\"button\" value=\"Go\">\n" + kConeX3d + "\n"),
     true, "Scene[Shape{-, Cone}]", {LoadError(L"Unexpected end tag.", 6, 1), ReadAsHtml()}},
    {"LowercaseDoctype", "page.htm", "<!doctype html>\n<html><body>" + kConeX3d + "</body></html>", true,
     "Scene[Shape{-, Cone}]", {LoadError(L"Invalid syntax.", 1, 3), ReadAsHtml()}},
    {"DoctypeWithoutName", "page.htm", "<!DOCTYPE>\n<html><body>" + kConeX3d + "</body></html>", true,
     "Scene[Shape{-, Cone}]", {LoadError(L"Invalid syntax.", 1, 10), ReadAsHtml()}},
    {"UnquotedAttributesAndLowercasedNames", "page.htm",
     "<html><body><x3d width=400px><scene><transform DEF=t scale=2,2,2 translation='1 0 0'>"
     "<shape><appearance><imageTexture url=wood.bmp repeatS=false></imageTexture></appearance><box></box>"
     "</shape></transform></scene></x3d></body></html>",
     true, "Scene[Transform(S 2 2 2, T 1 0 0)[Shape{Appearance{-, ImageTexture('wood.bmp', repeat 1 1)}, Box}]]",
     // The lowercased DEF is read as the transform's name, not reported.
     {LoadError(L"Invalid syntax.", 1, 24), ReadAsHtml()}},
    {"NamedReferences", "page.htm",
     "<html><body><p>&nbsp;&copy 2024 &mdash; views &c</p><x3d><scene><shape><appearance>"
     "<imageTexture url=\"a&amp;b&c.bmp\"></imageTexture></appearance><box></box></shape></scene></x3d></body></html>",
     true, "Scene[Shape{Appearance{-, ImageTexture('a&b&c.bmp', repeat 1 1)}, Box}]",
     {LoadError(L"Invalid syntax of reference.", 1, 22), ReadAsHtml()}},
    {"LessThanInScript", "page.htm",
     Html5Page("<script>if (1 < 2 && 3 > 2) { console.log('ok'); }</script>\n", kConeX3d), true,
     "Scene[Shape{-, Cone}]", {LoadError(L"Invalid syntax.", 4, 16), ReadAsHtml()}},
    {"StrayEndTag", "page.htm", "<html><body><p>text</p></div>" + kConeX3d + "</body></html>", true,
     "Scene[Shape{-, Cone}]", {LoadError(L"Unexpected end tag.", 1, 24), ReadAsHtml()}},
    {"HtmlPageWithoutX3d", "page.htm", "<!doctype html><html><body><p>Nothing<br>here.</p></body></html>", false,
     "Scene[]", {LoadError(L"Invalid syntax.", 1, 3), ReadAsHtml(), kNoX3d}},
    {"ImpliedHtmlAndBody", "page.htm", "<!doctype html><title>t</title>" + kConeX3d, true, "Scene[Shape{-, Cone}]",
     {LoadError(L"Invalid syntax.", 1, 3), ReadAsHtml()}},
    {"NameOfAnotherFileInTheLine", "my page.html", "<!doctype html><body>" + kConeX3d, true,
     "Scene[Shape{-, Cone}]", {LoadError(L"Invalid syntax.", 1, 3), ReadAsHtml(L"my page.html")}},

    // A page in another encoding is not read as HTML
    // Not read again, and what the strict loader read before its error stays.
    {"DeclaredLatin1IsNotReadAsHtmlAndKeepsWhatWasRead", "page.htm",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><html><body><br>" + kConeX3d + "</body></html>", true,
     "Scene[Shape{-, Cone}]",
     {LoadError(L"Unexpected end tag.", 1, 143),
      {WEXO_CONSOLE_WARNING, L"Xml::LoadPage() page.htm is not well-formed XML and its encoding is not UTF-8, "
                             L"the only one the HTML reading takes.\n"}}},

    // Where the x3d element stands (well-formed pages: no second reading)
    {"X3dInDiv", "page.htm", "<html><body><div class=\"view\">" + kConeX3d + "</div></body></html>", true,
     "Scene[Shape{-, Cone}]", {}},
    {"X3dInSection", "page.htm", "<html><body><section><h1>t</h1>" + kConeX3d + "</section></body></html>", true,
     "Scene[Shape{-, Cone}]", {}},
    {"X3dInNestedDivs", "page.htm",
     "<html><body><div><p>a</p></div><div><div><div id=\"v\">" + kConeX3d + "</div></div></div></body></html>", true,
     "Scene[Shape{-, Cone}]", {}},
    {"FirstX3dInDocumentOrderWins", "page.htm",
     "<html><body><div>" + kConeX3d + "</div><x3d><scene><shape><box></box></shape></scene></x3d></body></html>",
     true, "Scene[Shape{-, Cone}]", {}},
    {"X3dInHeadIsNotSeen", "page.htm", "<html><head>" + kConeX3d + "</head><body><div></div></body></html>", false,
     "Scene[]", {kNoX3d}},
    {"NoX3dAnywhere", "page.htm", "<html><body><div><div><p>none</p></div></div></body></html>", false, "Scene[]",
     {kNoX3d}},
    {"X3dInDivOfAnHtmlPage", "page.htm",
     "<!doctype html><html><body><div class=container><section>" + kConeX3d + "</section></div></body></html>", true,
     "Scene[Shape{-, Cone}]", {LoadError(L"Invalid syntax.", 1, 3), ReadAsHtml()}},

    // Plain X3D files
    {"PlainX3dFile", "box.x3d",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile=\"Interchange\" version=\"3.3\">\n"
     "<Scene><Shape><Box></Box></Shape></Scene>\n</X3D>\n",
     true, "Scene[Shape{-, Box}]", {}},
    {"PlainX3dFileWithHead", "box.x3d",
     "<X3D><head><meta name=\"title\" content=\"box\"/></head><Scene><Shape><Sphere></Sphere></Shape></Scene></X3D>",
     true, "Scene[Shape{-, Sphere}]", {Unexpected(L"ReadWorld", L"node", L"head")}},
    {"OtherRootIsNoX3dFile", "page.xml", "<svg><x3d><scene></scene></x3d></svg>", false, "Scene[]", {kNoX3d}},
};

class PageRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PageRoutes, GraphAndConsoleLinesAreExact) {
  const RouteCase& c = GetParam();
  TemporaryDirectory directory;
  directory.Write(c.fileName, c.page);
  const String modulePath(std::wstring(directory.Path().begin(), directory.Path().end()).c_str());
  const std::string fileName(c.fileName);
  // Stands before the scene is created, so that after the deletion below the count must be back to
  // exactly this value.
  const size_t before = CMemoryTracker_GetLiveCount();
  ConsoleCapture console;
  Scene* scene = VISTREL_NEW(Scene);
  // EXPECT lets the test go on after a wrong answer. Rows that expect false still need their graph
  // and lines checked, and the scene has to be deleted either way.
  EXPECT_EQ(X3D::Parser::ReadWorld(modulePath, std::wstring(fileName.begin(), fileName.end()).c_str(), scene),
            c.answer);
  // Has to run before the deletion, since it walks the nodes of the scene.
  EXPECT_EQ(DescribeGraph(*scene), c.graph);
  VISTREL_DELETE(scene);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before) << "objects left after the scene was deleted";

  // Copies the captured lines into the local type, for which the comparison and the printing above
  // are defined; only category and text are carried over.
  std::vector<Line> lines;
  for (const ConsoleLine& line : console.Lines()) lines.push_back({line.category, line.text});
  EXPECT_EQ(lines, c.lines);
}

// Each row becomes a test under its own name, for example
// Pages/PageRoutes.GraphAndConsoleLinesAreExact/X3dInDiv, so two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(Pages, PageRoutes, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

}  // namespace
