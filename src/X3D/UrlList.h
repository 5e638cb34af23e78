// A url attribute as a list of urls (X3D's string list), and what a single
// url says about the file it names. Plain text work: no file is opened here.
#pragma once

#include <string>
#include <vector>

namespace X3D {

// The urls of a url attribute, in order, as the reader keeps it (the text as
// written). A value whose first non-blank character is a quote (" or ') is a
// list: quoted entries, in which a backslash before a quote or a backslash
// stands for that character, separated by blanks or commas; a word without
// quotes between them is an entry of its own, and a quote left open runs to
// the end of the value. Any other value is one url, trimmed of blanks. Empty
// entries name nothing and are left out; null gives no entries.
std::vector<std::wstring> SplitUrlList(const wchar_t* value);

// True for a url that names a local file: one without a scheme (a path), or
// a file: url whose host is empty or "localhost".
bool IsLocalFileUrl(const std::wstring& url);

// The path a local file url names: a path as it is; a file: url without its
// "file:" and host, its %XX escapes decoded (the bytes read as UTF-8), so
// file:///a/b%20c.png is /a/b c.png and file:rel.png is rel.png. Meant for
// urls IsLocalFileUrl accepts.
std::wstring FileUrlToPath(const std::wstring& url);

}  // namespace X3D
