// Runs the pull parser over bytes held in memory and records what it hands
// out, so that a test case is a table row: input, nodes, error and position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <ostream>
#include <string>
#include <vector>

#include "XML/XmlFileStream.h"
#include "XML/XmlPullParser.h"

namespace Xml {

// Errors print as their numbers in failure messages.
inline std::ostream& operator<<(std::ostream& out, XmlError error) { return out << ErrorNumber(error); }

}  // namespace Xml

namespace XmlTest {

// Start(a) End(a) Empty(a) Text(x) CData(x) Decl(xml) Comment(x) PI(target|value)
// Entity(name) Doctype(name|value) WS(...) with line feeds and tabs written \n and \t.
inline std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string Describe(const Xml::XmlPullParser& parser) {
  std::string name = parser.GetName();
  // Tags and the declaration list their attributes as written: name=value.
  for (uint64_t i = 0; i < parser.GetAttributesCount(); ++i) {
    const auto& attribute = parser.GetAttributeAt(i);
    name += " " + attribute.name + "=" + Escape(attribute.value);
  }
  const std::string value = Escape(parser.GetValue());
  switch (parser.GetNodeKind()) {
    case Xml::NodeKindStartTag: return "Start(" + name + ")";
    case Xml::NodeKindEndTag: return "End(" + name + ")";
    case Xml::NodeKindEmptyElementTag: return "Empty(" + name + ")";
    case Xml::NodeKindText: return "Text(" + value + ")";
    case Xml::NodeKindCData: return "CData(" + value + ")";
    case Xml::NodeKindXmlDeclaration: return "Decl(" + name + ")";
    case Xml::NodeKindComment: return "Comment(" + value + ")";
    case Xml::NodeKindProcessingInstruction: return "PI(" + name + "|" + value + ")";
    case Xml::NodeKindEntityReference: return "Entity(" + name + ")";
    case Xml::NodeKindDocumentType: return "Doctype(" + name + "|" + value + ")";
    case Xml::NodeKindWhitespace: return "WS(" + value + ")";
    default: return "None";
  }
}

struct Outcome {
  std::vector<std::string> nodes;
  std::vector<std::string> positions;  // "row:column" of each node
  Xml::XmlError errorCode = Xml::XmlError::None;
  uint64_t row = 0;
  uint64_t column = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "{";
  for (const std::string& node : outcome.nodes) out << node << " ";
  return out << "} error " << outcome.errorCode << " at " << outcome.row << "," << outcome.column;
}

// Reads to the end (bounded, so that a parser that never stops fails the test).
inline Outcome ReadAll(Xml::XmlPullParser& parser, size_t maxNodes) {
  Outcome outcome;
  while (outcome.nodes.size() < maxNodes && parser.Read()) {
    outcome.nodes.push_back(Describe(parser));
    outcome.positions.push_back(std::to_string(parser.GetRow()) + ":" + std::to_string(parser.GetColumn()));
  }
  outcome.errorCode = parser.GetError();
  outcome.row = parser.GetRow();
  outcome.column = parser.GetColumn();
  return outcome;
}

inline Outcome Parse(const std::string& bytes, size_t maxNodes = 100000, bool keepText = true) {
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  Xml::XmlPullParser parser(input);
  parser.SetKeepText(keepText);
  return ReadAll(parser, maxNodes);
}

// Hands the bytes out a few at a time, so that every run of characters the
// parser takes from the buffer can end at a refill.
class SlicedStreamBuffer : public std::streambuf {
public:
  SlicedStreamBuffer(const std::string& bytes, size_t slice) : _bytes(bytes), _slice(slice) {}

protected:
  int_type underflow() override {
    if (_offset >= _bytes.size()) return traits_type::eof();
    char* begin = const_cast<char*>(_bytes.data()) + _offset;
    const size_t count = std::min(_slice, _bytes.size() - _offset);
    _offset += count;
    setg(begin, begin, begin + count);
    return traits_type::to_int_type(*begin);
  }

private:
  const std::string& _bytes;
  size_t _slice;
  size_t _offset = 0;
};

// As Parse, with the bytes handed out slice bytes at a time.
inline Outcome ParseInSlices(const std::string& bytes, size_t slice) {
  SlicedStreamBuffer buffer(bytes, slice);
  std::istream input(&buffer);
  Xml::XmlPullParser parser(input);
  return ReadAll(parser, 100000);
}

// One row of a table: what the parser must hand out for the input.
struct ParseCase {
  const char* label;
  std::string input;
  std::vector<std::string> nodes;
  Xml::XmlError errorCode;
  uint64_t row;
  uint64_t column;
};

inline std::ostream& operator<<(std::ostream& out, const ParseCase& testCase) { return out << testCase.label; }

// Text of a byte string in UTF-16LE or UTF-32 forms (ASCII input only).
inline std::string Utf16LE(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

inline std::string Utf32(const std::string& ascii, bool bigEndian) {
  std::string out;
  for (char c : ascii) {
    if (bigEndian) out += std::string(3, '\0') + c;
    else out += c + std::string(3, '\0');
  }
  return out;
}

}  // namespace XmlTest
