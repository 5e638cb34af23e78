// The HTML route's tree: a page read by an HTML5 parser, as a browser reads
// it, turned into the same element tree the strict loader builds.
#pragma once

#include <cstddef>

namespace Xml {

class XmlDocument;

// Parses length bytes of UTF-8 as an HTML5 document and appends its elements,
// with their attributes, to document: lowercase names, every element the
// parser made (the html, head and body it implies and the void elements
// included), names and values as code points. Text, comments, the doctype and
// what a template element holds leave nothing, as on the strict route.
// Throws std::bad_alloc; what was appended by then stays, owned by document.
void BuildFromHtml(const char* bytes, size_t length, XmlDocument& document);

}  // namespace Xml
