// Which reader each encoding gets, and how every reader meets a stream that is
// missing or fails: -2 on every call, never an exception.
#include <gtest/gtest.h>

#include <type_traits>
#include <typeinfo>

#include "ReaderTestSupport.h"

namespace XmlEncodingTest {
namespace {

using namespace Xml::Encoding;

static_assert(std::is_abstract_v<CharactersReader>);
static_assert(std::is_abstract_v<Utf8ReaderBase>);
static_assert(std::is_base_of_v<Utf8ReaderBase, Utf8StreamReader>);
// ReaderPtr deletes through a CharactersReader pointer, so without a virtual destructor destroying
// a derived reader would be undefined behaviour.
static_assert(std::has_virtual_destructor_v<CharactersReader>);

// Holding a reference is enough, because the object typeid yields lives until the program ends.
struct ReaderKind {
  EncodingId id;
  const std::type_info& type;
};

const ReaderKind kReaderKinds[] = {
    {EncodingUtf8, typeid(Utf8StreamReader)},
    {EncodingUtf16BE, typeid(Utf16BEStreamReader)},
    {EncodingUtf16LE, typeid(Utf16LEStreamReader)},
    {EncodingUtf32BE, typeid(Utf32BEStreamReader)},
    {EncodingUtf32LE, typeid(Utf32LEStreamReader)},
    {EncodingIso8859_1, typeid(ISO_8859_1_StreamReader)},
    {EncodingIso8859_2, typeid(ISO_8859_2_StreamReader)},
    {EncodingIso8859_3, typeid(ISO_8859_3_StreamReader)},
    {EncodingIso8859_4, typeid(ISO_8859_4_StreamReader)},
    {EncodingIso8859_5, typeid(ISO_8859_5_StreamReader)},
    {EncodingIso8859_6, typeid(ISO_8859_6_StreamReader)},
    {EncodingIso8859_7, typeid(ISO_8859_7_StreamReader)},
    {EncodingIso8859_8, typeid(ISO_8859_8_StreamReader)},
    {EncodingIso8859_9, typeid(ISO_8859_9_StreamReader)},
    {EncodingIso8859_10, typeid(ISO_8859_10_StreamReader)},
    {EncodingIso8859_13, typeid(ISO_8859_13_StreamReader)},
    {EncodingIso8859_14, typeid(ISO_8859_14_StreamReader)},
    {EncodingIso8859_15, typeid(ISO_8859_15_StreamReader)},
    {EncodingIso8859_16, typeid(ISO_8859_16_StreamReader)},
    {EncodingTis620, typeid(TIS620StreamReader)},
    {EncodingWindows874, typeid(Windows874StreamReader)},
    {EncodingWindows1250, typeid(Windows1250StreamReader)},
    {EncodingWindows1251, typeid(Windows1251StreamReader)},
    {EncodingWindows1252, typeid(Windows1252StreamReader)},
    {EncodingWindows1253, typeid(Windows1253StreamReader)},
    {EncodingWindows1254, typeid(Windows1254StreamReader)},
    {EncodingWindows1255, typeid(Windows1255StreamReader)},
    {EncodingWindows1256, typeid(Windows1256StreamReader)},
    {EncodingWindows1257, typeid(Windows1257StreamReader)},
    {EncodingWindows1258, typeid(Windows1258StreamReader)},
};

TEST(ReaderFactory, EachEncodingGetsItsOwnReader) {
  // A reader encoding without a row fails here; the loop alone would silently pass over it.
  ASSERT_EQ(std::size(kReaderKinds), EncodingsWithReader().size());
  for (const ReaderKind& kind : kReaderKinds) {
    ReaderPtr reader = MakeReader(kind.id, nullptr);
    ASSERT_NE(reader, nullptr) << GetEncodingName(kind.id);
    // typeid applied to a reference to a polymorphic class gives the dynamic type, so the
    // comparison is with the concrete reader and not with CharactersReader.
    const CharactersReader& made = *reader;
    EXPECT_EQ(typeid(made), kind.type) << GetEncodingName(kind.id);
    // The single-byte factory is also called directly. It must return null for the UTF encodings,
    // and a reader it does return is owned and released by ReaderPtr.
    ReaderPtr singleByte(CreateSingleByteReader(kind.id, nullptr));
    EXPECT_EQ(singleByte != nullptr, IsSingleByteEncoding(kind.id)) << GetEncodingName(kind.id);
    // This ties the enumeration's order to its meaning: every reader id from EncodingIso8859_1
    // upwards is single-byte. A multi-byte encoding added after that point would break the rule.
    EXPECT_EQ(IsSingleByteEncoding(kind.id), kind.id >= EncodingIso8859_1) << GetEncodingName(kind.id);
  }
}

TEST(ReaderFactory, NoReaderWithoutAByteOrder) {
  // UTF-16 and UTF-32 have accepted names but leave the byte order open, so neither factory can
  // pick a reader for them. The other two values are the bounds around the real ids.
  for (EncodingId id : {EncodingUnknown, EncodingUtf16, EncodingUtf32, EncodingCount}) {
    EXPECT_EQ(CreateReader(id, nullptr), nullptr) << id;
    EXPECT_EQ(CreateSingleByteReader(id, nullptr), nullptr) << id;
  }
}

class EveryReader : public ::testing::TestWithParam<EncodingId> {};

TEST_P(EveryReader, NullStreamFailsOnEveryCall) {
  ReaderPtr reader = MakeReader(GetParam(), nullptr);
  ASSERT_NE(reader, nullptr);
  // A step written as {kFailure} leaves its code point at kAnyCodePoint, so only the result is
  // compared.
  EXPECT_EQ(ReadSteps(*reader, 3), (std::vector<ReadStep>{{kFailure}, {kFailure}, {kFailure}}));
}

TEST_P(EveryReader, FailingBufferIsAStreamError) {
  // With no bytes to serve, the very first read reaches underflow, which throws. An exception that
  // escaped ReadCharacter would fail the test.
  FailingBuffer buffer({});
  std::istream stream(&buffer);
  ReaderPtr reader = MakeReader(GetParam(), &stream);
  EXPECT_EQ(ReadSteps(*reader, 2), (std::vector<ReadStep>{{kFailure}, {kFailure}}));
}

// A stream already marked bad reports a failure, not the end of input.
TEST_P(EveryReader, BadStreamAtEndIsAStreamError) {
  MemoryStream stream;
  // The stream is also empty, so a reader that looked only for missing data would answer kEnd. The
  // bad bit has to take precedence.
  stream.setstate(std::ios::badbit);
  ReaderPtr reader = MakeReader(GetParam(), &stream);
  EXPECT_EQ(ReadSteps(*reader, 1), (std::vector<ReadStep>{{kFailure}}));
}

// "A" in the reader's own form, then a failing read: the character comes
// through before the failure does.
TEST_P(EveryReader, FailureAfterACharacter) {
  Bytes letterA;
  switch (GetParam()) {
    case EncodingUtf16BE: letterA = {0x00, 0x41}; break;
    case EncodingUtf16LE: letterA = {0x41, 0x00}; break;
    case EncodingUtf32BE: letterA = {0x00, 0x00, 0x00, 0x41}; break;
    case EncodingUtf32LE: letterA = {0x41, 0x00, 0x00, 0x00}; break;
    // UTF-8 and the single-byte code pages all encode U+0041 as the one byte 0x41.
    default: letterA = {0x41}; break;
  }
  FailingBuffer buffer(letterA);
  std::istream stream(&buffer);
  ReaderPtr reader = MakeReader(GetParam(), &stream);
  // A reader that fetches ahead may meet the failure while it still holds the letter, and must
  // hand the letter out first.
  EXPECT_EQ(ReadSteps(*reader, 2), (std::vector<ReadStep>{{kCharacter, 0x41}, {kFailure}}));
}

INSTANTIATE_TEST_SUITE_P(Readers, EveryReader, ::testing::ValuesIn(EncodingsWithReader()),
                         [](const auto& info) { return std::string(TestNameOf(info.param)); });

// A read failing inside a character is a stream error, not a broken character.
struct PartialCase {
  const char* name;
  EncodingId id;
  // These bytes must form an incomplete character; a complete one would be returned as kCharacter
  // before the failure showed.
  Bytes before;
};

void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

// Several rows cut U+1F600 short. In UTF-8 it is F0 9F 98 80, here without its last byte. In
// UTF-16 it is D83D DE00: one row stops after the high surrogate, stored as 3D D8 in little-endian
// order, and another after the first byte of the low one.
const PartialCase kPartialCases[] = {
    {"Utf8AfterLead", EncodingUtf8, {0xE2}},
    {"Utf8BeforeLastByte", EncodingUtf8, {0xF0, 0x9F, 0x98}},
    {"Utf16InsideUnit", EncodingUtf16BE, {0x00}},
    {"Utf16BeforeLowSurrogate", EncodingUtf16LE, {0x3D, 0xD8}},
    {"Utf16InsideLowSurrogate", EncodingUtf16BE, {0xD8, 0x3D, 0xDE}},
    {"Utf32AfterOneByte", EncodingUtf32LE, {0x41}},
    {"Utf32AfterThreeBytes", EncodingUtf32BE, {0x00, 0x00, 0x00}},
};

class FailureInsideCharacter : public ::testing::TestWithParam<PartialCase> {};

TEST_P(FailureInsideCharacter, IsAStreamError) {
  FailingBuffer buffer(GetParam().before);
  std::istream stream(&buffer);
  ReaderPtr reader = MakeReader(GetParam().id, &stream);
  // The same bytes followed by a normal end of input would be a truncated character. Here the read
  // itself failed, so kInvalid would blame the data for a fault of the stream.
  EXPECT_EQ(ReadSteps(*reader, 1), (std::vector<ReadStep>{{kFailure}}));
}

INSTANTIATE_TEST_SUITE_P(Readers, FailureInsideCharacter, ::testing::ValuesIn(kPartialCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace XmlEncodingTest
