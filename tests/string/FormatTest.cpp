// Numbered-placeholder formatting in all three forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Wexo_Wrapper/String.h"

namespace {

// Checks String::Format against a table of numbered-placeholder formats fed by a pointer-and-count
// argument list, then its overloads for four wide texts and for a provider followed by three
// strings. Each table row goes through FormatTest, which expands the format and compares the
// result as a std::wstring. Text reads a null buffer as L"", so those comparisons treat a null and
// an empty String alike, while some checks look only at GetLength.
std::wstring Text(const String& s) { return s.GetBuffer() != nullptr ? s.GetBuffer() : L""; }

struct FormatCase {
  const char* name;
  const wchar_t* format;
  // Borrowed pointers that must stay valid until the test has run; a nullptr entry is allowed and
  // expands to nothing.
  std::vector<const wchar_t*> arguments;
  std::wstring expected;
};

// Has to be defined before kFormatCases, whose RepeatedLongArgument row borrows kLong.c_str()
// during initialization; globals in one file are built in order. Three repeats make 900
// characters.
const std::wstring kLong(300, L'x');

// In "{{0}}" the first brace opens, the second is ignored, 0 picks "a", and the last "}" is plain
// text, giving "a}". An empty "{}" reuses the previous index, or 0 at the start. "{0001}" keeps
// only 000 and so picks "a". In "{10}{1}" index 10 has no argument; the 1 then replaces the first
// digit, and a leftover 0 behind it would read as 10 again and lose the "b".
const FormatCase kFormatCases[] = {
    {"Version", L"Version {0}", {L"0.1"}, L"Version 0.1"},
    {"Reordered", L"{1}{0}", {L"a", L"b"}, L"ba"},
    {"IndexPastArguments", L"{5}", {L"a"}, L""},
    {"DoubledBraces", L"{{0}}", {L"a"}, L"a}"},
    {"Unterminated", L"a{0", {L"a"}, L"a"},
    {"UnterminatedDropsRest", L"ab{0 and more", {L"x", L"y"}, L"ab"},
    // inside a placeholder a second "{" is ignored and the digits run on: "01" is 1
    {"BraceInsidePlaceholder", L"ab{0 and more {1}", {L"x", L"y"}, L"aby"},
    {"EmptyReusesPrevious", L"{0}{}", {L"x"}, L"xx"},
    {"EmptyFirstIsZero", L"{}-{}", {L"z"}, L"z-z"},
    {"EmptyAfterOne", L"{1}{}", {L"a", L"b"}, L"bb"},
    {"RepeatedShortArgument", L"{0}{0}{0}", {L"abcdef"}, L"abcdefabcdefabcdef"},
    {"RepeatedLongArgument", L"{0}{0}{0}", {kLong.c_str()}, kLong + kLong + kLong},
    {"LetterIgnoredInside", L"{a1}", {L"a", L"b"}, L"b"},
    {"FourthDigitIgnored", L"{0001}", {L"a", L"b"}, L"a"},
    // a shorter index after a longer one overwrites only the digits it has
    {"DigitBufferTerminatedAfterEachDigit", L"{10}{1}", {L"a", L"b"}, L"b"},
    {"ClosingBraceOutsideIsText", L"a}b", {L"x"}, L"a}b"},
    {"NullArgumentDisappears", L"[{0}][{1}]", {nullptr, L"b"}, L"[][b]"},
    {"NoArguments", L"{0} text", {}, L" text"},
    {"NoPlaceholders", L"plain text", {L"x"}, L"plain text"},
    {"EmptyArgument", L"<{0}>", {L""}, L"<>"},
    {"NonAsciiText", L"\u00C4{0}\u20AC", {L"\u00DF"}, L"\u00C4\u00DF\u20AC"},
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, ExpandsPlaceholders) {
  const FormatCase& c = GetParam();
  const String result = String::Format(c.format, c.arguments.data(), static_cast<uint16_t>(c.arguments.size()));
  EXPECT_EQ(Text(result), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Format, NullOrEmptyFormatGivesEmpty) {
  const wchar_t* arguments[] = {L"a"};
  EXPECT_EQ(String::Format(nullptr, arguments, 1).GetLength(), 0u);
  EXPECT_EQ(String::Format(L"", arguments, 1).GetLength(), 0u);
  EXPECT_EQ(Text(String::Format(L"{0}", nullptr, 0)), L"");
  EXPECT_EQ(Text(String::Format(L"x{0}", nullptr, 3)), L"x");  // a count without a list is ignored
}

TEST(Format, ReachesIndex999) {
  // Index 999 is the largest that three digits can express, so the list needs 1000 entries for it
  // to be valid.
  std::vector<const wchar_t*> arguments(1000, L"-");
  arguments[999] = L"last";
  EXPECT_EQ(Text(String::Format(L"{999}", arguments.data(), 1000)), L"last");
}

TEST(Format, FourWideTexts) {
  EXPECT_EQ(Text(String::Format(L"{3}{2}{1}{0}", L"a", L"b", L"c", L"d")), L"dcba");
  // This overload has four slots, 0 to 3, so {4} is past the end and expands to nothing.
  EXPECT_EQ(Text(String::Format(L"{0}/{4}", L"a", nullptr, nullptr, nullptr)), L"a/");
  EXPECT_EQ(String::Format(static_cast<const wchar_t*>(nullptr), L"a", L"b", L"c", L"d").GetLength(), 0u);
  EXPECT_EQ(String::Format(L"", L"a", L"b", L"c", L"d").GetLength(), 0u);
}

class Named : public CRttiProvider {
public:
  bool Equals(const CRttiProvider&) const override { return false; }
  String ToString() const override { return String(L"Transform"); }
  uint32_t GetTypeId() const override { return 1; }
};

TEST(Format, ProviderAndStrings) {
  const String* empty = String::Empty();
  // The two empty strings expand to nothing, so the result ends with the blank that follows 't1'.
  EXPECT_EQ(Text(String::Format(L"{0} '{1}' {2}{3}", Named(), String(L"t1"), *empty, *empty)), L"Transform 't1' ");
  EXPECT_EQ(Text(String::Format(L"{1}{0}", String(L"x"), String(L"y"), *empty, *empty)), L"yx");
  EXPECT_EQ(String::Format(L"", Named(), *empty, *empty, *empty).GetLength(), 0u);
  EXPECT_EQ(String::Format(static_cast<const wchar_t*>(nullptr), Named(), *empty, *empty, *empty).GetLength(), 0u);
}

}  // namespace
