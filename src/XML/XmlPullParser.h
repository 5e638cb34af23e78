// A strict XML 1.0 pull parser with the Namespaces in XML checks. Each Read
// moves to the next node; the first well-formedness fault ends the document
// with a code, a fixed English message and the row and column of the fault.
// Everything handed out is UTF-8, whatever the encoding of the input.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "XML/XmlError.h"
#include "XML/XmlFileStream.h"
#include "XML/XmlSourceRange.h"

namespace Xml {

namespace Encoding {
class CharactersReader;
class Utf8StreamReader;
enum class ReadResult : int;
}

enum NodeKind : int {
  NodeKindNone = 0,
  NodeKindStartTag = 1,
  NodeKindEndTag = 2,
  NodeKindEmptyElementTag = 3,
  NodeKindText = 4,
  NodeKindCData = 5,
  NodeKindXmlDeclaration = 6,
  NodeKindComment = 7,
  NodeKindProcessingInstruction = 8,
  NodeKindEntityReference = 9,
  NodeKindDocumentType = 10,
  NodeKindWhitespace = 11
};

enum BomKind : int {
  BomKindNone = 0,
  BomKindStreamError = 1,
  BomKindInvalid = 2,
  BomKindUtf8 = 3,
  BomKindUtf16BE = 4,
  BomKindUtf16LE = 5,
  BomKindUtf32BE = 6,
  BomKindUtf32LE = 7
};

// One attribute of the current tag (or pseudo-attribute of the XML declaration).
template <typename TString>
struct InspectedAttribute {
  TString name;
  TString value;
  TString localName;
  TString prefix;
  TString namespaceUri;
  uint64_t row = 0;     // the name's first character
  uint64_t column = 0;
  char delimiter = '"';
  // The value's bytes in the input, after the opening quote up to the closing
  // one; unknown (XmlSourceRange::kUnknown) when the stream cannot tell.
  uint64_t valueBegin = XmlSourceRange::kUnknown;
  uint64_t valueEnd = XmlSourceRange::kUnknown;
};

namespace Details {

// An element whose end tag has not been read yet.
template <typename TString>
struct UnclosedTag {
  TString name;
  TString localName;  // empty when the name has no prefix (it is the name then)
  TString prefix;
  TString namespaceUri;
  uint64_t row = 0;     // its '<'
  uint64_t column = 0;
};

// A namespace declaration in scope; tagIndex is the nesting depth of the
// element that made it (0 for the root).
template <typename TString>
struct NamespaceDeclaration {
  TString prefix;        // empty for a default declaration
  TString namespaceUri;
  uint64_t tagIndex = 0;
};

}  // namespace Details

class XmlPullParser {
public:
  using Attribute = InspectedAttribute<std::string>;

  // Reads the file at path; nothing is opened before the first Read.
  explicit XmlPullParser(const char* path);
  // Reads the bytes of input (not owned; it must outlive the parser or its Reset).
  explicit XmlPullParser(std::istream& input);
  XmlPullParser(const XmlPullParser&) = delete;
  XmlPullParser& operator=(const XmlPullParser&) = delete;
  ~XmlPullParser();

  // True when a node is available; false at the end of the document
  // (GetErrorCode 0) or on an error. Once false, false for good, except that
  // a source that could not be opened is tried again.
  bool Read();

  NodeKind GetNodeKind() const { return nodeKind; }
  const std::string& GetName() const { return name; }
  const std::string& GetValue() const { return value; }
  const std::string& GetLocalName() const { return localNameIsName ? name : localName; }
  const std::string& GetPrefix() const { return prefix; }
  const std::string& GetNamespaceUri() const { return namespaceUri; }
  uint64_t GetAttributesCount() const { return attributeCount; }
  // Throws std::out_of_range past GetAttributesCount.
  const Attribute& GetAttributeAt(uint64_t index) const;

  XmlError GetError() const { return errorCode; }
  // The error's number, as logs and callers that store it show it.
  int GetErrorCode() const { return ErrorNumber(errorCode); }
  const char* GetErrorMessage() const { return errorMessage; }
  uint64_t GetRow() const { return nodeRow; }
  // A start or empty-element tag's bytes in the input ('<' to '>', and where
  // its attributes end), and an attribute's value; unknown when the stream
  // cannot tell where it is (a seekoff(0, cur) that fails) or the tag is
  // longer than 4 GiB.
  XmlSourceRange GetTagSource() const;
  static XmlSourceRange GetValueSource(const Attribute& attribute);
  uint64_t GetColumn() const { return nodeColumn; }

  // Back to a fresh parser without a source: closes the file, drops the decoder.
  void Reset();

  // Whether text, whitespace and comment nodes carry their characters in GetValue
  // (the default). A reader that keeps no text turns it off: the nodes are
  // still reported, checked and placed as before, with an empty value, so a
  // long text costs no memory. Reset leaves the setting as it is.
  void SetKeepText(bool keep) { keepText = keep; }

private:
  enum SourceKind : int { SourceNone = 0, SourceFile = 1, SourceStream = 2 };
  enum ReferenceResult : int { ReferenceFailed, ReferenceReplaced, ReferenceUnresolved };

  void Construct();
  // Opening and classification
  bool Open();
  BomKind DetectByteOrderMark();
  void CloseSource();
  bool ReadFirst();
  bool ReadCommon();
  // Characters: true means stop (the caller returns false at once, or
  // checks atEnd when no error was recorded).
  bool NextCharacter(bool endIsError);
  bool NextCharacterSlow(bool endIsError);
  bool NextCharacterAfterRead(bool endIsError, Encoding::ReadResult result);
  void SetPending(uint32_t look) {
    pending = look;
    fastDecoder = look == kPendingNone ? utf8Decoder : nullptr;
  }
  // Stores current and the characters after it while accept holds for them,
  // as long as the reader has each at hand as plain ASCII; then goes on as
  // NextCharacter does. current must be ASCII, and accepted; kLineFeeds says
  // whether accept takes line feeds (else the row never changes in the run).
  template <bool kLineFeeds, typename Sink, typename Accept>
  bool TakeAsciiRun(Sink& out, bool endIsError, Accept accept);
  template <bool kLineFeeds>
  static void PassOver(uint32_t c, uint64_t& rowHere, uint64_t& columnHere);
  bool StopAtEnd(bool endIsError);
  bool SkipWhitespace(bool endIsError);
  void Fail(XmlError code, uint64_t atRow, uint64_t atColumn);
  bool FailHere(XmlError code);
  bool FailAtNode(XmlError code);
  bool FailUnclosedTag();
  void ClearNode();
  // Where the byte after current lies in the input. Right for any current
  // but a line end made from a carriage return, whose look-ahead was read too.
  uint64_t OffsetAfterCurrent() const;
  // Where current itself begins, for an ASCII current.
  uint64_t OffsetOfCurrent() const {
    const uint64_t after = OffsetAfterCurrent();
    return after == XmlSourceRange::kUnknown ? after : after - unitBytes;
  }
  // current is '>' or '/': the tag's attributes end before it.
  void MarkAttributesEnd() { tagAttributesEnd = OffsetOfCurrent(); }
  Attribute& NextAttributeRecord();
  // Constructs
  static constexpr uint64_t kAtHere = ~uint64_t{0};
  // errorRow kAtHere: the error is reported at the offending character.
  // Without copyLocalName, a name without a colon leaves outLocalName as it is.
  bool ScanQualifiedName(std::string& outName, std::string& outLocalName, std::string& outPrefix, XmlError nameError,
                         uint64_t errorRow, uint64_t errorColumn, bool copyLocalName = true);
  bool ScanTagName(uint64_t nameRow, uint64_t nameColumn);
  bool ReadStartTag();
  bool ReadAttributes();
  bool ReadAttributeValue(Attribute& attribute);
  // latest is the name of the last attribute record.
  bool IsDuplicateAttributeName(const std::string& latest);
  [[gnu::noinline]] bool HasEarlierAttributeNamed(const std::string& latest, uint64_t key) const;
  [[gnu::noinline]] bool IsIndexedAttributeName(const std::string& latest);
  bool CompleteStartTag();
  bool CompleteEmptyElementTag();
  bool ReadEndTag();
  bool ReadText();
  ReferenceResult ReadEntityReference(bool inAttribute, uint64_t ampRow, uint64_t ampColumn, uint32_t& replaced);
  ReferenceResult ReadCharacterReference(bool inAttribute, uint64_t ampRow, uint64_t ampColumn, uint32_t& codePoint);
  bool FailReferenceAtEnd(bool inAttribute);
  bool ReadBangMarkup();
  bool ReadComment();
  bool ReadCData();
  bool ReadDocumentType();
  bool ReadProcessingInstruction();
  bool ReadXmlDeclaration();
  bool ReadPseudoAttributeKeyword(Attribute& attribute, const char* keyword);
  bool ReadPseudoAttributeEquals(Attribute& attribute);
  bool ReadDeclarationEnd(bool sawEncoding);
  bool ApplyDeclaredEncoding(const Attribute& attribute);
  // Namespaces
  bool ResolveNamespaces();
  const std::string* FindNamespaceUri(const std::string& ofPrefix) const;
  bool HasDuplicateExpandedName(uint64_t& laterIndex) const;
  void DropNamespaceDeclarations();
  void TruncateNamespaceDeclarations(uint64_t count);

  uint64_t nodeRow = 0, nodeColumn = 0;
  uint64_t row = 0, column = 0;
  NodeKind nodeKind = NodeKindNone;
  XmlError errorCode = XmlError::None;
  const char* errorMessage = nullptr;
  std::string path;
  FileInputStream file;
  std::istream* stream = nullptr;
  std::istream* callerStream = nullptr;  // SourceStream only
  Encoding::CharactersReader* decoder = nullptr;
  // The decoder again while it is the UTF-8 reader, called without the
  // virtual dispatch; fastDecoder is the same while nothing is pending, so
  // that the per-character step tests one field (SetPending keeps them in step).
  Encoding::Utf8StreamReader* utf8Decoder = nullptr;
  Encoding::Utf8StreamReader* fastDecoder = nullptr;
  int sourceKind = SourceNone;
  bool started = false;
  BomKind bomKind = BomKindNone;
  // Bytes of an ASCII character in the input's encoding (1, 2 or 4), and the
  // current tag's '<', end of attributes and end in the input.
  uint64_t unitBytes = 1;
  // The stream's buffer when it is one of ours, which tells positions without a virtual call.
  const CountingStreamBuffer* countingBuffer = nullptr;
  uint64_t tagBegin = XmlSourceRange::kUnknown;
  uint64_t tagAttributesEnd = XmlSourceRange::kUnknown;
  uint64_t tagEnd = XmlSourceRange::kUnknown;
  std::string name, value, localName, prefix, namespaceUri;
  // A tag name without a prefix is its own local name: it is not copied then.
  bool localNameIsName = false;
  std::string entityName;
  std::u32string declaredEncoding;
  uint64_t entityNameLength = 0;
  uint32_t current = 0;
  // The look-ahead: one of these states, or a code point above them.
  static constexpr uint32_t kPendingNone = 0;
  static constexpr uint32_t kPendingEndOfInput = 1;
  static constexpr uint32_t kPendingInvalidSequence = 2;
  static constexpr uint32_t kPendingStreamError = 3;
  uint32_t pending = kPendingNone;
  bool rootSeen = false;
  bool doctypeSeen = false;
  bool atEnd = false;
  bool keepText = true;
  std::string xmlText, xmlnsText, xmlNamespace, xmlnsNamespace;
  std::deque<Attribute> attributes;
  uint64_t attributeCount = 0;
  // One of the current tag's attributes has a prefix or is named xmlns.
  bool namespaceAttributeSeen = false;
  std::deque<Details::UnclosedTag<std::string>> unclosedTags;
  uint64_t unclosedCount = 0;
  std::deque<Details::NamespaceDeclaration<std::string>> namespaceDeclarations;
  uint64_t namespaceDeclarationCount = 0;
  // Names of the current tag's attributes, kept only once a tag has many of
  // them, so that the duplicate check stays linear.
  std::unordered_set<std::string_view> attributeNameIndex;
  // Fingerprints of the current tag's attribute names while they are few,
  // and one bit of each fingerprint's hash.
  std::vector<uint64_t> attributeNameKeys;
  uint64_t attributeNameBits = 0;
  // The innermost in-use declaration of each prefix (index + 1), and for each
  // record the one it hides (index + 1, 0 for none): with many declarations
  // in scope, a prefix is found without scanning them all.
  std::unordered_map<std::string, uint64_t> innermostDeclaration;
  std::vector<uint64_t> hiddenDeclaration;
};

}  // namespace Xml
