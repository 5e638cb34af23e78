// Which encoding a declared name selects: every accepted name, the folding of
// A-Z alone, and the names that must not match.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ReaderTestSupport.h"

namespace XmlEncodingTest {
namespace {

using namespace Xml::Encoding;

// The order of the names counts: the first is the one GetEncodingName must return, and the others
// are compared with the product's list position by position.
struct NamedEncoding {
  EncodingId id;
  std::vector<const char*> names;
};

// The accepted names as the registry gives them, written out apart from the
// product's table so that a slip in either shows.
const NamedEncoding kAcceptedNames[] = {
    {EncodingUtf8, {"UTF-8", "csUTF8"}},
    {EncodingUtf16, {"UTF-16", "csUTF16"}},
    {EncodingUtf16BE, {"UTF-16BE", "csUTF16BE"}},
    {EncodingUtf16LE, {"UTF-16LE", "csUTF16LE"}},
    {EncodingUtf32, {"UTF-32", "csUTF32"}},
    {EncodingUtf32BE, {"UTF-32BE", "csUTF32BE"}},
    {EncodingUtf32LE, {"UTF-32LE", "csUTF32LE"}},
    {EncodingIso8859_1, {"ISO-8859-1", "iso-ir-100", "ISO_8859-1", "latin1", "l1", "IBM819", "CP819", "csISOLatin1"}},
    {EncodingIso8859_2, {"ISO-8859-2", "iso-ir-101", "ISO_8859-2", "latin2", "l2", "csISOLatin2"}},
    {EncodingIso8859_3, {"ISO-8859-3", "iso-ir-109", "ISO_8859-3", "latin3", "l3", "csISOLatin3"}},
    {EncodingIso8859_4, {"ISO-8859-4", "iso-ir-110", "ISO_8859-4", "latin4", "l4", "csISOLatin4"}},
    {EncodingIso8859_5, {"ISO-8859-5", "iso-ir-144", "ISO_8859-5", "cyrillic", "csISOLatinCyrillic"}},
    {EncodingIso8859_6,
     {"ISO-8859-6", "iso-ir-127", "ISO_8859-6", "ECMA-114", "ASMO-708", "arabic", "csISOLatinArabic"}},
    {EncodingIso8859_7,
     {"ISO-8859-7", "iso-ir-126", "ISO_8859-7", "ELOT_928", "ECMA-118", "greek", "greek8", "csISOLatinGreek"}},
    {EncodingIso8859_8, {"ISO-8859-8", "iso-ir-138", "ISO_8859-8", "hebrew", "csISOLatinHebrew"}},
    {EncodingIso8859_9, {"ISO-8859-9", "iso-ir-148", "ISO_8859-9", "latin5", "l5", "csISOLatin5"}},
    {EncodingIso8859_10, {"ISO-8859-10", "iso-ir-157", "l6", "ISO_8859-10", "csISOLatin6", "latin6"}},
    {EncodingIso8859_13, {"ISO-8859-13", "csISO885913"}},
    {EncodingIso8859_14, {"ISO-8859-14", "iso-ir-199", "ISO_8859-14", "latin8", "iso-celtic", "l8", "csISO885914"}},
    {EncodingIso8859_15, {"ISO-8859-15", "ISO_8859-15", "Latin-9", "csISO885915"}},
    {EncodingIso8859_16, {"ISO-8859-16", "iso-ir-226", "ISO_8859-16", "latin10", "l10", "csISO885916"}},
    {EncodingTis620, {"TIS-620", "csTIS620"}},
    {EncodingWindows874, {"windows-874", "cswindows874"}},
    {EncodingWindows1250, {"windows-1250", "cswindows1250"}},
    {EncodingWindows1251, {"windows-1251", "cswindows1251"}},
    {EncodingWindows1252, {"windows-1252", "cswindows1252"}},
    {EncodingWindows1253, {"windows-1253", "cswindows1253"}},
    {EncodingWindows1254, {"windows-1254", "cswindows1254"}},
    {EncodingWindows1255, {"windows-1255", "cswindows1255"}},
    {EncodingWindows1256, {"windows-1256", "cswindows1256"}},
    {EncodingWindows1257, {"windows-1257", "cswindows1257"}},
    {EncodingWindows1258, {"windows-1258", "cswindows1258"}},
};

// The cast to unsigned char keeps a byte above 0x7F from being sign-extended into a huge code
// point where char is signed.
std::u32string Widen(const char* ascii) {
  std::u32string wide;
  for (const char* p = ascii; *p != '\0'; ++p) wide.push_back(static_cast<unsigned char>(*p));
  return wide;
}

// The range is spelled out instead of calling toupper, so the result does not depend on the
// locale. For 'k' it computes 107 - 97 + 65 = 75, which is 'K'; digits, hyphens and underscores
// pass through unchanged.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Besides giving the lower-case spelling to look up, this makes the key under which NoNameIsShared
// detects a clash.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

TEST(EncodingNames, EveryAcceptedNameFindsItsEncodingInAnyCase) {
  for (const NamedEncoding& encoding : kAcceptedNames) {
    for (const char* name : encoding.names) {
      EXPECT_EQ(FindEncoding(Widen(name)), encoding.id) << name;
      EXPECT_EQ(FindEncoding(Widen(Upper(name).c_str())), encoding.id) << Upper(name);
      // This lookup goes in as narrow text, the two above as char32_t text. The view points into
      // the temporary string from Lower, which lives until the end of the full expression and so
      // outlasts the call.
      EXPECT_EQ(FindEncoding(std::string_view(Lower(name))), encoding.id) << Lower(name);
    }
  }
}

TEST(EncodingNames, ProductTableHoldsExactlyTheAcceptedNames) {
  // EncodingUnknown has no row, hence one less than EncodingCount. Adding an encoding to the
  // enumeration without a row here fails at this point.
  ASSERT_EQ(std::size(kAcceptedNames), static_cast<size_t>(EncodingCount - 1));
  for (const NamedEncoding& encoding : kAcceptedNames) {
    const EncodingNameList list = GetEncodingNames(encoding.id);
    // This has to be an ASSERT: the loop below runs to the product's count and would index past
    // encoding.names if that list were longer.
    ASSERT_EQ(list.count, encoding.names.size()) << GetEncodingName(encoding.id);
    for (size_t i = 0; i < list.count; ++i) EXPECT_STREQ(list.names[i], encoding.names[i]);
    EXPECT_STREQ(GetEncodingName(encoding.id), encoding.names[0]);
  }
}

// No name belongs to two encodings once case is folded, so the order in which
// the encodings are tried never changes the outcome.
TEST(EncodingNames, NoNameIsShared) {
  std::map<std::string, EncodingId> owners;
  for (const NamedEncoding& encoding : kAcceptedNames) {
    for (const char* name : encoding.names) {
      // emplace leaves an existing entry alone, so on a clash the iterator still points at the
      // first owner and the message can name it. A name repeated within one encoding, differing
      // only in case, is reported as well.
      auto [it, inserted] = owners.emplace(Lower(name), encoding.id);
      EXPECT_TRUE(inserted) << name << " also names encoding " << it->second;
    }
  }
}

// The reason doubles as the test's name and is used unaltered, so it must be unique and hold only
// characters GoogleTest accepts in a name.
struct RefusedName {
  const char* why;
  std::u32string name;
};

void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.why; }

// Only A-Z fold; length must be equal; a wide code point never stands for
// the ASCII letter in its low bits.
const RefusedName kRefusedNames[] = {
    {"MissingHyphen", U"UTF8"},
    {"HyphenBeforeDigit", U"latin-1"},
    {"TrailingSpace", U"UTF-8 "},
    {"LeadingSpace", U" UTF-8"},
    {"Prefix", U"UTF-"},
    {"Longer", U"UTF-88"},
    {"Empty", U""},
    {"UnderscoreForHyphen", U"UTF_8"},
    {"TurkishDottedCapitalI", U"\u0130SO-8859-1"},
    {"DotlessSmallI", U"\u0131so-8859-1"},
    {"KelvinSignForK", U"\u212A"},
    {"LowBitsSpellI", U"\u0149SO-8859-1"},
    {"FullwidthLetters", U"\uFF35\uFF34\uFF26-8"},
    {"NulInside", std::u32string(U"UTF-8\0", 6)},
    {"Unregistered", U"latin9"},
    {"ShiftJis", U"Shift_JIS"},
};

class EncodingNameRefused : public ::testing::TestWithParam<RefusedName> {};

// The name travels as a std::u32string with its length, so the NulInside row really presents six
// code points and not a terminated "UTF-8".
TEST_P(EncodingNameRefused, FindsNothing) { EXPECT_EQ(FindEncoding(GetParam().name), EncodingUnknown); }

INSTANTIATE_TEST_SUITE_P(EncodingNames, EncodingNameRefused, ::testing::ValuesIn(kRefusedNames),
                         [](const auto& info) { return std::string(info.param.why); });

TEST(EncodingNames, MatchFoldsOnlyAsciiLetters) {
  // Both arguments are in mixed or opposite case here and in the next line, so folding only one
  // side would not be enough to match.
  EXPECT_TRUE(MatchEncodingName(U"cSisOLaTiN1", "csISOLatin1"));
  EXPECT_TRUE(MatchEncodingName(U"ISO_8859-1", "iso_8859-1"));
  // '[' and '{' are one case-bit away from letters; they are not letters.
  EXPECT_FALSE(MatchEncodingName(U"[", "{"));
  // '@' (0x40) and '`' (0x60) sit just below 'A' and 'a', as '[' and '{' sit just above 'Z' and
  // 'z'. Together the two pairs pin both ends of the folded range.
  EXPECT_FALSE(MatchEncodingName(U"@", "`"));
  // The second argument is a true prefix of the first, so a comparison that stopped at the end of
  // the shorter one would wrongly match.
  EXPECT_FALSE(MatchEncodingName(U"UTF-8", "UTF-"));
}

TEST(EncodingNames, EveryCodeUnitTypeIsReadWithoutTruncation) {
  // Cut to 16 or 8 bits, 0x10049 becomes 0x49, which is 'I', and the array would then spell
  // ISO-8859-1.
  const uint32_t wideI[] = {0x10049, 'S', 'O', '-', '8', '8', '5', '9', '-', '1'};
  EXPECT_EQ(FindEncoding(wideI, std::size(wideI)), EncodingUnknown);
  // The same code unit type with plain ASCII values does match, which shows that the refusal above
  // comes from the wide value and not from the type.
  const uint32_t plain[] = {'l', '1'};
  EXPECT_EQ(FindEncoding(plain, std::size(plain)), EncodingIso8859_1);
  // A byte above 0x7F in a narrow name is a code point of its own, never a letter.
  const char narrow[] = {static_cast<char>(0xC9), 'S', 'O', '-', '8', '8', '5', '9', '-', '1'};
  // Clearing the top bit of 0xC9 would also give 0x49, 'I'. The array has no terminator, so the
  // length passed is the only thing that marks its end.
  EXPECT_EQ(FindEncoding(narrow, sizeof narrow), EncodingUnknown);
  // A null pointer with length zero is accepted as an empty name. The cast gives the null a code
  // unit type.
  EXPECT_EQ(FindEncoding(static_cast<const char32_t*>(nullptr), 0), EncodingUnknown);
}

TEST(EncodingNames, UnknownIdsHaveNoNames) {
  EXPECT_EQ(GetEncodingNames(EncodingUnknown).count, 0u);
  EXPECT_EQ(GetEncodingNames(EncodingCount).count, 0u);
  // Ids outside the enumeration on the low side are covered here, and 1000 below covers the high
  // side, so a lookup must check both bounds before indexing by id.
  EXPECT_EQ(GetEncodingNames(static_cast<EncodingId>(-3)).count, 0u);
  // The answer must be an empty string and not a null pointer, since EXPECT_STREQ treats the two
  // as different.
  EXPECT_STREQ(GetEncodingName(EncodingUnknown), "");
  EXPECT_STREQ(GetEncodingName(static_cast<EncodingId>(1000)), "");
}

}  // namespace
}  // namespace XmlEncodingTest
