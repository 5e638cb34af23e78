// Reading a page as authors write it: strict XML first, HTML5 when that fails.
#pragma once

#include <string>

#include "XML/XmlError.h"

namespace Xml {

class XmlDocument;

// Loads the file at path into document with the strict loader. When the file
// is not well-formed XML, the loader's error line is written as always, what
// it built is dropped, and the file is read again as HTML (ReadAsHtml), which
// one information line says. A file that cannot be read, or whose XML
// declaration or byte-order mark names an encoding other than UTF-8, is not
// read again (the latter says why in one warning line and keeps what the
// strict loader read before its error).
void LoadPage(const char* path, XmlDocument& document);

// Whether a strict load that ended with error goes on to the HTML route: any
// parser error but a file that cannot be read.
bool NeedsHtmlRoute(XmlError error);

// The second half of LoadPage, after a strict load of path failed: reads the
// file again as HTML into document (emptied first) and answers true; answers
// false, leaving document as it is, for a file that cannot be read or a page
// the HTML route refuses (which one warning line says).
bool ReadAgainAsHtml(const char* path, XmlDocument& document);

// The HTML route alone, over bytes in memory: refuses (one warning line
// naming displayName) bytes in another encoding than UTF-8, reads the rest as
// HTML into document. displayName is a path or a file name; the lines name
// the file by its last part. True when read; false when refused or cut short by
// memory (one error line).
bool ReadAsHtml(const std::string& bytes, const char* displayName, XmlDocument& document);

// False when bytes open with a UTF-16 or UTF-32 byte-order mark, or with an
// XML declaration whose encoding is not a name of UTF-8. A page without either
// is taken as UTF-8, as the strict loader takes it (a meta charset is not read).
bool IsUtf8Page(const std::string& bytes);

}  // namespace Xml
