// Markup constructs, their errors and the positions the errors are reported at.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"

namespace {

using Xml::XmlError;

using XmlTest::Parse;
using XmlTest::ParseCase;

// Runs tables of small documents through the pull parser and compares the nodes handed out, the
// error and the stopping position. One fixture carries two test bodies and each table is
// instantiated on it, so a row runs twice: once with text kept and once with text dropped. Rows
// are written for the parser that keeps text; the second body derives its expected nodes from
// them. A change to a row therefore changes both tests. The tables are split by construct, from
// whole documents down to the XML declaration.
class PullParserSyntax : public ::testing::TestWithParam<ParseCase> {};

// After a clean end the position is one past the last character, so <a/> ends at 1,5. After an
// error it is the place of the fault: <a></a><b></b> hands out Start(a) and End(a), then stops at
// 1,8, where the second root begins.
TEST_P(PullParserSyntax, HandsOutNodesThenStopsWithTheErrorAndPosition) {
  const ParseCase& c = GetParam();
  XmlTest::Outcome outcome = Parse(c.input);
  // The checks don't abort the test, and each prints the whole outcome, so a single failure also
  // shows the other fields.
  EXPECT_EQ(outcome.nodes, c.nodes) << outcome;
  EXPECT_EQ(outcome.errorCode, c.errorCode) << outcome;
  EXPECT_EQ(outcome.row, c.row) << outcome;
  EXPECT_EQ(outcome.column, c.column) << outcome;
}

// A parser that keeps no text hands out the same nodes, errors and positions,
// its text, whitespace and comment nodes empty.
TEST_P(PullParserSyntax, WithoutTextTheSameNodesErrorsAndPositions) {
  const ParseCase& c = GetParam();
  std::vector<std::string> expected;
  for (const std::string& node : c.nodes) {
    // rfind with start position 0 can match only at the front, which makes it a prefix test.
    // CData, PI and Doctype nodes are not in the list: their values are expected in full even when
    // text is dropped.
    const bool text = node.rfind("Text(", 0) == 0 || node.rfind("WS(", 0) == 0 || node.rfind("Comment(", 0) == 0;
    // The first parenthesis is the one that follows the kind, so parentheses inside the text don't
    // matter. "Text(a<b)" becomes "Text()", and "Start(a b=x)" passes through unchanged, attribute
    // values included.
    expected.push_back(text ? node.substr(0, node.find('(')) + "()" : node);
  }
  // The node bound is Parse's own default, spelled out only because keepText comes after it.
  XmlTest::Outcome outcome = Parse(c.input, 100000, false);
  EXPECT_EQ(outcome.nodes, expected) << outcome;
  // Dropped text must still be checked: <a>]]></a> fails at 1,4 here just as it does when text is
  // kept.
  EXPECT_EQ(outcome.errorCode, c.errorCode) << outcome;
  EXPECT_EQ(outcome.row, c.row) << outcome;
  EXPECT_EQ(outcome.column, c.column) << outcome;
}

// UnclosedTag is reported at the start tag left open, not at the end of input: in the unclosed
// inner element row that is <b> at 2,2, and the text x is not handed out. UnclosedToken points to
// the start of the token that was cut off, as 1,4 for the comment. A reference cut off by the end
// of input counts as an unclosed tag. Whitespace is handed out before a misplaced declaration, but
// not when stray text follows it after the root or when the input holds nothing else.
const ParseCase kDocumentLevelCases[] = {
    {"empty input", "", {}, XmlError::NoElement, 1, 1},
    {"only a UTF-8 byte-order mark", "\xEF\xBB\xBF", {}, XmlError::NoElement, 1, 1},
    {"only whitespace", "  ", {}, XmlError::NoElement, 1, 3},
    {"text before the root", "x", {}, XmlError::InvalidSyntax, 1, 1},
    {"space before the XML declaration", " <?xml version=\"1.0\"?><a/>", {"WS( )"},
     XmlError::MisplacedXmlDeclaration, 1, 2},
    {"single element", "<a/>", {"Empty(a)"}, XmlError::None, 1, 5},
    {"whitespace after the root", "<a/>\n", {"Empty(a)", "WS(\\n)"}, XmlError::None, 2, 1},
    {"second root element", "<a></a><b></b>", {"Start(a)", "End(a)"}, XmlError::ElementOutsideRoot, 1, 8},
    {"second empty root element", "<a/><b/>", {"Empty(a)"}, XmlError::ElementOutsideRoot, 1, 5},
    {"text after the root", "<a/>x", {"Empty(a)"}, XmlError::InvalidSyntax, 1, 5},
    {"whitespace then text after the root", "<a/> x", {"Empty(a)"}, XmlError::InvalidSyntax, 1, 6},
    {"comment after the root", "<a/><!--c-->", {"Empty(a)", "Comment(c)"}, XmlError::None, 1, 13},
    {"processing instruction after the root", "<a/><?p x?>", {"Empty(a)", "PI(p|x)"}, XmlError::None, 1, 12},
    {"unclosed root", "<a>", {"Start(a)"}, XmlError::UnclosedTag, 1, 1},
    {"unclosed inner element", "<a>\n <b>x", {"Start(a)", "WS(\\n )", "Start(b)"}, XmlError::UnclosedTag, 2, 2},
    {"end tag first", "</a>", {}, XmlError::UnexpectedEndTag, 1, 1},
    {"end of input inside a comment", "<a><!-- x", {"Start(a)"}, XmlError::UnclosedToken, 1, 4},
    {"end of input inside a tag name", "<ab", {}, XmlError::UnclosedToken, 1, 1},
    {"end of input inside an attribute value", "<a b=\"x", {}, XmlError::UnclosedToken, 1, 1},
    {"end of input after an entity name", "<a>&foo", {"Start(a)"}, XmlError::UnclosedTag, 1, 1},
    {"end of input inside a character reference", "<a>&#6", {"Start(a)"}, XmlError::UnclosedTag, 1, 1},
};
// The first argument must be unique among the instantiations of this fixture. It forms test names
// such as DocumentLevel/PullParserSyntax.<test>/3, where the number is the row's index from zero,
// so a row inserted higher up renumbers the ones below it.
INSTANTIATE_TEST_SUITE_P(DocumentLevel, PullParserSyntax, ::testing::ValuesIn(kDocumentLevelCases));

// A bad name is reported at its first character, not at the character that spoils it: <a:b:c and
// <a"/> both give 1,2. Once whitespace has ended the name, the error is InvalidSyntax at the
// offending character. So <a></a/> is InvalidTagName at 1,6, while <a></a x> is InvalidSyntax at
// 1,8. A mismatched end tag is reported at its less-than sign, and no element is closed
// implicitly: br in the HTML row stays open, so </html> fails at 1,11.
const ParseCase kTagCases[] = {
    {"mismatched end tag", "<a>x</b>", {"Start(a)", "Text(x)"}, XmlError::UnexpectedEndTag, 1, 5},
    {"end tag that only starts like the open one", "<a></ab>", {"Start(a)"}, XmlError::UnexpectedEndTag, 1, 4},
    {"void element left open", "<html><br></html>", {"Start(html)", "Start(br)"}, XmlError::UnexpectedEndTag, 1, 11},
    {"line end then mismatched end tag", "<a>\r\n</b>", {"Start(a)", "WS(\\n)"}, XmlError::UnexpectedEndTag, 2, 1},
    {"whitespace before the end of a start tag", "<a ></a >", {"Start(a)", "End(a)"}, XmlError::None, 1, 10},
    {"whitespace before an empty-element end", "<a />", {"Empty(a)"}, XmlError::None, 1, 6},
    {"slash then space", "<a/ >", {}, XmlError::InvalidSyntax, 1, 4},
    {"space after the less-than sign", "< a/>", {}, XmlError::InvalidSyntax, 1, 2},
    {"name starting with a digit", "<1a/>", {}, XmlError::InvalidTagName, 1, 2},
    {"name starting with a colon", "<:a/>", {}, XmlError::InvalidTagName, 1, 2},
    {"two colons in a tag name", "<a:b:c xmlns:a='u'/>", {}, XmlError::InvalidTagName, 1, 2},
    {"colon ending a tag name", "<a:/>", {}, XmlError::InvalidTagName, 1, 2},
    {"bad character after a tag name", "<a\"/>", {}, XmlError::InvalidTagName, 1, 2},
    {"name character after whitespace in a tag", "<a -/>", {}, XmlError::InvalidAttributeName, 1, 4},
    {"junk after an end tag name", "<a></a x>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 8},
    {"slash after an end tag name", "<a></a/>", {"Start(a)"}, XmlError::InvalidTagName, 1, 6},
    {"colon starting an end tag name", "<a></:a>", {"Start(a)"}, XmlError::InvalidTagName, 1, 6},
    {"digit starting an end tag name", "<a></1>", {"Start(a)"}, XmlError::InvalidTagName, 1, 6},
    {"space starting an end tag name", "<a></ a>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 6},
    {"nested elements", "<a><b/><c></c></a>", {"Start(a)", "Empty(b)", "Start(c)", "End(c)", "End(a)"},
     XmlError::None, 1, 19},
    {"non-ASCII names", "<\xC3\xA9l\xC3\xA9ment/>", {"Empty(\xC3\xA9l\xC3\xA9ment)"}, XmlError::None, 1, 11},
};
INSTANTIATE_TEST_SUITE_P(Tags, PullParserSyntax, ::testing::ValuesIn(kTagCases));

// A fault anywhere in a tag means the tag is not handed out. <a b> breaks off inside the name and
// is InvalidAttributeName at 1,4; in <a b > the space ends the name, so the missing equals sign is
// InvalidSyntax at 1,6. Literal tabs and line ends in a value become one space each, with carriage
// return line feed counting as one, but &#10; keeps its line feed. An unknown entity stays in the
// value as written, since no node can split an attribute. A duplicate is reported at the later
// name, 1,16 in the row with three attributes.
const ParseCase kAttributeCases[] = {
    {"attribute without a value", "<a b></a>", {}, XmlError::InvalidAttributeName, 1, 4},
    {"attribute without a value before the end", "<a b ></a>", {}, XmlError::InvalidSyntax, 1, 6},
    {"unquoted value", "<a b=1></a>", {}, XmlError::InvalidSyntax, 1, 6},
    {"spaces around the equals sign", "<a b = 'x'/>", {"Empty(a b=x)"}, XmlError::None, 1, 13},
    {"single quotes around a double quote", "<a b='x\"y'/>", {"Empty(a b=x\"y)"}, XmlError::None, 1, 13},
    {"tab and line feed become spaces", "<a b=\"x\ty\nz\"/>", {"Empty(a b=x y z)"}, XmlError::None, 2, 5},
    {"carriage return line feed becomes one space", "<a b=\"x\r\ny\"/>", {"Empty(a b=x y)"}, XmlError::None, 2, 5},
    {"unknown entity kept as written", "<a b=\"1&foo;2\"/>", {"Empty(a b=1&foo;2)"}, XmlError::None, 1, 17},
    {"predefined entities replaced", "<a b=\"&lt;&amp;&quot;\"/>", {"Empty(a b=<&\")"}, XmlError::None, 1, 25},
    {"character reference to a line feed kept", "<a b=\"&#10;\"/>", {"Empty(a b=\\n)"}, XmlError::None, 1, 15},
    {"less-than sign in a value", "<a b=\"<\"/>", {}, XmlError::InvalidSyntax, 1, 7},
    {"lone ampersand in a value", "<a b=\"&\"/>", {}, XmlError::InvalidReference, 1, 7},
    {"ampersand before a colon in a value", "<a b=\"&:x;\"/>", {}, XmlError::InvalidReference, 1, 7},
    {"bad character in an entity name in a value", "<a b=\"&a b;\"/>", {}, XmlError::InvalidReference, 1, 7},
    {"bad character reference in a value", "<a b=\"&#x;\"/>", {}, XmlError::InvalidReference, 1, 7},
    {"two colons in an attribute name", "<a b:c:d=\"1\"/>", {}, XmlError::InvalidAttributeName, 1, 4},
    {"colon ending an attribute name", "<a b:=\"1\"/>", {}, XmlError::InvalidAttributeName, 1, 4},
    {"duplicate attribute", "<a b=\"1\" b=\"2\"/>", {}, XmlError::DuplicateAttribute, 1, 10},
    {"duplicate after another attribute", "<a b=\"1\" c=\"2\" b=\"3\"/>", {}, XmlError::DuplicateAttribute, 1, 16},
    {"names differing in case are two attributes", "<a b=\"1\" B=\"2\"/>", {"Empty(a b=1 B=2)"}, XmlError::None, 1, 17},
    {"no space between attributes", "<a b=\"1\"c=\"2\"/>", {}, XmlError::InvalidSyntax, 1, 9},
    {"colon starting an attribute name", "<a b=\"1\" :c=\"2\"/>", {}, XmlError::InvalidAttributeName, 1, 10},
    {"name character starting an attribute name", "<a b=\"1\" -/>", {}, XmlError::InvalidAttributeName, 1, 10},
    {"slash then junk after an attribute", "<a b=\"1\"/x>", {}, XmlError::InvalidSyntax, 1, 10},
    {"empty value", "<a b=\"\"></a>", {"Start(a b=)", "End(a)"}, XmlError::None, 1, 13},
};
INSTANTIATE_TEST_SUITE_P(Attributes, PullParserSyntax, ::testing::ValuesIn(kAttributeCases));

// Predefined entities and character references join the text around them, while an unknown entity
// becomes a node and splits it. A fault drops the text gathered before it: <a>xy]]]></a> hands out
// only Start(a) and stops at 1,7, because the first bracket is text and the forbidden ]]> begins
// at the second. Reference errors point to the ampersand. InvalidReference is bad syntax,
// InvalidCharacterReference a well-formed number that is refused; syntax wins, so eight digits
// followed by x give the former. Leading zeros don't count towards the eight digits, so
// &#0000000065; is A.
const ParseCase kTextCases[] = {
    {"entity reference between text", "<a>x&foo;y</a>", {"Start(a)", "Text(x)", "Entity(foo)", "Text(y)", "End(a)"},
     XmlError::None,
     1, 15},
    {"entity reference without text before it", "<a>&foo;</a>", {"Start(a)", "Entity(foo)", "End(a)"},
     XmlError::None, 1, 13},
    {"two entity references in a row", "<a>&x;&y;</a>", {"Start(a)", "Entity(x)", "Entity(y)", "End(a)"},
     XmlError::None, 1, 14},
    {"predefined entities in text", "<a>a&lt;b&amp;c&gt;&apos;&quot;</a>", {"Start(a)", "Text(a<b&c>'\")", "End(a)"},
     XmlError::None, 1, 36},
    {"greater-than sign in text", "<a>x>y</a>", {"Start(a)", "Text(x>y)", "End(a)"}, XmlError::None, 1, 11},
    {"cdata end in text", "<a>]]></a>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 4},
    {"cdata end after text", "<a>xy]]]></a>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 7},
    {"brackets without the end", "<a>]]x]></a>", {"Start(a)", "Text(]]x]>)", "End(a)"}, XmlError::None, 1, 13},
    {"whitespace between elements",
     "<a>\n <b/>\n</a>",
     {"Start(a)", "WS(\\n )", "Empty(b)", "WS(\\n)", "End(a)"},
     XmlError::None, 3, 5},
    {"whitespace then text", "<a> x </a>", {"Start(a)", "Text( x )", "End(a)"}, XmlError::None, 1, 11},
    {"reference to whitespace is whitespace", "<a>&#32;&#x9;</a>", {"Start(a)", "WS( \\t)", "End(a)"},
     XmlError::None, 1, 18},
    {"character references", "<a>&#65;&#x42;&#x00043;</a>", {"Start(a)", "Text(ABC)", "End(a)"}, XmlError::None, 1, 28},
    {"reference to U+0000", "<a>&#0;</a>", {"Start(a)"}, XmlError::InvalidCharacterReference, 1, 4},
    {"reference past U+10FFFF", "<a>&#x110000;</a>", {"Start(a)"}, XmlError::InvalidCharacterReference, 1, 4},
    {"reference to a surrogate", "<a>&#xD800;</a>", {"Start(a)"}, XmlError::InvalidCharacterReference, 1, 4},
    {"eight significant digits", "<a>&#12345678;</a>", {"Start(a)"}, XmlError::InvalidCharacterReference, 1, 4},
    {"eight digits then junk", "<a>&#12345678x;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"leading zeros are not significant", "<a>&#0000000065;</a>", {"Start(a)", "Text(A)", "End(a)"},
     XmlError::None, 1, 21},
    {"reference without digits", "<a>&#;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"hexadecimal reference without digits", "<a>&#x;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"bad hexadecimal digit", "<a>&#xZ;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"upper-case x", "<a>&#X41;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"hexadecimal digit in a decimal reference", "<a>&#1A;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"lone ampersand", "<a>& </a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"colon after an ampersand", "<a>&:x;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"colon in an entity name", "<a>&a:b;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 4},
    {"space in an entity name", "<a>x&a b;</a>", {"Start(a)"}, XmlError::InvalidReference, 1, 5},
};
// Without text the parser must still tell whitespace from text, references included:
// <a>&#32;&#x9;</a> expects WS(), and <a>&#65;&#x42;&#x00043;</a> expects Text().
INSTANTIATE_TEST_SUITE_P(Text, PullParserSyntax, ::testing::ValuesIn(kTextCases));

const ParseCase kMarkupCases[] = {
    {"comment", "<a><!-- c --></a>", {"Start(a)", "Comment( c )", "End(a)"}, XmlError::None, 1, 18},
    {"empty comment", "<a><!----></a>", {"Start(a)", "Comment()", "End(a)"}, XmlError::None, 1, 15},
    {"single hyphens in a comment", "<a><!--a-b-c--></a>", {"Start(a)", "Comment(a-b-c)", "End(a)"},
     XmlError::None, 1, 20},
    {"double hyphen inside a comment", "<a><!-- a -- b --></a>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 11},
    {"three hyphens closing a comment", "<a><!--a---></a>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 9},
    {"comment opened with one hyphen", "<!-x--><a/>", {}, XmlError::InvalidSyntax, 1, 4},
    {"comment before the root", "<!--c--><a/>", {"Comment(c)", "Empty(a)"}, XmlError::None, 1, 13},
    {"comment over lines", "<a><!-- x\r\n y\n--></a>", {"Start(a)", "Comment( x\\n y\\n)", "End(a)"}, XmlError::None, 3,
     8},
    {"comment with other characters", "<a><!--\xC3\xA9-\xE2\x82\xAC--></a>", {"Start(a)", "Comment(\xC3\xA9-\xE2\x82\xAC)", "End(a)"},
     XmlError::None, 1, 18},
    {"control character in a comment", "<a><!-- \x01 --></a>", {"Start(a)"}, XmlError::InvalidByteSequence, 1, 9},
    {"cdata section", "<a><![CDATA[<&>]]></a>", {"Start(a)", "CData(<&>)", "End(a)"}, XmlError::None, 1, 23},
    {"brackets inside cdata", "<a><![CDATA[x]]y]]]></a>", {"Start(a)", "CData(x]]y])", "End(a)"},
     XmlError::None, 1, 25},
    {"one bracket before the cdata end", "<a><![CDATA[]>]]></a>", {"Start(a)", "CData(]>)", "End(a)"},
     XmlError::None, 1, 22},
    {"cdata outside the root", "<![CDATA[x]]><a/>", {}, XmlError::CDataOutsideRoot, 1, 1},
    {"cdata keyword misspelt", "<a><![CDATA x]]></a>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 12},
    {"end of input inside cdata", "<a><![CDATA[x]]", {"Start(a)"}, XmlError::UnclosedToken, 1, 4},
    {"document type", "<!DOCTYPE html><html></html>", {"Doctype(html|)", "Start(html)", "End(html)"},
     XmlError::None, 1, 29},
    {"document type with a space before the end", "<!DOCTYPE html ><html/>", {"Doctype(html|)", "Empty(html)"},
     XmlError::None,
     1, 24},
    {"document type with an external id", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", {"Doctype(a|SYSTEM \"a.dtd\")", "Empty(a)"},
     XmlError::None, 1, 32},
    {"document type with an internal subset",
     "<!DOCTYPE a [<!ENTITY e 'x'>] ><a/>",
     {"Doctype(a|[<!ENTITY e 'x'>] )", "Empty(a)"},
     XmlError::None, 1, 36},
    {"internal subset right after the name", "<!DOCTYPE a[<!x>]]><a/>", {"Doctype(a|[<!x>]])", "Empty(a)"},
     XmlError::None, 1, 24},
    {"bracket followed by more subset", "<!DOCTYPE a [x] y]><a/>", {"Doctype(a|[x] y])", "Empty(a)"},
     XmlError::None, 1, 24},
    {"document type in lower case", "<!doctype html><html/>", {}, XmlError::InvalidSyntax, 1, 3},
    {"document type without a space", "<!DOCTYPEhtml><html/>", {}, XmlError::InvalidSyntax, 1, 10},
    {"document type with a bad name start", "<!DOCTYPE 1a><a/>", {}, XmlError::InvalidSyntax, 1, 11},
    {"document type with two colons", "<!DOCTYPE a:b:c><a/>", {}, XmlError::InvalidSyntax, 1, 14},
    {"junk right after the document type name", "<!DOCTYPE a\"><a/>", {}, XmlError::InvalidSyntax, 1, 12},
    {"document type after the root", "<a/><!DOCTYPE a>", {"Empty(a)"}, XmlError::MisplacedDocumentType, 1, 5},
    {"second document type", "<!DOCTYPE a><!DOCTYPE a><a/>", {"Doctype(a|)"}, XmlError::SecondDocumentType, 1, 13},
    {"processing instruction", "<?p some text?><a/>", {"PI(p|some text)", "Empty(a)"}, XmlError::None, 1, 20},
    {"processing instruction without text", "<?x?><a/>", {"PI(x|)", "Empty(a)"}, XmlError::None, 1, 10},
    {"question marks in instruction text", "<?a x?y?" "?><a/>", {"PI(a|x?y?)", "Empty(a)"}, XmlError::None, 1, 15},
    {"target starting like xml", "<?xm?><a/>", {"PI(xm|)", "Empty(a)"}, XmlError::None, 1, 11},
    {"target xml-stylesheet", "<?xml-stylesheet href=\"a\"?><a/>", {"PI(xml-stylesheet|href=\"a\")", "Empty(a)"},
     XmlError::None, 1, 32},
    {"upper-case XML target", "<?XML version=\"1.0\"?><a/>", {}, XmlError::InvalidSyntax, 1, 6},
    {"xml target without declaration", "<?xml?><a/>", {}, XmlError::InvalidSyntax, 1, 6},
    {"xml target with a colon", "<?xml:a?><a/>", {}, XmlError::InvalidSyntax, 1, 6},
    {"colon in a target", "<?a:b?><a/>", {}, XmlError::InvalidSyntax, 1, 4},
    {"target starting with a digit", "<?1?><a/>", {}, XmlError::InvalidSyntax, 1, 3},
    {"question mark without greater-than", "<?a?x><a/>", {}, XmlError::InvalidSyntax, 1, 5},
    {"bad character after the less-than sign", "<a><#/></a>", {"Start(a)"}, XmlError::InvalidSyntax, 1, 5},
};
INSTANTIATE_TEST_SUITE_P(Markup, PullParserSyntax, ::testing::ValuesIn(kMarkupCases));

// The parts have a fixed order: version, then encoding, then standalone, with whitespace between
// them. Syntax errors point to the first character that doesn't fit: 1,16 is the 2 of "2.0", and
// 1,37 is an encoding that comes after standalone. An encoding name that is well formed but not
// known is reported where the encoding part starts, at 1,21, while 8bit breaks the name syntax and
// fails at its digit, 1,31. Minor versions may have several digits, as in 1.10. A declaration
// after a comment or a line end is misplaced, and those earlier nodes are still handed out.
const ParseCase kDeclarationCases[] = {
    {"full declaration",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>",
     {"Decl(xml version=1.0 encoding=UTF-8 standalone=yes)", "Empty(a)"},
     XmlError::None, 1, 60},
    {"version only with single quotes", "<?xml version='1.0'?><a/>", {"Decl(xml version=1.0)", "Empty(a)"},
     XmlError::None, 1, 26},
    {"spaces everywhere allowed", "<?xml  version = \"1.10\"  standalone = 'no' ?><a/>",
     {"Decl(xml version=1.10 standalone=no)", "Empty(a)"}, XmlError::None, 1, 50},
    {"encoding name in lower case", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>",
     {"Decl(xml version=1.0 encoding=utf-8)", "Empty(a)"}, XmlError::None, 1, 43},
    {"version 2.0", "<?xml version=\"2.0\"?><a/>", {}, XmlError::InvalidSyntax, 1, 16},
    {"version without minor digits", "<?xml version=\"1.\"?><a/>", {}, XmlError::InvalidSyntax, 1, 18},
    {"mismatched quotes", "<?xml version=\"1.0'?><a/>", {}, XmlError::InvalidSyntax, 1, 19},
    {"missing version", "<?xml encoding=\"UTF-8\"?><a/>", {}, XmlError::InvalidSyntax, 1, 7},
    {"encoding before version", "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>", {}, XmlError::InvalidSyntax, 1, 20},
    {"standalone before encoding", "<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><a/>", {},
     XmlError::InvalidSyntax, 1, 37},
    {"standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", {}, XmlError::InvalidSyntax, 1, 33},
    {"encoding name starting with a digit", "<?xml version=\"1.0\" encoding=\"8bit\"?><a/>", {},
     XmlError::InvalidSyntax, 1, 31},
    {"unknown encoding", "<?xml version=\"1.0\" encoding=\"foo\"?><a/>", {}, XmlError::UnknownEncoding, 1, 21},
    {"encoding name without its hyphen", "<?xml version=\"1.0\" encoding=\"UTF8\"?><a/>", {},
     XmlError::UnknownEncoding, 1, 21},
    {"declaration after a comment", "<!--c--><?xml version=\"1.0\"?><a/>", {"Comment(c)"},
     XmlError::MisplacedXmlDeclaration, 1, 9},
    {"declaration on the second row", "\n<?xml version=\"1.0\"?><a/>", {"WS(\\n)"},
     XmlError::MisplacedXmlDeclaration, 2, 1},
    {"question mark without greater-than", "<?xml version=\"1.0\"?x<a/>", {}, XmlError::InvalidSyntax, 1, 21},
};
// Decl nodes are not among the kinds emptied when text is dropped, so both tests expect the
// version, encoding and standalone values.
INSTANTIATE_TEST_SUITE_P(Declaration, PullParserSyntax, ::testing::ValuesIn(kDeclarationCases));

}  // namespace
