// Where the file of a texture url is: the one rule the viewer, vistrel-render
// and vistrel-inspect share. Looks only whether a file exists; reads nothing.
#pragma once

#include <string>

namespace X3D {

// path made absolute (a relative one is taken from the working directory) and
// normal: no "." or ".." steps, no repeated or trailing slashes. Links are
// not followed, so "sub/../x" is "x" whatever sub is.
std::wstring NormalAbsolutePath(const std::wstring& path);

// The file a url entry names, absolute and normal, or empty for a url that
// is not a local file (another scheme than file:, a file: url of another
// host) or that names no path. An absolute path or a file:///… url is taken
// as it is; a relative one (also file:rel) is taken beside the page
// (pageFolder, when not empty) when a file is there, else beside the
// executable (moduleFolder).
std::wstring ResolveTextureFile(const std::wstring& url, const std::wstring& pageFolder,
                                const std::wstring& moduleFolder);

}  // namespace X3D
