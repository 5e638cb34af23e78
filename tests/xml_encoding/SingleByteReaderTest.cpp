// The single-byte readers, every byte of every code page, against glibc's
// iconv as an independent reference, with the two changes the readers make to
// the published mappings: C0 controls other than tab, line feed and carriage
// return are refused, and so are bytes the code page leaves undefined.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <string>

#include "ReaderTestSupport.h"

namespace XmlEncodingTest {
namespace {

using namespace Xml::Encoding;

// Where glibc's mapping and the published one part, the reader follows the
// published one; each such range is named here so it is not overlooked.
struct KnownDifference {
  int firstByte;
  int lastByte;
  uint32_t firstCodePoint;  // what the reader gives for firstByte; the range runs on by one
  const char* why;
};

struct CodePage {
  EncodingId id;
  const char* iconvName;
  std::vector<KnownDifference> differences;
};

void PrintTo(const CodePage& c, std::ostream* os) { *os << c.iconvName; }

const CodePage kCodePages[] = {
    {EncodingIso8859_1, "ISO-8859-1", {}},
    {EncodingIso8859_2, "ISO-8859-2", {}},
    {EncodingIso8859_3, "ISO-8859-3", {}},
    {EncodingIso8859_4, "ISO-8859-4", {}},
    {EncodingIso8859_5, "ISO-8859-5", {}},
    {EncodingIso8859_6, "ISO-8859-6", {}},
    {EncodingIso8859_7, "ISO-8859-7", {}},
    {EncodingIso8859_8, "ISO-8859-8", {}},
    {EncodingIso8859_9, "ISO-8859-9", {}},
    {EncodingIso8859_10, "ISO-8859-10", {}},
    {EncodingIso8859_13, "ISO-8859-13", {}},
    {EncodingIso8859_14, "ISO-8859-14", {}},
    {EncodingIso8859_15, "ISO-8859-15", {}},
    {EncodingIso8859_16, "ISO-8859-16", {}},
    {EncodingTis620,
     "TIS-620",
     {{0x80, 0x9F, 0x80, "glibc leaves 0x80-0x9F undefined; TIS-620 keeps them as the C1 controls, like ISO 8859"}}},
    {EncodingWindows874, "CP874", {}},
    {EncodingWindows1250, "CP1250", {}},
    {EncodingWindows1251, "CP1251", {}},
    {EncodingWindows1252, "CP1252", {}},
    {EncodingWindows1253, "CP1253", {}},
    {EncodingWindows1254, "CP1254", {}},
    {EncodingWindows1255, "CP1255", {}},
    {EncodingWindows1256, "CP1256", {}},
    {EncodingWindows1257, "CP1257", {}},
    {EncodingWindows1258, "CP1258", {}},
};

constexpr uint32_t kUndefined = 0;

// glibc's code point for one byte, or kUndefined when it refuses the byte.
class IconvReference {
public:
  explicit IconvReference(const char* name) : cd_(iconv_open("UCS-4LE", name)) {}
  ~IconvReference() {
    if (IsOpen()) iconv_close(cd_);
  }
  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  uint32_t Convert(uint8_t byte) {
    char in = static_cast<char>(byte);
    unsigned char out[8] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return kUndefined;
    // CP1255 and CP1258 hold a base letter back in case a combining mark
    // follows; the flush hands it out.
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return kUndefined;
    if (sizeof out - outLeft != 4) return kUndefined;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
  }

private:
  iconv_t cd_;
};

// The reference with the readers' two changes applied.
uint32_t AllowedCodePoint(uint32_t reference) {
  if (reference < 0x20 && reference != 0x09 && reference != 0x0A && reference != 0x0D) return kUndefined;
  return reference;
}

class SingleByteAgainstIconv : public ::testing::TestWithParam<CodePage> {};

TEST_P(SingleByteAgainstIconv, EveryByte) {
  const CodePage& page = GetParam();
  IconvReference reference(page.iconvName);
  ASSERT_TRUE(reference.IsOpen()) << "glibc iconv does not know " << page.iconvName
                                  << "; the table has no reference to be checked against";
  MemoryStream stream;
  ReaderPtr reader = MakeReader(page.id, &stream);
  ASSERT_NE(reader, nullptr);
  int defined = 0;
  for (int byte = 0; byte < 256; ++byte) {
    uint32_t expected = AllowedCodePoint(reference.Convert(static_cast<uint8_t>(byte)));
    for (const KnownDifference& difference : page.differences) {
      if (byte < difference.firstByte || byte > difference.lastByte) continue;
      EXPECT_EQ(expected, kUndefined) << "glibc now maps byte " << byte << " of " << page.iconvName
                                      << "; revisit: " << difference.why;
      expected = difference.firstCodePoint + static_cast<uint32_t>(byte - difference.firstByte);
    }
    const uint8_t one = static_cast<uint8_t>(byte);
    stream.Reset(&one, 1);
    uint32_t out = 0;
    const ReadResult result = reader->ReadCharacter(out);
    if (expected == kUndefined) {
      EXPECT_EQ(result, kInvalid) << page.iconvName << " byte 0x" << std::hex << byte << " gave U+" << out;
    } else {
      ++defined;
      EXPECT_EQ(result, kCharacter) << page.iconvName << " byte 0x" << std::hex << byte;
      EXPECT_EQ(out, expected) << page.iconvName << " byte 0x" << std::hex << byte;
    }
  }
  // Every code page keeps at least ASCII and its three control characters.
  EXPECT_GE(defined, 3 + 0x60);
}

INSTANTIATE_TEST_SUITE_P(CodePages, SingleByteAgainstIconv, ::testing::ValuesIn(kCodePages),
                         [](const auto& info) { return TestNameOf(info.param.iconvName); });

// Bytes worth naming, independent of any reference.
struct SingleByteCase {
  const char* name;
  EncodingId id;
  uint8_t byte;
  ReadStep step;
};

void PrintTo(const SingleByteCase& c, std::ostream* os) { *os << c.name; }

const SingleByteCase kSingleByteCases[] = {
    {"Windows1252Euro", EncodingWindows1252, 0x80, {kCharacter, 0x20AC}},
    {"Windows1252Undefined81", EncodingWindows1252, 0x81, {kInvalid}},
    {"Windows1252Undefined9D", EncodingWindows1252, 0x9D, {kInvalid}},
    {"Iso8859_1Nul", EncodingIso8859_1, 0x00, {kInvalid}},
    {"Iso8859_1LastByte", EncodingIso8859_1, 0xFF, {kCharacter, 0xFF}},
    {"Iso8859_1C1Control", EncodingIso8859_1, 0x85, {kCharacter, 0x85}},
    {"Iso8859_1Tab", EncodingIso8859_1, 0x09, {kCharacter, 0x09}},
    {"Iso8859_1Control1F", EncodingIso8859_1, 0x1F, {kInvalid}},
    {"Iso8859_1Delete", EncodingIso8859_1, 0x7F, {kCharacter, 0x7F}},
    {"Iso8859_15Euro", EncodingIso8859_15, 0xA4, {kCharacter, 0x20AC}},
    {"Iso8859_3Undefined", EncodingIso8859_3, 0xA5, {kInvalid}},
    {"Tis620NoBreakSpaceUndefined", EncodingTis620, 0xA0, {kInvalid}},
    {"Tis620FirstThai", EncodingTis620, 0xA1, {kCharacter, 0x0E01}},
    {"Tis620GapDB", EncodingTis620, 0xDB, {kInvalid}},
    {"Tis620Baht", EncodingTis620, 0xDF, {kCharacter, 0x0E3F}},
    {"Tis620LastThai", EncodingTis620, 0xFB, {kCharacter, 0x0E5B}},
    {"Tis620AfterLast", EncodingTis620, 0xFC, {kInvalid}},
    {"Tis620C1Control", EncodingTis620, 0x80, {kCharacter, 0x80}},
    {"Windows874Euro", EncodingWindows874, 0x80, {kCharacter, 0x20AC}},
    {"Windows874Undefined81", EncodingWindows874, 0x81, {kInvalid}},
    {"Windows874Ellipsis", EncodingWindows874, 0x85, {kCharacter, 0x2026}},
    {"Windows874NoBreakSpace", EncodingWindows874, 0xA0, {kCharacter, 0xA0}},
    // Later Windows versions map 0xCA to U+05BA; the published table and
    // glibc leave it undefined.
    {"Windows1255UndefinedCA", EncodingWindows1255, 0xCA, {kInvalid}},
};

class SingleByteCases : public ::testing::TestWithParam<SingleByteCase> {};

TEST_P(SingleByteCases, GivesResult) {
  const SingleByteCase& c = GetParam();
  MemoryStream stream(Bytes{c.byte});
  ReaderPtr reader = MakeReader(c.id, &stream);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReadSteps(*reader, 2), (std::vector<ReadStep>{c.step, {kEnd}}));
}

INSTANTIATE_TEST_SUITE_P(SingleByte, SingleByteCases, ::testing::ValuesIn(kSingleByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace XmlEncodingTest
