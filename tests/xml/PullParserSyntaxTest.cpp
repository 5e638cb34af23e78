// Markup constructs, their errors and the positions the errors are reported at.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"

namespace {

using XmlTest::Parse;
using XmlTest::ParseCase;

class PullParserSyntax : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PullParserSyntax, HandsOutNodesThenStopsWithTheErrorAndPosition) {
  const ParseCase& c = GetParam();
  XmlTest::Outcome outcome = Parse(c.input);
  EXPECT_EQ(outcome.nodes, c.nodes) << outcome;
  EXPECT_EQ(outcome.errorCode, c.errorCode) << outcome;
  EXPECT_EQ(outcome.row, c.row) << outcome;
  EXPECT_EQ(outcome.column, c.column) << outcome;
}

const ParseCase kDocumentLevelCases[] = {
    {"empty input", "", {}, 19, 1, 1},
    {"only a UTF-8 byte-order mark", "\xEF\xBB\xBF", {}, 19, 1, 1},
    {"only whitespace", "  ", {}, 19, 1, 3},
    {"text before the root", "x", {}, 6, 1, 1},
    {"space before the XML declaration", " <?xml version=\"1.0\"?><a/>", {"WS( )"}, 7, 1, 2},
    {"single element", "<a/>", {"Empty(a)"}, 0, 1, 5},
    {"whitespace after the root", "<a/>\n", {"Empty(a)", "WS(\\n)"}, 0, 2, 1},
    {"second root element", "<a></a><b></b>", {"Start(a)", "End(a)"}, 9, 1, 8},
    {"second empty root element", "<a/><b/>", {"Empty(a)"}, 9, 1, 5},
    {"text after the root", "<a/>x", {"Empty(a)"}, 6, 1, 5},
    {"whitespace then text after the root", "<a/> x", {"Empty(a)"}, 6, 1, 6},
    {"comment after the root", "<a/><!--c-->", {"Empty(a)", "Comment(c)"}, 0, 1, 13},
    {"processing instruction after the root", "<a/><?p x?>", {"Empty(a)", "PI(p|x)"}, 0, 1, 12},
    {"unclosed root", "<a>", {"Start(a)"}, 18, 1, 1},
    {"unclosed inner element", "<a>\n <b>x", {"Start(a)", "WS(\\n )", "Start(b)"}, 18, 2, 2},
    {"end tag first", "</a>", {}, 17, 1, 1},
    {"end of input inside a comment", "<a><!-- x", {"Start(a)"}, 14, 1, 4},
    {"end of input inside a tag name", "<ab", {}, 14, 1, 1},
    {"end of input inside an attribute value", "<a b=\"x", {}, 14, 1, 1},
    {"end of input after an entity name", "<a>&foo", {"Start(a)"}, 18, 1, 1},
    {"end of input inside a character reference", "<a>&#6", {"Start(a)"}, 18, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(DocumentLevel, PullParserSyntax, ::testing::ValuesIn(kDocumentLevelCases));

const ParseCase kTagCases[] = {
    {"mismatched end tag", "<a>x</b>", {"Start(a)", "Text(x)"}, 17, 1, 5},
    {"end tag that only starts like the open one", "<a></ab>", {"Start(a)"}, 17, 1, 4},
    {"void element left open", "<html><br></html>", {"Start(html)", "Start(br)"}, 17, 1, 11},
    {"line end then mismatched end tag", "<a>\r\n</b>", {"Start(a)", "WS(\\n)"}, 17, 2, 1},
    {"whitespace before the end of a start tag", "<a ></a >", {"Start(a)", "End(a)"}, 0, 1, 10},
    {"whitespace before an empty-element end", "<a />", {"Empty(a)"}, 0, 1, 6},
    {"slash then space", "<a/ >", {}, 6, 1, 4},
    {"space after the less-than sign", "< a/>", {}, 6, 1, 2},
    {"name starting with a digit", "<1a/>", {}, 12, 1, 2},
    {"name starting with a colon", "<:a/>", {}, 12, 1, 2},
    {"two colons in a tag name", "<a:b:c xmlns:a='u'/>", {}, 12, 1, 2},
    {"colon ending a tag name", "<a:/>", {}, 12, 1, 2},
    {"bad character after a tag name", "<a\"/>", {}, 12, 1, 2},
    {"name character after whitespace in a tag", "<a -/>", {}, 13, 1, 4},
    {"junk after an end tag name", "<a></a x>", {"Start(a)"}, 6, 1, 8},
    {"slash after an end tag name", "<a></a/>", {"Start(a)"}, 12, 1, 6},
    {"colon starting an end tag name", "<a></:a>", {"Start(a)"}, 12, 1, 6},
    {"digit starting an end tag name", "<a></1>", {"Start(a)"}, 12, 1, 6},
    {"space starting an end tag name", "<a></ a>", {"Start(a)"}, 6, 1, 6},
    {"nested elements", "<a><b/><c></c></a>", {"Start(a)", "Empty(b)", "Start(c)", "End(c)", "End(a)"}, 0, 1, 19},
    {"non-ASCII names", "<\xC3\xA9l\xC3\xA9ment/>", {"Empty(\xC3\xA9l\xC3\xA9ment)"}, 0, 1, 11},
};
INSTANTIATE_TEST_SUITE_P(Tags, PullParserSyntax, ::testing::ValuesIn(kTagCases));

const ParseCase kAttributeCases[] = {
    {"attribute without a value", "<a b></a>", {}, 13, 1, 4},
    {"attribute without a value before the end", "<a b ></a>", {}, 6, 1, 6},
    {"unquoted value", "<a b=1></a>", {}, 6, 1, 6},
    {"spaces around the equals sign", "<a b = 'x'/>", {"Empty(a b=x)"}, 0, 1, 13},
    {"single quotes around a double quote", "<a b='x\"y'/>", {"Empty(a b=x\"y)"}, 0, 1, 13},
    {"tab and line feed become spaces", "<a b=\"x\ty\nz\"/>", {"Empty(a b=x y z)"}, 0, 2, 5},
    {"carriage return line feed becomes one space", "<a b=\"x\r\ny\"/>", {"Empty(a b=x y)"}, 0, 2, 5},
    {"unknown entity kept as written", "<a b=\"1&foo;2\"/>", {"Empty(a b=1&foo;2)"}, 0, 1, 17},
    {"predefined entities replaced", "<a b=\"&lt;&amp;&quot;\"/>", {"Empty(a b=<&\")"}, 0, 1, 25},
    {"character reference to a line feed kept", "<a b=\"&#10;\"/>", {"Empty(a b=\\n)"}, 0, 1, 15},
    {"less-than sign in a value", "<a b=\"<\"/>", {}, 6, 1, 7},
    {"lone ampersand in a value", "<a b=\"&\"/>", {}, 15, 1, 7},
    {"ampersand before a colon in a value", "<a b=\"&:x;\"/>", {}, 15, 1, 7},
    {"bad character in an entity name in a value", "<a b=\"&a b;\"/>", {}, 15, 1, 7},
    {"bad character reference in a value", "<a b=\"&#x;\"/>", {}, 15, 1, 7},
    {"two colons in an attribute name", "<a b:c:d=\"1\"/>", {}, 13, 1, 4},
    {"colon ending an attribute name", "<a b:=\"1\"/>", {}, 13, 1, 4},
    {"duplicate attribute", "<a b=\"1\" b=\"2\"/>", {}, 20, 1, 10},
    {"duplicate after another attribute", "<a b=\"1\" c=\"2\" b=\"3\"/>", {}, 20, 1, 16},
    {"names differing in case are two attributes", "<a b=\"1\" B=\"2\"/>", {"Empty(a b=1 B=2)"}, 0, 1, 17},
    {"no space between attributes", "<a b=\"1\"c=\"2\"/>", {}, 6, 1, 9},
    {"colon starting an attribute name", "<a b=\"1\" :c=\"2\"/>", {}, 13, 1, 10},
    {"name character starting an attribute name", "<a b=\"1\" -/>", {}, 13, 1, 10},
    {"slash then junk after an attribute", "<a b=\"1\"/x>", {}, 6, 1, 10},
    {"empty value", "<a b=\"\"></a>", {"Start(a b=)", "End(a)"}, 0, 1, 13},
};
INSTANTIATE_TEST_SUITE_P(Attributes, PullParserSyntax, ::testing::ValuesIn(kAttributeCases));

const ParseCase kTextCases[] = {
    {"entity reference between text", "<a>x&foo;y</a>", {"Start(a)", "Text(x)", "Entity(foo)", "Text(y)", "End(a)"}, 0,
     1, 15},
    {"entity reference without text before it", "<a>&foo;</a>", {"Start(a)", "Entity(foo)", "End(a)"}, 0, 1, 13},
    {"two entity references in a row", "<a>&x;&y;</a>", {"Start(a)", "Entity(x)", "Entity(y)", "End(a)"}, 0, 1, 14},
    {"predefined entities in text", "<a>a&lt;b&amp;c&gt;&apos;&quot;</a>", {"Start(a)", "Text(a<b&c>'\")", "End(a)"},
     0, 1, 36},
    {"greater-than sign in text", "<a>x>y</a>", {"Start(a)", "Text(x>y)", "End(a)"}, 0, 1, 11},
    {"cdata end in text", "<a>]]></a>", {"Start(a)"}, 6, 1, 4},
    {"cdata end after text", "<a>xy]]]></a>", {"Start(a)"}, 6, 1, 7},
    {"brackets without the end", "<a>]]x]></a>", {"Start(a)", "Text(]]x]>)", "End(a)"}, 0, 1, 13},
    {"whitespace between elements",
     "<a>\n <b/>\n</a>",
     {"Start(a)", "WS(\\n )", "Empty(b)", "WS(\\n)", "End(a)"},
     0, 3, 5},
    {"whitespace then text", "<a> x </a>", {"Start(a)", "Text( x )", "End(a)"}, 0, 1, 11},
    {"reference to whitespace is whitespace", "<a>&#32;&#x9;</a>", {"Start(a)", "WS( \\t)", "End(a)"}, 0, 1, 18},
    {"character references", "<a>&#65;&#x42;&#x00043;</a>", {"Start(a)", "Text(ABC)", "End(a)"}, 0, 1, 28},
    {"reference to U+0000", "<a>&#0;</a>", {"Start(a)"}, 16, 1, 4},
    {"reference past U+10FFFF", "<a>&#x110000;</a>", {"Start(a)"}, 16, 1, 4},
    {"reference to a surrogate", "<a>&#xD800;</a>", {"Start(a)"}, 16, 1, 4},
    {"eight significant digits", "<a>&#12345678;</a>", {"Start(a)"}, 16, 1, 4},
    {"eight digits then junk", "<a>&#12345678x;</a>", {"Start(a)"}, 15, 1, 4},
    {"leading zeros are not significant", "<a>&#0000000065;</a>", {"Start(a)", "Text(A)", "End(a)"}, 0, 1, 21},
    {"reference without digits", "<a>&#;</a>", {"Start(a)"}, 15, 1, 4},
    {"hexadecimal reference without digits", "<a>&#x;</a>", {"Start(a)"}, 15, 1, 4},
    {"bad hexadecimal digit", "<a>&#xZ;</a>", {"Start(a)"}, 15, 1, 4},
    {"upper-case x", "<a>&#X41;</a>", {"Start(a)"}, 15, 1, 4},
    {"hexadecimal digit in a decimal reference", "<a>&#1A;</a>", {"Start(a)"}, 15, 1, 4},
    {"lone ampersand", "<a>& </a>", {"Start(a)"}, 15, 1, 4},
    {"colon after an ampersand", "<a>&:x;</a>", {"Start(a)"}, 15, 1, 4},
    {"colon in an entity name", "<a>&a:b;</a>", {"Start(a)"}, 15, 1, 4},
    {"space in an entity name", "<a>x&a b;</a>", {"Start(a)"}, 15, 1, 5},
};
INSTANTIATE_TEST_SUITE_P(Text, PullParserSyntax, ::testing::ValuesIn(kTextCases));

const ParseCase kMarkupCases[] = {
    {"comment", "<a><!-- c --></a>", {"Start(a)", "Comment( c )", "End(a)"}, 0, 1, 18},
    {"empty comment", "<a><!----></a>", {"Start(a)", "Comment()", "End(a)"}, 0, 1, 15},
    {"single hyphens in a comment", "<a><!--a-b-c--></a>", {"Start(a)", "Comment(a-b-c)", "End(a)"}, 0, 1, 20},
    {"double hyphen inside a comment", "<a><!-- a -- b --></a>", {"Start(a)"}, 6, 1, 11},
    {"three hyphens closing a comment", "<a><!--a---></a>", {"Start(a)"}, 6, 1, 9},
    {"comment opened with one hyphen", "<!-x--><a/>", {}, 6, 1, 4},
    {"comment before the root", "<!--c--><a/>", {"Comment(c)", "Empty(a)"}, 0, 1, 13},
    {"cdata section", "<a><![CDATA[<&>]]></a>", {"Start(a)", "CData(<&>)", "End(a)"}, 0, 1, 23},
    {"brackets inside cdata", "<a><![CDATA[x]]y]]]></a>", {"Start(a)", "CData(x]]y])", "End(a)"}, 0, 1, 25},
    {"one bracket before the cdata end", "<a><![CDATA[]>]]></a>", {"Start(a)", "CData(]>)", "End(a)"}, 0, 1, 22},
    {"cdata outside the root", "<![CDATA[x]]><a/>", {}, 8, 1, 1},
    {"cdata keyword misspelt", "<a><![CDATA x]]></a>", {"Start(a)"}, 6, 1, 12},
    {"end of input inside cdata", "<a><![CDATA[x]]", {"Start(a)"}, 14, 1, 4},
    {"document type", "<!DOCTYPE html><html></html>", {"Doctype(html|)", "Start(html)", "End(html)"}, 0, 1, 29},
    {"document type with a space before the end", "<!DOCTYPE html ><html/>", {"Doctype(html|)", "Empty(html)"}, 0,
     1, 24},
    {"document type with an external id", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", {"Doctype(a|SYSTEM \"a.dtd\")", "Empty(a)"},
     0, 1, 32},
    {"document type with an internal subset",
     "<!DOCTYPE a [<!ENTITY e 'x'>] ><a/>",
     {"Doctype(a|[<!ENTITY e 'x'>] )", "Empty(a)"},
     0, 1, 36},
    {"internal subset right after the name", "<!DOCTYPE a[<!x>]]><a/>", {"Doctype(a|[<!x>]])", "Empty(a)"}, 0, 1, 24},
    {"bracket followed by more subset", "<!DOCTYPE a [x] y]><a/>", {"Doctype(a|[x] y])", "Empty(a)"}, 0, 1, 24},
    {"document type in lower case", "<!doctype html><html/>", {}, 6, 1, 3},
    {"document type without a space", "<!DOCTYPEhtml><html/>", {}, 6, 1, 10},
    {"document type with a bad name start", "<!DOCTYPE 1a><a/>", {}, 6, 1, 11},
    {"document type with two colons", "<!DOCTYPE a:b:c><a/>", {}, 6, 1, 14},
    {"junk right after the document type name", "<!DOCTYPE a\"><a/>", {}, 6, 1, 12},
    {"document type after the root", "<a/><!DOCTYPE a>", {"Empty(a)"}, 10, 1, 5},
    {"second document type", "<!DOCTYPE a><!DOCTYPE a><a/>", {"Doctype(a|)"}, 11, 1, 13},
    {"processing instruction", "<?p some text?><a/>", {"PI(p|some text)", "Empty(a)"}, 0, 1, 20},
    {"processing instruction without text", "<?x?><a/>", {"PI(x|)", "Empty(a)"}, 0, 1, 10},
    {"question marks in instruction text", "<?a x?y?" "?><a/>", {"PI(a|x?y?)", "Empty(a)"}, 0, 1, 15},
    {"target starting like xml", "<?xm?><a/>", {"PI(xm|)", "Empty(a)"}, 0, 1, 11},
    {"target xml-stylesheet", "<?xml-stylesheet href=\"a\"?><a/>", {"PI(xml-stylesheet|href=\"a\")", "Empty(a)"}, 0, 1,
     32},
    {"upper-case XML target", "<?XML version=\"1.0\"?><a/>", {}, 6, 1, 6},
    {"xml target without declaration", "<?xml?><a/>", {}, 6, 1, 6},
    {"xml target with a colon", "<?xml:a?><a/>", {}, 6, 1, 6},
    {"colon in a target", "<?a:b?><a/>", {}, 6, 1, 4},
    {"target starting with a digit", "<?1?><a/>", {}, 6, 1, 3},
    {"question mark without greater-than", "<?a?x><a/>", {}, 6, 1, 5},
    {"bad character after the less-than sign", "<a><#/></a>", {"Start(a)"}, 6, 1, 5},
};
INSTANTIATE_TEST_SUITE_P(Markup, PullParserSyntax, ::testing::ValuesIn(kMarkupCases));

const ParseCase kDeclarationCases[] = {
    {"full declaration",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>",
     {"Decl(xml version=1.0 encoding=UTF-8 standalone=yes)", "Empty(a)"},
     0, 1, 60},
    {"version only with single quotes", "<?xml version='1.0'?><a/>", {"Decl(xml version=1.0)", "Empty(a)"}, 0, 1, 26},
    {"spaces everywhere allowed", "<?xml  version = \"1.10\"  standalone = 'no' ?><a/>",
     {"Decl(xml version=1.10 standalone=no)", "Empty(a)"}, 0, 1, 50},
    {"encoding name in lower case", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>",
     {"Decl(xml version=1.0 encoding=utf-8)", "Empty(a)"}, 0, 1, 43},
    {"version 2.0", "<?xml version=\"2.0\"?><a/>", {}, 6, 1, 16},
    {"version without minor digits", "<?xml version=\"1.\"?><a/>", {}, 6, 1, 18},
    {"mismatched quotes", "<?xml version=\"1.0'?><a/>", {}, 6, 1, 19},
    {"missing version", "<?xml encoding=\"UTF-8\"?><a/>", {}, 6, 1, 7},
    {"encoding before version", "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>", {}, 6, 1, 20},
    {"standalone before encoding", "<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><a/>", {}, 6, 1, 37},
    {"standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", {}, 6, 1, 33},
    {"encoding name starting with a digit", "<?xml version=\"1.0\" encoding=\"8bit\"?><a/>", {}, 6, 1, 31},
    {"unknown encoding", "<?xml version=\"1.0\" encoding=\"foo\"?><a/>", {}, 3, 1, 21},
    {"encoding name without its hyphen", "<?xml version=\"1.0\" encoding=\"UTF8\"?><a/>", {}, 3, 1, 21},
    {"declaration after a comment", "<!--c--><?xml version=\"1.0\"?><a/>", {"Comment(c)"}, 7, 1, 9},
    {"declaration on the second row", "\n<?xml version=\"1.0\"?><a/>", {"WS(\\n)"}, 7, 2, 1},
    {"question mark without greater-than", "<?xml version=\"1.0\"?x<a/>", {}, 6, 1, 21},
};
INSTANTIATE_TEST_SUITE_P(Declaration, PullParserSyntax, ::testing::ValuesIn(kDeclarationCases));

}  // namespace
