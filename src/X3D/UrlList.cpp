#include "X3D/UrlList.h"

#include "wexo/utf8.h"

namespace X3D {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
bool IsSeparator(wchar_t c) { return IsBlank(c) || c == L','; }
bool IsQuote(wchar_t c) { return c == L'"' || c == L'\''; }

// Reads the quoted entry whose opening quote is at text[i]; i ends past its
// closing quote (or at the end of text when it has none).
std::wstring ReadQuoted(const std::wstring& text, size_t& i) {
  const wchar_t quote = text[i++];
  std::wstring entry;
  while (i < text.size() && text[i] != quote) {
    if (text[i] == L'\\' && i + 1 < text.size() && (IsQuote(text[i + 1]) || text[i + 1] == L'\\')) ++i;
    entry += text[i++];
  }
  if (i < text.size()) ++i;  // the closing quote
  return entry;
}

// Reads an unquoted word of a list, up to a separator or a quote.
std::wstring ReadWord(const std::wstring& text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && !IsSeparator(text[i]) && !IsQuote(text[i])) ++i;
  return text.substr(start, i - start);
}

std::wstring Trimmed(const std::wstring& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The length of url's scheme with its colon ("http:" is 5), 0 when it has none.
size_t SchemeLength(const std::wstring& url) {
  if (url.empty() || !IsAsciiLetter(url[0])) return 0;
  for (size_t i = 1; i < url.size(); ++i) {
    const wchar_t c = url[i];
    if (c == L':') return i + 1;
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != L'+' && c != L'-' && c != L'.') return 0;
  }
  return 0;
}

bool HasFileScheme(const std::wstring& url) {
  if (SchemeLength(url) != 5) return false;
  for (size_t i = 0; i < 4; ++i) {
    if ((url[i] | 0x20) != L"file"[i]) return false;  // letters in either case
  }
  return true;
}

// The host of a file: url ("" for file:/a, file:///a and file:rel), and where its path starts.
std::wstring FileUrlHost(const std::wstring& url, size_t& pathStart) {
  pathStart = 5;
  if (url.compare(5, 2, L"//") != 0) return std::wstring();
  const size_t slash = url.find(L'/', 7);
  pathStart = slash == std::wstring::npos ? url.size() : slash;
  return url.substr(7, pathStart - 7);
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// %XX escapes to their bytes, the result read as UTF-8; a % without two hex digits stays.
std::wstring PercentDecoded(const std::wstring& text) {
  if (text.find(L'%') == std::wstring::npos) return text;
  std::string bytes;
  std::wstring pending;  // wide characters between escapes, encoded as they end
  for (size_t i = 0; i < text.size(); ++i) {
    const int high = text[i] == L'%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      bytes += wexo::utf8::Encode(pending);
      pending.clear();
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      pending += text[i];
    }
  }
  bytes += wexo::utf8::Encode(pending);
  return wexo::utf8::Decode(bytes);
}

}  // namespace

std::vector<std::wstring> SplitUrlList(const wchar_t* value) {
  std::vector<std::wstring> urls;
  if (value == nullptr) return urls;
  const std::wstring text(value);
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i == text.size()) return urls;
  if (!IsQuote(text[i])) {
    urls.push_back(Trimmed(text));
    return urls;
  }
  while (i < text.size()) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    std::wstring entry = IsQuote(text[i]) ? ReadQuoted(text, i) : ReadWord(text, i);
    if (!entry.empty()) urls.push_back(std::move(entry));
  }
  return urls;
}

bool IsLocalFileUrl(const std::wstring& url) {
  if (SchemeLength(url) == 0) return true;
  if (!HasFileScheme(url)) return false;
  size_t pathStart = 0;
  const std::wstring host = FileUrlHost(url, pathStart);
  return host.empty() || host == L"localhost";
}

std::wstring FileUrlToPath(const std::wstring& url) {
  if (!HasFileScheme(url)) return url;
  size_t pathStart = 0;
  FileUrlHost(url, pathStart);
  return PercentDecoded(url.substr(pathStart));
}

}  // namespace X3D
