// Namespace declarations, their scope, and the reserved prefixes and names.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"

namespace {

using Xml::XmlError;

const std::string kXml = "http://www.w3.org/XML/1998/namespace";
// Attributes such as xmlns:p are reported with this namespace, but a plain xmlns with none, so the
// expected tags show it as xmlns{}.
const std::string kXmlns = "http://www.w3.org/2000/xmlns/";

// Tags as name{namespace} with each attribute as name{namespace}.
struct NamespaceOutcome {
  // Holds the tags read before an error; the tag that fails is not among them.
  std::vector<std::string> tags;
  Xml::XmlError errorCode = Xml::XmlError::None;
  uint64_t row = 0;
  uint64_t column = 0;
};

std::ostream& operator<<(std::ostream& out, const NamespaceOutcome& o) {
  for (const auto& tag : o.tags) out << tag << " ";
  return out << "error " << o.errorCode << " at " << o.row << "," << o.column;
}

NamespaceOutcome ParseNamespaces(const std::string& bytes) {
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  Xml::XmlPullParser parser(input);
  NamespaceOutcome outcome;
  // Read returns false at the end of the input as well as on an error, so the two are told apart
  // by GetError after the loop.
  while (parser.Read()) {
    Xml::NodeKind kind = parser.GetNodeKind();
    if (kind != Xml::NodeKindStartTag && kind != Xml::NodeKindEmptyElementTag && kind != Xml::NodeKindEndTag) continue;
    std::string tag = (kind == Xml::NodeKindEndTag ? "/" : "") + parser.GetName() + "{" + parser.GetNamespaceUri() + "}";
    for (uint64_t i = 0; i < parser.GetAttributesCount(); ++i) {
      const auto& attribute = parser.GetAttributeAt(i);
      tag += " " + attribute.name + "{" + attribute.namespaceUri + "}";
    }
    outcome.tags.push_back(tag);
  }
  outcome.errorCode = parser.GetError();
  // After a successful parse this is the position just past the last byte: the 25 characters of <a
  // xmlns:p="u"><p:b/></a> end at column 26.
  outcome.row = parser.GetRow();
  outcome.column = parser.GetColumn();
  return outcome;
}

struct NamespaceCase {
  const char* label;
  std::string input;
  std::vector<std::string> tags;
  Xml::XmlError errorCode;
  uint64_t row;
  uint64_t column;
};

std::ostream& operator<<(std::ostream& out, const NamespaceCase& c) { return out << c.label; }

class Namespaces : public ::testing::TestWithParam<NamespaceCase> {};

TEST_P(Namespaces, ResolveOrFailAtTheRightPlace) {
  const NamespaceCase& c = GetParam();
  NamespaceOutcome outcome = ParseNamespaces(c.input);
  // The whole outcome is added to a failure message, so a wrong tag list also shows the error and
  // where it was found.
  EXPECT_EQ(outcome.tags, c.tags) << outcome;
  EXPECT_EQ(outcome.errorCode, c.errorCode) << outcome;
  EXPECT_EQ(outcome.row, c.row) << outcome;
  EXPECT_EQ(outcome.column, c.column) << outcome;
}

// A declaration covers its own tag, including the element's prefix, and everything inside up to
// the end tag. In <r><a xmlns:p="u"></a><p:b/></r> the a ends at column 22, so p is unbound at the
// name in column 24. A default declaration reaches elements but not attributes without a prefix.
const NamespaceCase kScopeCases[] = {
    {"prefix applies to its own element, attributes and descendants",
     "<p:a xmlns:p=\"u\" p:x=\"1\"><b><p:c p:y=\"2\"/></b></p:a>",
     {"p:a{u} xmlns:p{" + kXmlns + "} p:x{u}", "b{}", "p:c{u} p:y{u}", "/b{}", "/p:a{u}"},
     XmlError::None, 1, 53},
    {"prefixed empty child inside the declaring element", "<a xmlns:p=\"u\"><p:b/></a>",
     {"a{} xmlns:p{" + kXmlns + "}", "p:b{u}", "/a{}"}, XmlError::None, 1, 26},
    {"prefixed element after the declaring element ended", "<r><a xmlns:p=\"u\"></a><p:b/></r>",
     {"r{}", "a{} xmlns:p{" + kXmlns + "}", "/a{}"}, XmlError::UnboundPrefix, 1, 24},
    {"declaration on an empty-element tag stays there", "<r><a xmlns:p=\"u\"/><p:b/></r>",
     {"r{}", "a{} xmlns:p{" + kXmlns + "}"}, XmlError::UnboundPrefix, 1, 21},
    {"inner declaration hides the outer one until its end",
     "<p:a xmlns:p=\"u\"><p:b xmlns:p=\"v\"><p:c/></p:b><p:d/></p:a>",
     {"p:a{u} xmlns:p{" + kXmlns + "}", "p:b{v} xmlns:p{" + kXmlns + "}", "p:c{v}", "/p:b{v}", "p:d{u}", "/p:a{u}"},
     XmlError::None, 1, 59},
    {"default namespace applies to elements, not attributes", "<a xmlns=\"u\" b=\"1\"><c/></a>",
     {"a{u} xmlns{} b{}", "c{u}", "/a{u}"}, XmlError::None, 1, 28},
    {"empty default declaration undoes the default", "<a xmlns=\"u\"><b xmlns=\"\"><c/></b><d/></a>",
     {"a{u} xmlns{}", "b{} xmlns{}", "c{}", "/b{}", "d{u}", "/a{u}"}, XmlError::None, 1, 42},
    {"xml prefix needs no declaration", "<a xml:lang=\"en\"><xml:b/></a>",
     {"a{} xml:lang{" + kXml + "}", "xml:b{" + kXml + "}", "/a{}"}, XmlError::None, 1, 30},
    {"xml prefix declared with its own name", "<a xmlns:xml=\"" + kXml + "\"/>", {"a{} xmlns:xml{" + kXmlns + "}"},
     XmlError::None, 1, 54},
    {"same local name under different namespaces",
     "<a xmlns:p=\"u\" xmlns:q=\"v\" p:x=\"1\" q:x=\"2\"/>",
     {"a{} xmlns:p{" + kXmlns + "} xmlns:q{" + kXmlns + "} p:x{u} q:x{v}"}, XmlError::None, 1, 45},
    {"prefixed and unprefixed attribute with the same local name", "<a xmlns:p=\"u\" x=\"1\" p:x=\"2\"/>",
     {"a{} xmlns:p{" + kXmlns + "} x{} p:x{u}"}, XmlError::None, 1, 31},
};
// No name generator is passed, because the labels contain blanks and commas that test names can't
// hold; tests are numbered and the label is printed through operator<<.
INSTANTIATE_TEST_SUITE_P(Scope, Namespaces, ::testing::ValuesIn(kScopeCases));

// Within one tag, declarations are checked first, then attribute prefixes, then the element's
// prefix. So <a q:b="1" xmlns:p=""/> reports the declaration at column 12 and not q:b at 4, and
// <p:a q:b="1"/> reports column 6 and not 2. An error in an attribute is placed at the start of
// its name, one in an element's prefix just after the <.
const NamespaceCase kErrorCases[] = {
    {"undeclared element prefix", "<p:a/>", {}, XmlError::UnboundPrefix, 1, 2},
    {"undeclared element prefix after line ends", "<r>\n  <p:a/></r>", {"r{}"}, XmlError::UnboundPrefix, 2, 4},
    {"element named with the xmlns prefix", "<xmlns:a/>", {}, XmlError::UnboundPrefix, 1, 2},
    {"undeclared attribute prefix", "<a b=\"1\" p:c=\"2\"/>", {}, XmlError::UnboundPrefix, 1, 10},
    {"declaring the xmlns prefix", "<a xmlns:xmlns=\"u\"/>", {}, XmlError::ReservedXmlnsPrefix, 1, 4},
    {"declaring xml with another name", "<a xmlns:xml=\"u\"/>", {}, XmlError::ReservedXmlPrefix, 1, 4},
    {"binding a prefix to the XML name", "<a xmlns:p=\"" + kXml + "\"/>", {},
     XmlError::PrefixBoundToReservedNamespace, 1, 4},
    {"binding a prefix to the XMLNS name", "<a xmlns:p=\"" + kXmlns + "\"/>", {},
     XmlError::PrefixBoundToReservedNamespace, 1, 4},
    {"empty prefixed declaration", "<a b=\"1\" xmlns:p=\"\"/>", {}, XmlError::EmptyPrefixedNamespace, 1, 10},
    {"default declaration of the XML name", "<a xmlns=\"" + kXml + "\"/>", {},
     XmlError::ReservedDefaultNamespace, 1, 4},
    {"default declaration of the XMLNS name", "<a xmlns=\"" + kXmlns + "\"/>", {},
     XmlError::ReservedDefaultNamespace, 1, 4},
    {"same expanded name through two prefixes",
     "<a xmlns:p=\"u\" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>", {}, XmlError::DuplicateAttribute, 1, 36},
    {"first failing declaration decides", "<a xmlns:p=\"\" xmlns:xmlns=\"u\"/>", {},
     XmlError::EmptyPrefixedNamespace, 1, 4},
    {"declarations are checked before attribute prefixes", "<a q:b=\"1\" xmlns:p=\"\"/>", {},
     XmlError::EmptyPrefixedNamespace, 1, 12},
    {"attribute prefixes are checked before the element prefix", "<p:a q:b=\"1\"/>", {}, XmlError::UnboundPrefix, 1, 6},
};
INSTANTIATE_TEST_SUITE_P(Errors, Namespaces, ::testing::ValuesIn(kErrorCases));

TEST(NamespaceMessages, NameTheXmlNamespaceForError26) {
  std::string input = "<a xmlns:xml=\"u\"/>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  EXPECT_FALSE(parser.Read());
  // Checked before the text, so that a different error stops the test here instead of showing up
  // as a puzzling message mismatch.
  ASSERT_EQ(parser.GetError(), XmlError::ReservedXmlPrefix);
  EXPECT_STREQ(parser.GetErrorMessage(),
               "Prefix 'xml' is reserved for use by XML and has a fixed namespace URI "
               "http://www.w3.org/XML/1998/namespace.");
}

// Many attributes take the hashed duplicate checks; they must report the
// same attribute the pairwise comparison would.
TEST(ManyAttributes, DuplicateExpandedNameIsTheSecondOfTheEarliestPair) {
  // Both prefixes are bound to u, so p:a50 and q:a50 have the same expanded name although they are
  // written differently.
  std::string input = "<a xmlns:p=\"u\" xmlns:q=\"u\"";
  for (int i = 0; i < 100; ++i) input += " p:a" + std::to_string(i) + "=\"\"";
  // p:a50 pairs first (its partner is written last); p:a70 pairs earlier in
  // the text but with a later first member.
  input += " q:a70=\"\" q:a50=\"\"/>";
  NamespaceOutcome outcome = ParseNamespaces(input);
  ASSERT_EQ(outcome.errorCode, XmlError::DuplicateAttribute) << outcome;
  // The input is one line, so the zero-based offset plus 1 is the column. q:a70 stands earlier in
  // the text, yet q:a50 is expected because its partner p:a50 comes before p:a70.
  size_t expected = input.find("q:a50") + 1;
  EXPECT_EQ(outcome.row, 1u);
  EXPECT_EQ(outcome.column, expected);
}

TEST(ManyAttributes, DuplicateNameIsReportedAtTheLaterAttribute) {
  std::string input = "<a";
  for (int i = 0; i < 100; ++i) input += " a" + std::to_string(i) + "=\"\"";
  input += " a42=\"\"/>";
  NamespaceOutcome outcome = ParseNamespaces(input);
  ASSERT_EQ(outcome.errorCode, XmlError::DuplicateAttribute) << outcome;
  // a42 occurs twice, and rfind picks the one added at the end; find would give the first, which
  // is not the one reported.
  EXPECT_EQ(outcome.column, input.rfind("a42") + 1);
}

TEST(ManyAttributes, DistinctNamesAreAccepted) {
  std::string input = "<a xmlns:p=\"u\" xmlns:q=\"v\"";
  // Each local name occurs once under u and once under v, so a check that looked at local names
  // alone would report duplicates here.
  for (int i = 0; i < 100; ++i) input += " p:a" + std::to_string(i) + "=\"\" q:a" + std::to_string(i) + "=\"\"";
  input += "/>";
  NamespaceOutcome outcome = ParseNamespaces(input);
  EXPECT_EQ(outcome.errorCode, XmlError::None) << outcome;
  EXPECT_EQ(outcome.tags.size(), 1u);
}

}  // namespace

namespace {

// Past a handful of declarations in scope, prefixes are looked up through an
// index; it must answer what the scan from the innermost declaration would.
TEST(ManyDeclarations, InnermostDeclarationWinsAndScopesUnwind) {
  std::string input;
  const int depth = 40;
  for (int i = 0; i < depth; ++i) {
    // Every level binds p anew and adds a prefix of its own, so p has 40 declarations in scope at
    // the innermost element while q0 to q39 have one each.
    input += "<e xmlns:p=\"u" + std::to_string(i) + "\" xmlns:q" + std::to_string(i) + "=\"v" + std::to_string(i) + "\">";
  }
  input += "<p:x q0:a=\"\" q39:b=\"\"/>";
  // Closes levels 39 down to 10, which leaves 0 to 9 open; p must then fall back to u9.
  for (int i = depth - 1; i >= 10; --i) input += "</e>";
  input += "<p:y/>";
  for (int i = 9; i >= 0; --i) input += "</e>";
  NamespaceOutcome outcome = ParseNamespaces(input);
  ASSERT_EQ(outcome.errorCode, XmlError::None) << outcome;
  // 40 start tags, p:x, 30 end tags, p:y and 10 end tags make 82.
  ASSERT_EQ(outcome.tags.size(), 2u * depth + 2);
  EXPECT_EQ(outcome.tags[depth], "p:x{u39} q0:a{v0} q39:b{v39}");
  // After 40 start tags, p:x and 30 end tags, p:y is at index 71.
  EXPECT_EQ(outcome.tags[depth + 1 + (depth - 10)], "p:y{u9}");
}

TEST(ManyDeclarations, PrefixOutOfScopeAfterItsElementEnded) {
  std::string input = "<r>";
  for (int i = 0; i < 40; ++i) input += "<e xmlns:p" + std::to_string(i) + "=\"u\">";
  // The declaration on an empty-element tag has to leave scope with that tag, before the 40 end
  // tags take the others away.
  input += "<e xmlns:z=\"z\"/>";
  for (int i = 0; i < 40; ++i) input += "</e>";
  input += "<p0:late/></r>";
  NamespaceOutcome outcome = ParseNamespaces(input);
  EXPECT_EQ(outcome.errorCode, XmlError::UnboundPrefix) << outcome;
  // One is added to make the offset one-based and another to step over the <, as the error is
  // placed at the name.
  EXPECT_EQ(outcome.column, input.find("<p0:late") + 2);
}

TEST(ManyDeclarations, HundredThousandDeclarationsOnOneTagStayLinear) {
  std::string input = "<a";
  const int count = 100000;
  for (int i = 0; i < count; ++i) input += " xmlns:p" + std::to_string(i) + "=\"u" + std::to_string(i) + "\"";
  // Every attribute uses p0, the first declaration, which a scan from the innermost one would
  // reach last.
  for (int i = 0; i < count; ++i) input += " p0:a" + std::to_string(i) + "=\"\"";
  input += "/>";
  NamespaceOutcome outcome = ParseNamespaces(input);
  // Prints the error code alone, since the outcome holds a single tag that is megabytes long. No
  // time is measured: comparing 200000 attributes in pairs would take about 20 billion steps, so a
  // quadratic check would show as a test that hardly ends.
  EXPECT_EQ(outcome.errorCode, XmlError::None) << outcome.errorCode;
  EXPECT_EQ(outcome.tags.size(), 1u);
}

}  // namespace
