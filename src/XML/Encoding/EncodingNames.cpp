/*
 * Maps between encoding ids, their registered names and the readers that decode them. A name from
 * a declaration goes through FindEncoding, which tries the name lists in a set order and answers
 * an id; CreateReader then turns that id into a decoder for a stream. The name table is indexed
 * directly by id, so its rows must stay in the order of the enum, and the public functions check
 * an id's range before they index. UTF-16 and UTF-32 without a byte order can be found by name but
 * have no reader, so the caller has to settle the byte order in between.
 */
#include "XML/Encoding/EncodingNames.h"

#include <iterator>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/Encoding/SingleByteStreamReader.h"
#include "XML/Encoding/Utf16StreamReader.h"
#include "XML/Encoding/Utf32StreamReader.h"
#include "XML/Encoding/Utf8StreamReader.h"

namespace Xml::Encoding {
namespace {

// The IANA names and aliases, preferred name first.
constexpr const char* kUtf8Names[] = {"UTF-8", "csUTF8"};
// Kept apart from the BE and LE lists below, so a declaration of plain "UTF-16" gives an id that
// leaves the byte order open.
constexpr const char* kUtf16Names[] = {"UTF-16", "csUTF16"};
constexpr const char* kUtf16BENames[] = {"UTF-16BE", "csUTF16BE"};
constexpr const char* kUtf16LENames[] = {"UTF-16LE", "csUTF16LE"};
constexpr const char* kUtf32Names[] = {"UTF-32", "csUTF32"};
constexpr const char* kUtf32BENames[] = {"UTF-32BE", "csUTF32BE"};
constexpr const char* kUtf32LENames[] = {"UTF-32LE", "csUTF32LE"};
// All eight spellings lead to the same id, but GetEncodingName gives back only the first, so the
// preferred name has to stay in front.
constexpr const char* kIso8859_1Names[] = {"ISO-8859-1", "iso-ir-100", "ISO_8859-1", "latin1",
                                           "l1",         "IBM819",     "CP819",      "csISOLatin1"};
constexpr const char* kIso8859_2Names[] = {"ISO-8859-2", "iso-ir-101", "ISO_8859-2", "latin2", "l2", "csISOLatin2"};
constexpr const char* kIso8859_3Names[] = {"ISO-8859-3", "iso-ir-109", "ISO_8859-3", "latin3", "l3", "csISOLatin3"};
constexpr const char* kIso8859_4Names[] = {"ISO-8859-4", "iso-ir-110", "ISO_8859-4", "latin4", "l4", "csISOLatin4"};
constexpr const char* kIso8859_5Names[] = {"ISO-8859-5", "iso-ir-144", "ISO_8859-5", "cyrillic", "csISOLatinCyrillic"};
constexpr const char* kIso8859_6Names[] = {"ISO-8859-6", "iso-ir-127", "ISO_8859-6", "ECMA-114",
                                           "ASMO-708",   "arabic",     "csISOLatinArabic"};
constexpr const char* kIso8859_7Names[] = {"ISO-8859-7", "iso-ir-126", "ISO_8859-7", "ELOT_928",
                                           "ECMA-118",   "greek",      "greek8",     "csISOLatinGreek"};
constexpr const char* kIso8859_8Names[] = {"ISO-8859-8", "iso-ir-138", "ISO_8859-8", "hebrew", "csISOLatinHebrew"};
// From here on the latin number differs from the part number: latin5 is part 9, latin6 part 10,
// latin8 part 14 and latin10 part 16.
constexpr const char* kIso8859_9Names[] = {"ISO-8859-9", "iso-ir-148", "ISO_8859-9", "latin5", "l5", "csISOLatin5"};
constexpr const char* kIso8859_10Names[] = {"ISO-8859-10", "iso-ir-157",  "l6",
                                            "ISO_8859-10", "csISOLatin6", "latin6"};
// The parts jump from 10 to 13, so a row in kNamesById cannot be worked out from the part number:
// part 10 is row 17 and part 13 is row 18.
constexpr const char* kIso8859_13Names[] = {"ISO-8859-13", "csISO885913"};
constexpr const char* kIso8859_14Names[] = {"ISO-8859-14", "iso-ir-199", "ISO_8859-14", "latin8",
                                            "iso-celtic",  "l8",         "csISO885914"};
constexpr const char* kIso8859_15Names[] = {"ISO-8859-15", "ISO_8859-15", "Latin-9", "csISO885915"};
constexpr const char* kIso8859_16Names[] = {"ISO-8859-16", "iso-ir-226", "ISO_8859-16",
                                            "latin10",     "l10",        "csISO885916"};
constexpr const char* kTis620Names[] = {"TIS-620", "csTIS620"};
constexpr const char* kWindows874Names[] = {"windows-874", "cswindows874"};
constexpr const char* kWindows1250Names[] = {"windows-1250", "cswindows1250"};
constexpr const char* kWindows1251Names[] = {"windows-1251", "cswindows1251"};
constexpr const char* kWindows1252Names[] = {"windows-1252", "cswindows1252"};
constexpr const char* kWindows1253Names[] = {"windows-1253", "cswindows1253"};
constexpr const char* kWindows1254Names[] = {"windows-1254", "cswindows1254"};
constexpr const char* kWindows1255Names[] = {"windows-1255", "cswindows1255"};
constexpr const char* kWindows1256Names[] = {"windows-1256", "cswindows1256"};
constexpr const char* kWindows1257Names[] = {"windows-1257", "cswindows1257"};
constexpr const char* kWindows1258Names[] = {"windows-1258", "cswindows1258"};

// Takes the array by reference so that its length N is deduced; adding an alias to a list needs no
// count changed by hand. The result points at the array and copies nothing.
template <size_t N>
constexpr EncodingNameList ListOf(const char* const (&names)[N]) {
  return {names, N};
}

// Indexed by EncodingId.
constexpr EncodingNameList kNamesById[EncodingCount] = {
    {nullptr, 0},
    ListOf(kUtf8Names),
    ListOf(kUtf16Names),
    ListOf(kUtf16BENames),
    ListOf(kUtf16LENames),
    ListOf(kUtf32Names),
    ListOf(kUtf32BENames),
    ListOf(kUtf32LENames),
    ListOf(kIso8859_1Names),
    ListOf(kIso8859_2Names),
    ListOf(kIso8859_3Names),
    ListOf(kIso8859_4Names),
    ListOf(kIso8859_5Names),
    ListOf(kIso8859_6Names),
    ListOf(kIso8859_7Names),
    ListOf(kIso8859_8Names),
    ListOf(kIso8859_9Names),
    ListOf(kIso8859_10Names),
    ListOf(kIso8859_13Names),
    ListOf(kIso8859_14Names),
    ListOf(kIso8859_15Names),
    ListOf(kIso8859_16Names),
    ListOf(kTis620Names),
    ListOf(kWindows874Names),
    ListOf(kWindows1250Names),
    ListOf(kWindows1251Names),
    ListOf(kWindows1252Names),
    ListOf(kWindows1253Names),
    ListOf(kWindows1254Names),
    ListOf(kWindows1255Names),
    ListOf(kWindows1256Names),
    ListOf(kWindows1257Names),
    ListOf(kWindows1258Names),
};

// The order in which a declaration is tried against the encodings.
constexpr EncodingId kTestOrder[] = {
    EncodingUtf8,        EncodingUtf16,       EncodingUtf32,       EncodingUtf16BE,     EncodingUtf16LE,
    EncodingUtf32BE,     EncodingUtf32LE,     EncodingIso8859_1,   EncodingIso8859_2,   EncodingWindows874,
    EncodingWindows1250, EncodingWindows1251, EncodingWindows1252, EncodingWindows1253, EncodingWindows1254,
    EncodingWindows1255, EncodingWindows1256, EncodingWindows1257, EncodingWindows1258, EncodingIso8859_3,
    EncodingIso8859_4,   EncodingIso8859_5,   EncodingIso8859_6,   EncodingIso8859_7,   EncodingIso8859_8,
    EncodingIso8859_9,   EncodingIso8859_10,  EncodingIso8859_13,  EncodingIso8859_14,  EncodingIso8859_15,
    EncodingIso8859_16,  EncodingTis620,
};
// Compares the number of entries only: 32 ids tried against 33 enum values less EncodingUnknown. A
// new encoding therefore needs a place in kTestOrder before this compiles, along with its row in
// kNamesById.
static_assert(std::size(kTestOrder) == EncodingCount - 1, "every encoding is tried once");

// Shared by the three FindEncoding overloads, which differ only in the type of their characters.
// It goes through the names of one encoding after another until one matches; a name on no list
// gives EncodingUnknown.
template <typename CodeUnit>
EncodingId Find(const CodeUnit* name, size_t length) noexcept {
  if (name == nullptr) return EncodingUnknown;
  for (EncodingId id : kTestOrder) {
    const EncodingNameList list = kNamesById[id];
    for (size_t i = 0; i < list.count; ++i) {
      // The first match wins, so a name standing in two lists would go to the encoding that comes
      // earlier in kTestOrder.
      if (MatchEncodingName(name, length, list.names[i])) return id;
    }
  }
  return EncodingUnknown;
}

// Guards the table index at both ends. EncodingUnknown and EncodingCount are themselves refused,
// which leaves rows 1 to 32, each with at least one name.
bool IsKnown(EncodingId id) noexcept { return id > EncodingUnknown && id < EncodingCount; }

}  // namespace

// The list points into constant arrays that live as long as the program, so the caller frees
// nothing. For an id out of range the count is 0 and a loop over the names does no steps.
EncodingNameList GetEncodingNames(EncodingId id) noexcept {
  return IsKnown(id) ? kNamesById[id] : EncodingNameList{nullptr, 0};
}

// An id out of range gives an empty text rather than null, so the result can be printed or
// compared without a test. Reading names[0] relies on each known encoding having a name.
const char* GetEncodingName(EncodingId id) noexcept { return IsKnown(id) ? kNamesById[id].names[0] : ""; }

EncodingId FindEncoding(const char32_t* name, size_t length) noexcept { return Find(name, length); }
EncodingId FindEncoding(const uint32_t* name, size_t length) noexcept { return Find(name, length); }
EncodingId FindEncoding(const char* name, size_t length) noexcept { return Find(name, length); }

// A range test that holds only while the enum keeps all single-byte encodings together, from
// ISO-8859-1 to windows-1258. A multi-byte encoding added between them would be taken for a
// single-byte one.
bool IsSingleByteEncoding(EncodingId id) noexcept { return id >= EncodingIso8859_1 && id <= EncodingWindows1258; }

// Makes a new reader, which the caller has to delete, or answers null when the id has none. The
// stream is passed on without a check.
CharactersReader* CreateReader(EncodingId id, std::istream* stream) {
  // There is no default label, so a compiler that warns about unhandled enum values can point out
  // an encoding added without a reader.
  switch (id) {
    case EncodingUtf8: return VISTREL_NEW(Utf8StreamReader, stream);
    case EncodingUtf16BE: return VISTREL_NEW(Utf16BEStreamReader, stream);
    case EncodingUtf16LE: return VISTREL_NEW(Utf16LEStreamReader, stream);
    case EncodingUtf32BE: return VISTREL_NEW(Utf32BEStreamReader, stream);
    case EncodingUtf32LE: return VISTREL_NEW(Utf32LEStreamReader, stream);
    case EncodingIso8859_1: return VISTREL_NEW(ISO_8859_1_StreamReader, stream);
    case EncodingIso8859_2: return VISTREL_NEW(ISO_8859_2_StreamReader, stream);
    case EncodingIso8859_3: return VISTREL_NEW(ISO_8859_3_StreamReader, stream);
    case EncodingIso8859_4: return VISTREL_NEW(ISO_8859_4_StreamReader, stream);
    case EncodingIso8859_5: return VISTREL_NEW(ISO_8859_5_StreamReader, stream);
    case EncodingIso8859_6: return VISTREL_NEW(ISO_8859_6_StreamReader, stream);
    case EncodingIso8859_7: return VISTREL_NEW(ISO_8859_7_StreamReader, stream);
    case EncodingIso8859_8: return VISTREL_NEW(ISO_8859_8_StreamReader, stream);
    case EncodingIso8859_9: return VISTREL_NEW(ISO_8859_9_StreamReader, stream);
    case EncodingIso8859_10: return VISTREL_NEW(ISO_8859_10_StreamReader, stream);
    case EncodingIso8859_13: return VISTREL_NEW(ISO_8859_13_StreamReader, stream);
    case EncodingIso8859_14: return VISTREL_NEW(ISO_8859_14_StreamReader, stream);
    case EncodingIso8859_15: return VISTREL_NEW(ISO_8859_15_StreamReader, stream);
    case EncodingIso8859_16: return VISTREL_NEW(ISO_8859_16_StreamReader, stream);
    case EncodingTis620: return VISTREL_NEW(TIS620StreamReader, stream);
    case EncodingWindows874: return VISTREL_NEW(Windows874StreamReader, stream);
    case EncodingWindows1250: return VISTREL_NEW(Windows1250StreamReader, stream);
    case EncodingWindows1251: return VISTREL_NEW(Windows1251StreamReader, stream);
    case EncodingWindows1252: return VISTREL_NEW(Windows1252StreamReader, stream);
    case EncodingWindows1253: return VISTREL_NEW(Windows1253StreamReader, stream);
    case EncodingWindows1254: return VISTREL_NEW(Windows1254StreamReader, stream);
    case EncodingWindows1255: return VISTREL_NEW(Windows1255StreamReader, stream);
    case EncodingWindows1256: return VISTREL_NEW(Windows1256StreamReader, stream);
    case EncodingWindows1257: return VISTREL_NEW(Windows1257StreamReader, stream);
    case EncodingWindows1258: return VISTREL_NEW(Windows1258StreamReader, stream);
    // These ids name no concrete byte layout. For UTF-16 and UTF-32 the caller must choose the BE
    // or LE id first, for instance from a byte order mark.
    case EncodingUnknown:
    case EncodingUtf16:
    case EncodingUtf32:
    case EncodingCount: break;
  }
  return nullptr;
}

// Narrower than CreateReader: EncodingUtf8 gives null here although it has a reader. The range
// test comes first, so no reader is made and then thrown away.
CharactersReader* CreateSingleByteReader(EncodingId id, std::istream* stream) {
  return IsSingleByteEncoding(id) ? CreateReader(id, stream) : nullptr;
}

}  // namespace Xml::Encoding
