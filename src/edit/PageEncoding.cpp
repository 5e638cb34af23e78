/*
 * Finds out how a page's bytes encode characters and turns new text into bytes of the same
 * encoding, so that it can be spliced into the page. Detect goes by the byte order mark first,
 * then by the XML declaration, and otherwise takes UTF-8. For a single-byte encoding the
 * constructor builds a table from byte to code point, which CanHold and AppendCharacter search
 * backwards. The three Encode methods all write through AppendCharacter, and characters the
 * encoding cannot hold become numeric references.
 */
#include "edit/PageEncoding.h"

#include <cstdio>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/Encoding/CharactersReader.h"
#include "XML/XmlFileStream.h"
#include "XML/XmlPullParser.h"

namespace Edit {

namespace {

using Xml::Encoding::EncodingId;

bool StartsWith(const std::string& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && bytes.compare(0, prefix.size(), prefix) == 0;
}

// The encoding the XML declaration names, as the loader reads the declaration.
EncodingId DeclaredEncoding(const std::string& bytes) {
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  Xml::XmlPullParser parser(input);
  // Only the first item of the page can be the declaration; anything else there means no encoding
  // is declared.
  if (!parser.Read() || parser.GetNodeKind() != Xml::NodeKindXmlDeclaration) return Xml::Encoding::EncodingUnknown;
  for (uint64_t i = 0; i < parser.GetAttributesCount(); ++i) {
    const Xml::XmlPullParser::Attribute& attribute = parser.GetAttributeAt(i);
    if (attribute.name == "encoding") return Xml::Encoding::FindEncoding(std::string_view(attribute.value));
  }
  return Xml::Encoding::EncodingUnknown;
}

// Leaves out most control characters, the surrogates, and 0xFFFE and 0xFFFF, which XML does not
// allow in a document.
bool IsXmlCharacter(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The lead byte carries the top bits and each following byte six more. For 0x20AC the third branch
// gives E2, 82, AC.
void AppendUtf8(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUnit(uint32_t unit, int bytes, bool bigEndian, std::string& out) {
  for (int i = 0; i < bytes; ++i) {
    // The shift picks the byte to write next. For 0x20AC in two bytes, big-endian shifts by 8 and
    // then 0, giving 20 AC; little-endian gives AC 20.
    const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
    out += static_cast<char>((unit >> shift) & 0xFF);
  }
}

}  // namespace

PageEncoding PageEncoding::Detect(const std::string& bytes) {
  // The four-byte marks must be tested first, because the UTF-32 little-endian mark begins with FF
  // FE, the whole UTF-16 one. Their lengths are given explicitly since the literals contain zero
  // bytes, which would otherwise end them early.
  if (StartsWith(bytes, std::string_view("\0\0\xFE\xFF", 4))) return PageEncoding(Xml::Encoding::EncodingUtf32BE);
  if (StartsWith(bytes, std::string_view("\xFF\xFE\0\0", 4))) return PageEncoding(Xml::Encoding::EncodingUtf32LE);
  if (StartsWith(bytes, "\xFE\xFF")) return PageEncoding(Xml::Encoding::EncodingUtf16BE);
  if (StartsWith(bytes, "\xFF\xFE")) return PageEncoding(Xml::Encoding::EncodingUtf16LE);
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return PageEncoding(Xml::Encoding::EncodingUtf8);
  const EncodingId declared = DeclaredEncoding(bytes);
  // A declared name counts only when it is a single-byte encoding; a multi-byte one declared
  // without a mark is treated as UTF-8.
  return PageEncoding(Xml::Encoding::IsSingleByteEncoding(declared) ? declared : Xml::Encoding::EncodingUtf8);
}

PageEncoding::PageEncoding(EncodingId id) : _id(id) {
  if (!Xml::Encoding::IsSingleByteEncoding(id)) return;
  // The loader's own decoders say what each byte stands for.
  for (int byte = 0; byte < 256; ++byte) {
    const char one = static_cast<char>(byte);
    // Each byte gets a stream and reader of its own, so it is decoded by itself. A byte that
    // yields no character leaves its table entry alone.
    Xml::MemoryInputStream input(&one, 1);
    Xml::Encoding::CharactersReader* reader = Xml::Encoding::CreateReader(id, &input);
    uint32_t codePoint = 0;
    if (reader != nullptr && reader->ReadCharacter(codePoint) == Xml::Encoding::ReadResult::Character) {
      _byteToCodePoint[static_cast<size_t>(byte)] = codePoint;
    }
    VISTREL_DELETE(reader);
  }
}

bool PageEncoding::CanHold(uint32_t codePoint) const {
  if (!Xml::Encoding::IsSingleByteEncoding(_id)) return true;
  for (uint32_t held : _byteToCodePoint) {
    // A zero entry means the byte has no character, so code point 0 is never reported as held.
    if (held == codePoint && held != 0) return true;
  }
  return false;
}

void PageEncoding::AppendCharacter(uint32_t c, std::string& out) const {
  switch (_id) {
    case Xml::Encoding::EncodingUtf16LE:
    case Xml::Encoding::EncodingUtf16BE: {
      const bool big = _id == Xml::Encoding::EncodingUtf16BE;
      if (c < 0x10000) {
        AppendUnit(c, 2, big, out);
      } else {
        // Characters beyond 0xFFFF take two surrogate units. For 0x1F600 the remainder is 0xF600:
        // its upper bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        AppendUnit(0xD800 + ((c - 0x10000) >> 10), 2, big, out);
        AppendUnit(0xDC00 + ((c - 0x10000) & 0x3FF), 2, big, out);
      }
      return;
    }
    case Xml::Encoding::EncodingUtf32LE:
    case Xml::Encoding::EncodingUtf32BE: AppendUnit(c, 4, _id == Xml::Encoding::EncodingUtf32BE, out); return;
    default: break;
  }
  if (Xml::Encoding::IsSingleByteEncoding(_id)) {
    for (size_t byte = 0; byte < _byteToCodePoint.size(); ++byte) {
      if (_byteToCodePoint[byte] == c && c != 0) {
        out += static_cast<char>(byte);
        return;
      }
    }
  }
  // For a single-byte page this is reached only when the table lacks the character, and UTF-8
  // bytes would be wrong there. That is why EncodeText and EncodeValue ask CanHold first.
  AppendUtf8(c, out);
}

// Markup characters such as & and < go out as they are; only characters the encoding cannot hold
// are replaced by references.
std::string PageEncoding::EncodeText(std::wstring_view text) const {
  std::string out;
  for (wchar_t character : text) {
    const uint32_t c = static_cast<uint32_t>(character);
    if (CanHold(c)) {
      AppendCharacter(c, out);
    } else {
      char numeric[16];
      std::snprintf(numeric, sizeof numeric, "&#x%X;", static_cast<unsigned>(c));
      out += EncodeMarkup(numeric);
    }
  }
  return out;
}

std::string PageEncoding::EncodeMarkup(std::string_view ascii) const {
  std::string out;
  // The cast keeps a char with its high bit set from turning into a huge code point by sign
  // extension.
  for (char c : ascii) AppendCharacter(static_cast<unsigned char>(c), out);
  return out;
}

// Only the quote that encloses the value is escaped: with a double quote as delimiter, a<"b'
// becomes a&lt;&quot;b'.
std::string PageEncoding::EncodeValue(std::wstring_view text, char quote) const {
  std::string out;
  for (wchar_t character : text) {
    uint32_t c = static_cast<uint32_t>(character);
    if (!IsXmlCharacter(c)) c = 0xFFFD;
    const char* reference = nullptr;
    if (c == '&') reference = "&amp;";
    if (c == '<') reference = "&lt;";
    if (c == '"' && quote == '"') reference = "&quot;";
    if (c == '\'' && quote == '\'') reference = "&apos;";
    if (reference != nullptr) {
      out += EncodeMarkup(reference);
    } else if (c == 0x9 || c == 0xA || c == 0xD || !CanHold(c)) {
      char numeric[16];
      std::snprintf(numeric, sizeof numeric, "&#x%X;", static_cast<unsigned>(c));
      out += EncodeMarkup(numeric);
    } else {
      AppendCharacter(c, out);
    }
  }
  return out;
}

}  // namespace Edit
