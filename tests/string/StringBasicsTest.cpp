// String: construction, assignment rules, concatenation, queries and identity.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Wexo_Wrapper/String.h"

namespace {

// Pins down the value and ownership rules of String: which operations copy text, which take over a
// buffer, and which leave the target alone. Tables drive assignment, joining and replacing, each
// row starting from fresh strings, while single tests compare buffer pointers to tell a copy from
// a transfer. Text reads a null buffer as L"", so tests that care about the difference look at
// GetBuffer directly.
std::wstring Text(const String& s) { return s.GetBuffer() != nullptr ? s.GetBuffer() : L""; }

TEST(StringConstruction, CopiesOrTakesTheText) {
  EXPECT_EQ(String().GetBuffer(), nullptr);
  EXPECT_EQ(String(static_cast<const wchar_t*>(nullptr)).GetLength(), 0u);
  const wchar_t source[] = L"abc";
  String copy(source);
  EXPECT_NE(copy.GetBuffer(), source);
  EXPECT_EQ(Text(copy), L"abc");

  String duplicate(copy);
  EXPECT_NE(duplicate.GetBuffer(), copy.GetBuffer());
  EXPECT_EQ(Text(duplicate), L"abc");

  // Remembered before the move, because afterwards only the new owner can show that the same
  // buffer was handed over instead of copied.
  const wchar_t* buffer = copy.GetBuffer();
  String moved(std::move(copy));
  EXPECT_EQ(moved.GetBuffer(), buffer);
  EXPECT_EQ(copy.GetBuffer(), nullptr);  // NOLINT: moved-from is empty by contract

  // Room for two letters and the terminator. The String built from it keeps this very pointer and
  // becomes its owner, so the test must not free it.
  auto* owned = static_cast<wchar_t*>(CoTaskMemAlloc(3 * sizeof(wchar_t)));
  owned[0] = L'h', owned[1] = L'i', owned[2] = L'\0';
  String taken(WEXO_CO_TEXT{TRUE, owned});
  EXPECT_EQ(taken.GetBuffer(), owned);
  EXPECT_EQ(String(WEXO_CO_TEXT{TRUE, nullptr}).GetLength(), 0u);
}

// Assignments of empty values leave the target as it was.
struct AssignCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; each gets a
  // target that holds "abc".
  void (*assign)(String&);
  std::wstring expected;
};

// Copying an empty value keeps "abc", but moving from an empty String replaces it with nothing.
// The rows that assign the target to itself, or its own buffer to it, guard against releasing the
// old text before it has been read. The UTF-8 row turns the bytes C3 BC into two characters, 0xC3
// and 0xBC, not into one decoded letter.
const AssignCase kAssignCases[] = {
    {"EmptyStringLeavesTarget", [](String& s) { const String empty; s = empty; }, L"abc"},
    {"EmptyBufferStringLeavesTarget", [](String& s) { const String empty(L""); s = empty; }, L"abc"},
    {"StringCopies", [](String& s) { const String other(L"xyz"); s = other; }, L"xyz"},
    {"NullWideLeavesTarget", [](String& s) { s = static_cast<const wchar_t*>(nullptr); }, L"abc"},
    {"EmptyWideLeavesTarget", [](String& s) { s = L""; }, L"abc"},
    {"WideCopies", [](String& s) { s = L"Box"; }, L"Box"},
    {"NullNarrowLeavesTarget", [](String& s) { s = static_cast<const char*>(nullptr); }, L"abc"},
    {"EmptyNarrowLeavesTarget", [](String& s) { s = ""; }, L"abc"},
    {"NarrowWidensByte", [](String& s) { s = "Sphere"; }, L"Sphere"},
    // each UTF-8 byte becomes exactly one character with that byte's value
    {"NarrowUtf8BytesStaySeparate", [](String& s) { s = "\xC3\xBC"; }, std::wstring{0xC3, 0xBC}},
    {"OwnBufferAssignsItself", [](String& s) { s = s.GetBuffer(); }, L"abc"},
    {"SelfCopy", [](String& s) { s = static_cast<const String&>(s); }, L"abc"},
    {"SelfMove", [](String& s) { String& same = s; s = std::move(same); }, L"abc"},
    // moving takes the other's buffer, even an empty one
    {"MoveTakesEvenEmpty", [](String& s) { s = String(); }, L""},
    {"MoveTakesText", [](String& s) { s = String(L"xyz"); }, L"xyz"},
};

class StringAssignTest : public ::testing::TestWithParam<AssignCase> {};

TEST_P(StringAssignTest, FollowsTheAssignmentRules) {
  String target(L"abc");
  GetParam().assign(target);
  EXPECT_EQ(Text(target), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Assignments, StringAssignTest, ::testing::ValuesIn(kAssignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The narrow assignments widen in steps of sixteen and eight bytes, then one
// by one: every length up to a few steps, with bytes above 0x7F among them,
// must come out byte for byte and terminated.
TEST(StringNarrowAssignment, WidensEveryByteAtEveryLength) {
  std::string bytes;
  // Every third byte is above 0x7F, from 0x80 at i = 0 to 0xC5 at i = 69; the others are lowercase
  // letters. High bytes therefore fall in different positions of the wide steps and of the
  // single-byte tail.
  for (int i = 0; i < 70; ++i) bytes.push_back(static_cast<char>(i % 3 == 0 ? 0x80 + i : 'a' + i % 26));
  // Lengths 1 to 70 reach every mix of steps: 25, for example, is one step of sixteen, one of
  // eight and a single byte.
  for (size_t length = 1; length <= bytes.size(); ++length) {
    const std::string narrow = bytes.substr(0, length);
    std::wstring expected;
    // The detour through unsigned char matters where char is signed: 0x80 would otherwise be
    // sign-extended instead of becoming character 0x80.
    for (char byte : narrow) expected.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    String assigned, counted;
    assigned = narrow.c_str();
    counted.AssignBytes(narrow.data(), narrow.size());
    EXPECT_EQ(Text(assigned), expected) << length;
    EXPECT_EQ(Text(counted), expected) << length;
    EXPECT_EQ(counted.GetLength(), length);
    EXPECT_EQ(Text(String(String::AToW(narrow.c_str()))), expected) << length;
  }
  String kept(L"abc");
  // The count decides, not the pointer: zero bytes of a non-empty text still leave the target
  // unchanged.
  kept.AssignBytes("xyz", 0);
  EXPECT_EQ(Text(kept), L"abc");  // like an empty narrow text
}

TEST(StringMove, MoveAssignmentEmptiesTheSource) {
  String source(L"abc");
  String target(L"x");
  target = std::move(source);
  EXPECT_EQ(Text(target), L"abc");
  // A null buffer also rules out a swap, which would have left the target's old "x" here.
  EXPECT_EQ(source.GetBuffer(), nullptr);  // NOLINT
}

// One start text joined with one other text, with the results expected from appending and from
// prepending; either input may be null.
struct JoinCase {
  const char* name;
  const wchar_t* start;
  const wchar_t* other;
  std::wstring appended;
  std::wstring prepended;
};

const JoinCase kJoinCases[] = {
    {"Both", L"ab", L"cd", L"abcd", L"cdab"},
    {"EmptyOther", L"ab", L"", L"ab", L"ab"},
    {"NullOther", L"ab", nullptr, L"ab", L"ab"},
    {"EmptyStart", nullptr, L"cd", L"cd", L"cd"},
    {"BothEmpty", nullptr, nullptr, L"", L""},
};

class StringJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(StringJoinTest, AppendAndPrependWithWideTextsAndStrings) {
  const JoinCase& c = GetParam();
  // Each operation changes its target, so the four variants, wide text and String for both
  // directions, need a String of their own.
  String a(c.start), b(c.start), p(c.start), q(c.start);
  a += c.other;
  b += String(c.other);
  p.Prepend(c.other);
  q.Prepend(String(c.other));
  EXPECT_EQ(Text(a), c.appended);
  EXPECT_EQ(Text(b), c.appended);
  EXPECT_EQ(Text(p), c.prepended);
  EXPECT_EQ(Text(q), c.prepended);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringJoinTest, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The source is the target's own buffer, so the join must finish reading it before that buffer is
// released or overwritten. The text doubles twice, from two characters to four and then to eight.
TEST(StringJoin, AppendingItselfDoublesTheText) {
  String s(L"ab");
  s += s;
  EXPECT_EQ(Text(s), L"abab");
  s.Prepend(s.GetBuffer());
  EXPECT_EQ(Text(s), L"abababab");
}

TEST(StringQueries, LengthEmptinessAndContains) {
  EXPECT_EQ(String(L"abc").GetLength(), 3u);
  EXPECT_EQ(String().GetLength(), 0u);
  EXPECT_TRUE(String::IsNullOrEmpty(String()));
  EXPECT_TRUE(String::IsNullOrEmpty(String(L"")));
  EXPECT_FALSE(String::IsNullOrEmpty(String(L"a")));
  EXPECT_TRUE(String::IsNullOrEmpty(static_cast<const wchar_t*>(nullptr)));
  EXPECT_TRUE(String::IsNullOrEmpty(L""));
  EXPECT_FALSE(String::IsNullOrEmpty(L" "));

  const String s(L"ImageTexture");
  EXPECT_TRUE(s.Contains(L"Texture"));
  EXPECT_TRUE(s.Contains(L"Image"));
  EXPECT_FALSE(s.Contains(L"texture"));
  // A null fragment is never found, whereas an empty one is found in this text.
  EXPECT_FALSE(s.Contains(nullptr));
  EXPECT_TRUE(s.Contains(L""));
  EXPECT_FALSE(String().Contains(L"a"));
}

struct ReplaceCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* find;
  const wchar_t* with;
  std::wstring expected;
};

// Matches do not overlap: "aaaa" holds "aa" twice and becomes "bb". In "a-b" the search goes on
// behind the inserted "--", giving "a--b". A null or empty find text changes nothing, while a null
// replacement works like an empty one and removes the match.
const ReplaceCase kReplaceCases[] = {
    {"Every", L"a-b-c", L"-", L"+", L"a+b+c"},
    {"Longer", L"a-b", L"-", L"--", L"a--b"},  // no endless loop on a replacement holding find
    {"Shorter", L"aaaa", L"aa", L"b", L"bb"},
    {"Remove", L"a b c", L" ", L"", L"abc"},
    {"NullReplacementRemoves", L"a b", L" ", nullptr, L"ab"},
    {"NotFound", L"abc", L"x", L"y", L"abc"},
    {"EmptyFind", L"abc", L"", L"y", L"abc"},
    {"NullFind", L"abc", nullptr, L"y", L"abc"},
    {"EmptyText", nullptr, L"a", L"b", L""},
};

class StringReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StringReplaceTest, ReplacesEveryOccurrenceInANewString) {
  const ReplaceCase& c = GetParam();
  const String s(c.text);
  EXPECT_EQ(Text(s.Replace(c.find, c.with)), c.expected);
  // Replace must leave the original untouched, also when it finds something.
  EXPECT_EQ(Text(s), c.text != nullptr ? c.text : L"");
}

INSTANTIATE_TEST_SUITE_P(Texts, StringReplaceTest, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Has the same text as the String it is compared with but another type id, so equality cannot rest
// on ToString alone.
class OtherProvider : public CRttiProvider {
public:
  bool Equals(const CRttiProvider&) const override { return false; }
  String ToString() const override { return String(L"abc"); }
  uint32_t GetTypeId() const override { return 0x12345678; }
};

TEST(StringRtti, TypeIdCopyAndEquality) {
  const String s(L"abc");
  EXPECT_EQ(s.GetTypeId(), 0x7FFE0001u);
  const String copy = s.ToString();
  EXPECT_NE(copy.GetBuffer(), s.GetBuffer());
  EXPECT_TRUE(s.Equals(copy));
  EXPECT_FALSE(s.Equals(String(L"abd")));
  EXPECT_FALSE(s.Equals(String(L"ab")));
  EXPECT_FALSE(s.Equals(String()));
  EXPECT_TRUE(String().Equals(String(L"")));  // null and "" are both empty
  EXPECT_FALSE(s.Equals(OtherProvider()));     // same text, other class
}

TEST(StringEmpty, IsOneLastingEmptyString) {
  const String* empty = String::Empty();
  ASSERT_NE(empty, nullptr);
  // Callers get the same object on each call, so the pointer is shared and not theirs to delete.
  EXPECT_EQ(empty, String::Empty());
  EXPECT_EQ(empty->GetLength(), 0u);
}

}  // namespace
