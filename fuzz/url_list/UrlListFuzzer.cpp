// Reads arbitrary bytes (as UTF-8, as the loader decodes attribute values) as
// a url attribute, then takes every url the way the texture registry does.
// Stops the run when an answer breaks its contract: an empty entry, entries
// longer than the value, or a normal path that still has empty, "." or ".."
// steps.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "X3D/TextureFile.h"
#include "X3D/UrlList.h"
#include "wexo/utf8.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "url_list_fuzzer: %s\n", what);
  std::abort();
}

bool IsNormal(const std::wstring& path) {
  if (path == L"/") return true;
  if (path.empty() || path[0] != L'/' || path.back() == L'/') return false;
  const std::wstring steps = path + L"/";
  return steps.find(L"//") == std::wstring::npos && steps.find(L"/./") == std::wstring::npos &&
         steps.find(L"/../") == std::wstring::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring value = wexo::utf8::Decode(reinterpret_cast<const char*>(data), size);
  size_t characters = 0;
  for (const std::wstring& url : X3D::SplitUrlList(value.c_str())) {
    Require(!url.empty(), "an empty entry");
    characters += url.size();
    if (!X3D::IsLocalFileUrl(url)) continue;
    const std::wstring path = X3D::FileUrlToPath(url);
    Require(path.size() <= url.size(), "a file url's path longer than the url");
    Require(IsNormal(X3D::NormalAbsolutePath(L"/" + path)), "a path that is not normal");
  }
  Require(characters <= value.size(), "entries longer than the value");
  return 0;
}
