// The HTML route of the document model: the tree gumbo's reading gives (names,
// attributes, code points), which pages count as UTF-8, and LoadPage's choice
// between the strict loader and the HTML reading.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "XML/HtmlDocumentBuilder.h"
#include "XML/HtmlPage.h"
#include "XML/XmlDocument.h"

namespace {

// Building a std::wstring from a null pointer is undefined, so a String without a buffer becomes
// empty text here.
std::wstring Text(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

// name(attribute=value …)[children …], the whole tree on one line.
std::wstring Describe(const Xml::XmlNode& node) {
  // A document has no name of its own, so its description starts directly with the bracket of its
  // children, as in [html[head body]].
  std::wstring out = Text(node.GetName());
  const Xml::XmlAttributeList& attributes = node.GetAttributes();
  if (attributes.GetCount() > 0) {
    out += L"(";
    for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
      if (i > 0) out += L" ";
      // Values are written without quotes, so a blank may belong to a value: a=1,2,3 b=4 5 c=6
      // describes three attributes, the second with the value "4 5".
      out += Text(attributes.GetAt(i)->GetName()) + L"=" + Text(attributes.GetAt(i)->GetValue());
    }
    out += L")";
  }
  const Xml::XmlNodeList& children = node.GetChildren();
  if (children.GetCount() > 0) {
    out += L"[";
    for (uint32_t i = 0; i < children.GetCount(); ++i) out += (i > 0 ? L" " : L"") + Describe(*children.GetAt(i));
    out += L"]";
  }
  return out;
}

std::wstring ReadHtml(const std::string& bytes) {
  Xml::XmlDocument document;
  Xml::BuildFromHtml(bytes.data(), bytes.size(), document);
  return Describe(document);
}

struct TreeCase {
  const char* name;
  std::string html;
  std::wstring tree;
};

std::ostream& operator<<(std::ostream& out, const TreeCase& c) { return out << c.name; }

// The parser supplies html, head and body where the input leaves them out, even for empty input.
// Names are lowercased but values are not, hence width=400PX. In an attribute &notanentity; stays
// as written, because HTML does not take &not there when a letter follows. The literal with \xFF
// is split because the b after it is a hex digit and would join the escape.
const TreeCase kTreeCases[] = {
    {"ImpliedElementsAndVoidElements", "<!doctype html><p>a<br>b<img src=x.png><input type=text></p>",
     L"[html[head body[p[br img(src=x.png) input(type=text)]]]]"},
    {"DoctypeInAnyCase", "<!DocType HTML><title>t</title>", L"[html[head[title] body]]"},
    {"NamesAreLowercased", "<BODY><X3D Width=400PX><Scene><Shape></Shape></Scene></X3D></BODY>",
     L"[html[head body[x3d(width=400PX)[scene[shape]]]]]"},
    {"UnquotedAndSingleQuotedValues", "<x3d a=1,2,3 b='4 5' c=\"6\" d></x3d>",
     L"[html[head body[x3d(a=1,2,3 b=4 5 c=6 d=)]]]"},
    {"NamedAndNumericReferencesInValues", "<p title=\"&copy;&nbsp;&#x263A;&#9731;&amp;&notanentity;\"></p>",
     L"[html[head body[p(title=\u00A9\u00A0\u263A\u2603&&notanentity;)]]]"},
    {"NamesAndValuesAreCodePoints", "<p data-\xC3\xA9t\xC3\xA9=\"\xE6\x97\xA5\xF0\x9F\x98\x80\"></p>",
     L"[html[head body[p(data-\u00E9t\u00E9=\u65E5\U0001F600)]]]"},
    {"BrokenBytesBecomeReplacementCharacters", "<p title=\"a\xFF" "b\"></p>", L"[html[head body[p(title=a\uFFFDb)]]]"},
    {"ScriptTextIsNoMarkup", "<script>if (a < b) { x = '<div>'; }</script><div></div>",
     L"[html[head[script] body[div]]]"},
    {"StrayEndTagsAreDropped", "<body></div><p>x</span></p></body></html></body><i></i>",
     L"[html[head body[p i]]]"},
    {"UnclosedElementsEndWithTheirParent", "<div><section><x3d><scene></div><p></p>",
     L"[html[head body[div[section[x3d[scene]]] p]]]"},
    {"TextAndCommentsLeaveNothing", "<!-- c --><p>text &amp; more<!-- d --></p>", L"[html[head body[p]]]"},
    {"TemplateContentIsNotInTheTree", "<template><x3d></x3d></template><div></div>",
     L"[html[head body[div]]]"},
    {"EmptyInput", "", L"[html[head body]]"},
};

class HtmlTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(HtmlTrees, TreeIsAsABrowserReadsIt) { EXPECT_EQ(ReadHtml(GetParam().html), GetParam().tree); }

INSTANTIATE_TEST_SUITE_P(Html, HtmlTrees, ::testing::ValuesIn(kTreeCases),
                         [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

TEST(HtmlTree, DeepNestingIsBuiltAndFreedWithoutRecursion) {
  std::string html;
  for (int i = 0; i < 20000; ++i) html += "<x>";
  Xml::XmlDocument document;
  Xml::BuildFromHtml(html.data(), html.size(), document);
  // html is the document's first child, and its children are head at 0 and body at 1.
  const Xml::XmlNode* node = document.GetChildren().GetAt(0)->GetChildren().GetAt(1);  // body
  int depth = 0;
  // Walks down in a loop because Describe recurses once per level. The first step goes from body
  // to the outermost x and the other 19999 from one x to the next, ending at the childless
  // innermost one. Freeing has no check of its own: a stack overflow there would crash the test
  // when the document goes out of scope.
  while (node->GetChildren().GetCount() == 1) {
    node = node->GetChildren().GetAt(0);
    ++depth;
  }
  EXPECT_EQ(depth, 20000);
}

struct EncodingCase {
  const char* name;
  std::string start;
  bool utf8;
};

std::ostream& operator<<(std::ostream& out, const EncodingCase& c) { return out << c.name; }

// Cases with zero bytes give their length, as a plain literal would end at the first zero. A page
// without a declared encoding counts as UTF-8, while a declared name other than UTF-8, known or
// not, rules it out. The word encoding after the closing ?> has no effect, nor has a meta charset.
const EncodingCase kEncodingCases[] = {
    {"NoDeclaration", "<html><body>", true},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF<html>", true},
    {"DeclaredUtf8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><html>", true},
    {"DeclaredUtf8InLowercaseSingleQuotes", "<?xml version='1.0' encoding = 'utf-8' ?><html>", true},
    {"DeclarationWithoutEncoding", "<?xml version=\"1.0\"?><html>", true},
    {"Utf8MarkAndDeclaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>", true},
    {"DeclaredLatin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><html>", false},
    {"DeclaredWindows1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", false},
    {"DeclaredUnknownName", "<?xml version=\"1.0\" encoding=\"x-klingon\"?>", false},
    {"Utf16BigEndianMark", std::string("\xFE\xFF\0<", 4), false},
    {"Utf16LittleEndianMark", std::string("\xFF\xFE<\0", 4), false},
    {"Utf32BigEndianMark", std::string("\0\0\xFE\xFF", 4), false},
    {"EncodingWordOutsideTheDeclaration", "<?xml version=\"1.0\"?><p title='encoding=\"latin1\"'>", true},
    {"MetaCharsetIsNotRead", "<meta charset=\"iso-8859-1\"><p>", true},
};

class PageEncodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PageEncodings, OnlyUtf8PagesTakeTheHtmlRoute) { EXPECT_EQ(Xml::IsUtf8Page(GetParam().start), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(Html, PageEncodings, ::testing::ValuesIn(kEncodingCases),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

class LoadPageRoutes : public ::testing::Test {
protected:
  std::string Write(const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when the returned path is opened.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Removing fails without harm in a test that wrote no file.
  ~LoadPageRoutes() override { std::remove(path.c_str()); }
  // The running test's name is part of the path, which keeps tests running side by side apart; it
  // also shows up in a console line expected below.
  std::string path = ::testing::TempDir() + "vistrel-load-page-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".htm";
};

TEST_F(LoadPageRoutes, WellFormedPageGivesTheStrictTreeAndNoLine) {
  // Chosen so that the two readings differ: HTML would add a head, put br inside box and turn the
  // stray </br> into a second br. The described tree therefore tells which route was taken.
  const std::string page = "<html><body><x3d><scene><box/><br></br></scene></x3d></body></html>";
  Xml::XmlDocument strict;
  strict.Load(Write(page).c_str());
  // Starts after the strict load, so the count at the end covers LoadPage alone.
  ConsoleCapture console;
  Xml::XmlDocument document;
  Xml::LoadPage(path.c_str(), document);
  EXPECT_EQ(Describe(document), Describe(strict));
  EXPECT_EQ(Describe(document), L"[html[body[x3d[scene[box br]]]]]");
  EXPECT_EQ(console.Count(), 0u);
}

TEST_F(LoadPageRoutes, BrokenPageKeepsNothingOfTheStrictTree) {
  ConsoleCapture console;
  Xml::XmlDocument document;
  // The br is still open when </x3d> comes, which is where strict reading fails: the tags before
  // it fill columns 1 to 41. By then html, body and div have been read, and a leftover of them
  // would show as a second html in the tree.
  Xml::LoadPage(Write("<html><body><div><x3d><br><scene></scene></x3d></body></html>").c_str(), document);
  EXPECT_EQ(Describe(document), L"[html[head body[div[x3d[br scene]]]]]");
  // The second line gives the file name without its folder, and that name contains the test's
  // name, so renaming the test means changing this text.
  const std::vector<std::wstring> expected{
      L"Xml::XmlDocument::Load() Unexpected end tag. at row 1 at column 42.\n",
      L"Xml::LoadPage() vistrel-load-page-BrokenPageKeepsNothingOfTheStrictTree.htm is not well-formed XML; read "
      L"as HTML.\n"};
  EXPECT_EQ(console.Texts(), expected);
  EXPECT_EQ(console.Count(WEXO_CONSOLE_INFORMATION), 1u);
}

TEST_F(LoadPageRoutes, MissingFileIsNotReadAgain) {
  ConsoleCapture console;
  Xml::XmlDocument document;
  Xml::LoadPage((path + ".missing").c_str(), document);
  // HTML reading of empty input would still give html, head and body, so a childless document
  // shows that route was not taken.
  EXPECT_EQ(document.GetChildren().GetCount(), 0u);
  EXPECT_FALSE(console.Contains(L"read as HTML"));
}

TEST(ReadAsHtml, RefusedPageSaysWhyAndStaysEmpty) {
  ConsoleCapture console;
  Xml::XmlDocument document;
  // The length is given because the UTF-16 text contains zero bytes. The page comes in as bytes
  // and the path serves the message, which leaves out the folder.
  EXPECT_FALSE(Xml::ReadAsHtml(std::string("\xFF\xFE<\0h\0", 6), "dir/wide.htm", document));
  EXPECT_EQ(document.GetChildren().GetCount(), 0u);
  EXPECT_EQ(console.Texts(WEXO_CONSOLE_WARNING),
            std::vector<std::wstring>{L"Xml::LoadPage() wide.htm is not well-formed XML and its encoding is not "
                                      L"UTF-8, the only one the HTML reading takes.\n"});
}

}  // namespace
