// The fixed English message of each parser error.
#include "XML/XmlError.h"

namespace Xml {

// Maps each code to a string literal, so the pointer stays good for the whole run, needs no
// release and costs no allocation, which lets the function be noexcept. The switch goes by
// enumerator rather than by position in a table, so the order of the cases carries no meaning.
const char* ErrorMessage(XmlError error) noexcept {
  switch (error) {
    // Null rather than an empty text: test for it before building a std::string from the result.
    case XmlError::None: return nullptr;
    // The one failure NeedsHtmlRoute keeps from the HTML reading.
    case XmlError::StreamError: return "Stream error has occurred.";
    case XmlError::InvalidByteSequence: return "Invalid byte sequence.";
    case XmlError::UnknownEncoding: return "Unknown encoding.";
    case XmlError::EncodingConfusion: return "Encoding confusion.";
    case XmlError::EncodingDeclarationRequired:
      return "Encoding declaration must precede content that is not a legal UTF-8 or UTF-16.";
    case XmlError::InvalidSyntax: return "Invalid syntax.";
    case XmlError::MisplacedXmlDeclaration: return "Invalid location of XML declaration.";
    case XmlError::CDataOutsideRoot: return "CDATA section is outside a root element.";
    case XmlError::ElementOutsideRoot: return "Element is outside a root element.";
    case XmlError::MisplacedDocumentType: return "Invalid location of document type declaration.";
    case XmlError::SecondDocumentType: return "There should be exactly one document type declaration.";
    case XmlError::InvalidTagName: return "Invalid tag name.";
    case XmlError::InvalidAttributeName: return "Invalid attribute name.";
    case XmlError::UnclosedToken: return "Unclosed token.";
    case XmlError::InvalidReference: return "Invalid syntax of reference.";
    case XmlError::InvalidCharacterReference:
      return "Code point in character reference doesn't match the valid character in ISO/IEC 10646 character set.";
    case XmlError::UnexpectedEndTag: return "Unexpected end tag.";
    case XmlError::UnclosedTag: return "Unclosed tag.";
    case XmlError::NoElement: return "Cannot find an element.";
    case XmlError::DuplicateAttribute:
      return "An attribute name must not appear more than once in the same start-tag or empty-element tag.";
    case XmlError::UnboundPrefix: return "Name prefix must bound to the namespace URI.";
    case XmlError::EmptyPrefixedNamespace: return "Namespace declaration with prefix cannot have an empty value.";
    case XmlError::ReservedXmlnsPrefix: return "Reserved xmlns prefix cannot be declared or set to an empty value.";
    case XmlError::PrefixBoundToReservedNamespace: return "Prefix is bound to reserved namespace.";
    case XmlError::ReservedDefaultNamespace: return "Reserved namespace cannot be declared as a default namespace.";
    case XmlError::ReservedXmlPrefix:
      // The two literals join into one string; the space that ends the first keeps "URI" apart
      // from the address.
      return "Prefix 'xml' is reserved for use by XML and has a fixed namespace URI "
             "http://www.w3.org/XML/1998/namespace.";
    // Reached by a value such as static_cast<XmlError>(27), which the enum's fixed underlying type
    // int makes legal. An enumerator added without a case of its own lands here too, and because
    // of this label -Wswitch does not report it.
    default: return "XML error has occurred.";
  }
}

}  // namespace Xml
