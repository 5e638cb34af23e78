/*
 * Turns a texture url into an absolute path by text work, plus one existence check for a relative
 * path. ResolveTextureFile filters and decodes the url with the UrlList functions, and the file it
 * names then passes through NormalAbsolutePath, directly or by way of Joined. An empty result
 * means that the url names no local file.
 */
#include "X3D/TextureFile.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "Wexo_Wrapper/String.h"
#include "X3D/UrlList.h"
#include "wexo/utf8.h"

namespace X3D {

namespace {

std::wstring WorkingDirectory() {
  std::vector<char> buffer(256);
  // ERANGE means the buffer is too small, so it doubles from 256 characters; any other error gives
  // the root.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return L"/";
    buffer.resize(buffer.size() * 2);
  }
  return wexo::utf8::Decode(std::string(buffer.data()));
}

std::wstring Joined(const std::wstring& folder, const std::wstring& path) {
  return NormalAbsolutePath(folder + L"/" + path);
}

}  // namespace

std::wstring NormalAbsolutePath(const std::wstring& path) {
  const std::wstring absolute = !path.empty() && path[0] == L'/' ? path : WorkingDirectory() + L"/" + path;
  std::vector<std::wstring> steps;
  size_t start = 0;
  // For "/a/../b" the steps are "", "a", ".." and "b", which leaves "/b".
  while (start <= absolute.size()) {
    size_t end = absolute.find(L'/', start);
    if (end == std::wstring::npos) end = absolute.size();
    const std::wstring step = absolute.substr(start, end - start);
    if (step == L"..") {
      if (!steps.empty()) steps.pop_back();  // above the root is the root
    } else if (!step.empty() && step != L".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  if (steps.empty()) return L"/";
  std::wstring normal;
  for (const std::wstring& step : steps) normal += L"/" + step;
  return normal;
}

std::wstring ResolveTextureFile(const std::wstring& url, const std::wstring& pageFolder,
                                const std::wstring& moduleFolder) {
  if (!IsLocalFileUrl(url)) return std::wstring();
  const std::wstring path = FileUrlToPath(url);
  if (path.empty()) return path;
  if (path[0] == L'/') return NormalAbsolutePath(path);
  if (!pageFolder.empty()) {
    const std::wstring besidePage = Joined(pageFolder, path);
    if (String::FileExists(String(besidePage.c_str()))) return besidePage;
  }
  // Existence is not checked here, so the result may name a file that is absent.
  return Joined(moduleFolder, path);
}

}  // namespace X3D
