// The same kind of short text stored in each encoding, read from a real file
// through the stream the parser uses, a buffer at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ReaderTestSupport.h"

namespace XmlEncodingTest {
namespace {

using namespace Xml::Encoding;

// The expected text is held as code points, so a row compares the same way however many bytes its
// encoding spends on a character.
struct EncodedFile {
  const char* file;
  EncodingId id;
  std::u32string text;
};

void PrintTo(const EncodedFile& c, std::ostream* os) { *os << c.file; }

// The Unicode rows include U+1F600, which takes a surrogate pair in UTF-16 and four bytes in
// UTF-8. The single-byte rows keep to what their code page holds: ISO-8859-1 has no euro sign, so
// its row ends in ± where the ISO-8859-15 row has €.
const EncodedFile kEncodedFiles[] = {
    {"utf8.txt", EncodingUtf8, U"Grüße, café € 😀\n"},
    {"utf16be.txt", EncodingUtf16BE, U"Grüße, café € 😀\n"},
    {"utf16le.txt", EncodingUtf16LE, U"Grüße, café € 😀\n"},
    {"utf32be.txt", EncodingUtf32BE, U"Grüße, café € 😀\n"},
    {"utf32le.txt", EncodingUtf32LE, U"Grüße, café € 😀\n"},
    {"iso-8859-1.txt", EncodingIso8859_1, U"Grüße, café ±\n"},
    {"iso-8859-15.txt", EncodingIso8859_15, U"Grüße, café €\n"},
    {"windows-1252.txt", EncodingWindows1252, U"Grüße, café € “quoted”\n"},
    {"iso-8859-5.txt", EncodingIso8859_5, U"Привет, мир\n"},
    {"windows-1251.txt", EncodingWindows1251, U"Привет, мир\n"},
    {"iso-8859-7.txt", EncodingIso8859_7, U"Καλημέρα κόσμε\n"},
    {"windows-1255.txt", EncodingWindows1255, U"שלום עולם\n"},
    {"tis-620.txt", EncodingTis620, U"สวัสดี ฿\n"},
    {"windows-874.txt", EncodingWindows874, U"สวัสดี €\n"},
};

class EncodedFiles : public ::testing::TestWithParam<EncodedFile> {};

TEST_P(EncodedFiles, DecodeToTheirText) {
  const EncodedFile& c = GetParam();
  // Binary mode matters because a text-mode stream may rewrite line-end bytes on some platforms,
  // which would damage UTF-16 and UTF-32 units.
  std::ifstream file(std::string(VISTREL_TEST_DATA_DIR) + "/" + c.file, std::ios::binary);
  ASSERT_TRUE(file.is_open()) << c.file;
  ReaderPtr reader = MakeReader(c.id, &file);
  std::u32string decoded;
  uint32_t codePoint = 0;
  ReadResult result = kEnd;
  while ((result = reader->ReadCharacter(codePoint)) == kCharacter) decoded.push_back(static_cast<char32_t>(codePoint));
  EXPECT_EQ(result, kEnd);
  // A reader that answered kEnd before reaching the end of the file would leave this flag clear.
  EXPECT_TRUE(file.eof());
  EXPECT_TRUE(decoded == c.text) << c.file << ": " << decoded.size() << " code points, expected " << c.text.size();
}

INSTANTIATE_TEST_SUITE_P(Files, EncodedFiles, ::testing::ValuesIn(kEncodedFiles),
                         [](const auto& info) { return TestNameOf(info.param.file); });

}  // namespace
}  // namespace XmlEncodingTest
