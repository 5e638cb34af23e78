// The pull parser's error codes. The numbers are part of the parser's
// contract (callers, stored results and logs show them), so every value is
// written out and none may change.
#pragma once

namespace Xml {

enum class XmlError : int {
  None = 0,
  StreamError = 1,
  InvalidByteSequence = 2,
  UnknownEncoding = 3,
  EncodingConfusion = 4,
  EncodingDeclarationRequired = 5,
  InvalidSyntax = 6,
  MisplacedXmlDeclaration = 7,
  CDataOutsideRoot = 8,
  ElementOutsideRoot = 9,
  MisplacedDocumentType = 10,
  SecondDocumentType = 11,
  InvalidTagName = 12,
  InvalidAttributeName = 13,
  UnclosedToken = 14,
  InvalidReference = 15,
  InvalidCharacterReference = 16,
  UnexpectedEndTag = 17,
  UnclosedTag = 18,
  NoElement = 19,
  DuplicateAttribute = 20,
  UnboundPrefix = 21,
  EmptyPrefixedNamespace = 22,
  ReservedXmlnsPrefix = 23,
  PrefixBoundToReservedNamespace = 24,
  ReservedDefaultNamespace = 25,
  ReservedXmlPrefix = 26
};

// The number callers see for an error.
constexpr int ErrorNumber(XmlError error) noexcept { return static_cast<int>(error); }

// The fixed English message of an error: null for None, a general message
// for a value outside the list (a number that came from elsewhere).
const char* ErrorMessage(XmlError error) noexcept;

}  // namespace Xml
