// The tool's byte <-> wide conversion: valid UTF-8 decodes to its characters,
// anything else to escapes, and every byte string survives the round trip
// (a path from the command line must name the same file afterwards).
#include <gtest/gtest.h>

#include <string>

#include "InspectText.h"

namespace {

struct TextCase {
  const char* name;
  std::string bytes;
  std::wstring wide;
};

const TextCase kTextCases[] = {
    {"Ascii", "dir/page.htm", L"dir/page.htm"},
    {"TwoByteCharacter", "\xc3\xa9t\xc3\xa9", L"\u00e9t\u00e9"},
    {"ThreeByteCharacter", "\xe6\x97\xa5", L"\u65e5"},
    {"FourByteCharacter", "\xf0\x9f\x8c\x8d", L"\U0001F30D"},
    {"LoneHighByte", "a\xff" "b", L"a\xdcff" L"b"},
    {"OverlongNul", "\xc0\x80", L"\xdcc0\xdc80"},
    {"EncodedSurrogate", "\xed\xa0\x80", L"\xdced\xdca0\xdc80"},
    {"AboveUnicode", "\xf4\x90\x80\x80", L"\xdcf4\xdc90\xdc80\xdc80"},
    {"CutOffAtTheEnd", "x\xe2\x82", L"x\xdce2\xdc82"},
    {"ContinuationMissing", "\xe2" "A", L"\xdce2" L"A"},
};

class InspectText : public ::testing::TestWithParam<TextCase> {};

TEST_P(InspectText, DecodesAndRoundTrips) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Inspect::DecodeUtf8(c.bytes), c.wide);
  EXPECT_EQ(Inspect::EncodeUtf8(Inspect::DecodeUtf8(c.bytes).c_str()), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Utf8, InspectText, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(InspectTextEncode, NullIsEmpty) { EXPECT_EQ(Inspect::EncodeUtf8(nullptr), ""); }

}  // namespace
