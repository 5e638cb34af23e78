// LoadPage: the strict loader, and the HTML route when the page is not
// well-formed XML. The route is taken only after a failed load, so a
// well-formed page costs one comparison more.
#include "XML/HtmlPage.h"

#include <fstream>
#include <iterator>
#include <new>

#include "Wexo_Wrapper/WexoAPI.h"
#include "XML/Encoding/EncodingNames.h"
#include "XML/HtmlDocumentBuilder.h"
#include "XML/XmlDocument.h"
#include "wexo/utf8.h"

namespace Xml {

namespace {

// Names the page by its file name: the loader's own lines carry no path either.
void WriteAboutPage(void (*write)(const wchar_t*), const char* path, const wchar_t* says) {
  const std::string whole(path != nullptr ? path : "");
  const size_t slash = whole.rfind('/');
  std::wstring line = L"Xml::LoadPage() ";
  line += wexo::utf8::Decode(slash == std::string::npos ? whole : whole.substr(slash + 1));
  line += says;
  write(line.c_str());
}

bool StartsWith(const std::string& bytes, const char* prefix, size_t length) {
  return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

// The name in encoding="…" (or '…') of an XML declaration at the start of
// bytes; empty when there is no declaration or it names no encoding.
std::string DeclaredEncoding(const std::string& bytes, size_t start) {
  if (bytes.compare(start, 5, "<?xml") != 0) return {};
  const size_t end = bytes.find("?>", start);
  const size_t key = bytes.find("encoding", start);
  if (end == std::string::npos || key == std::string::npos || key > end) return {};
  size_t at = bytes.find_first_not_of(" \t\r\n", key + 8);
  if (at == std::string::npos || bytes[at] != '=') return {};
  at = bytes.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string::npos || (bytes[at] != '"' && bytes[at] != '\'')) return {};
  const size_t close = bytes.find(bytes[at], at + 1);
  if (close == std::string::npos || close > end) return {};
  return bytes.substr(at + 1, close - at - 1);
}

bool ReadFile(const char* path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

bool IsUtf8Page(const std::string& bytes) {
  if (StartsWith(bytes, "\xFE\xFF", 2) || StartsWith(bytes, "\xFF\xFE", 2) ||
      StartsWith(bytes, std::string("\0\0\xFE\xFF", 4).c_str(), 4)) {
    return false;
  }
  const size_t start = StartsWith(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
  const std::string declared = DeclaredEncoding(bytes, start);
  return declared.empty() || Encoding::FindEncoding(declared) == Encoding::EncodingUtf8;
}

bool ReadAsHtml(const std::string& bytes, const char* displayName, XmlDocument& document) {
  if (!IsUtf8Page(bytes)) {
    WriteAboutPage(Console::WriteWarning, displayName,
                   L" is not well-formed XML and its encoding is not UTF-8, the only one the HTML reading takes.\n");
    return false;
  }
  WriteAboutPage(Console::WriteInformation, displayName, L" is not well-formed XML; read as HTML.\n");
  try {
    BuildFromHtml(bytes.data(), bytes.size(), document);
  } catch (const std::bad_alloc&) {
    Console::WriteError(L"Xml::LoadPage() Out of memory.\n");
    return false;
  }
  return true;
}

bool ReadAgainAsHtml(const char* path, XmlDocument& document) {
  std::string bytes;
  if (!ReadFile(path, bytes)) return false;
  // A page the HTML route refuses keeps what the strict loader read before its error.
  if (!IsUtf8Page(bytes)) {
    ReadAsHtml(bytes, path, document);
    return false;
  }
  document.GetChildren().Clear();
  ReadAsHtml(bytes, path, document);
  return true;
}

bool NeedsHtmlRoute(XmlError error) { return error != XmlError::None && error != XmlError::StreamError; }

void LoadPage(const char* path, XmlDocument& document) {
  if (NeedsHtmlRoute(document.Load(path))) ReadAgainAsHtml(path, document);
}

}  // namespace Xml
