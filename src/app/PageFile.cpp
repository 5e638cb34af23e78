/*
 * Works out where a page file is and whether it can be read, before a read starts. OpenPage passes
 * its path through Absolute and then ReportUnreadable, which logs what WhyUnreadable finds; an
 * empty reason means the page can be opened.
 */
#include "app/PageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Wexo_Wrapper/WexoAPI.h"
#include "wexo/utf8.h"

namespace PageFile {

std::wstring Absolute(const std::wstring& path) {
  if (path.empty() || path[0] == L'/') return path;
  // If the current directory cannot be had, the path comes back unchanged. Otherwise "./page.htm"
  // in "/home/me" gives "/home/me/page.htm".
  std::vector<char> folder(4096);
  if (getcwd(folder.data(), folder.size()) == nullptr) return path;
  std::wstring absolute = wexo::utf8::Decode(std::string(folder.data()));
  if (absolute.empty() || absolute.back() != L'/') absolute += L'/';
  // "./page.htm" reads better without its "./".
  return absolute + (path.compare(0, 2, L"./") == 0 ? path.substr(2) : path);
}

std::wstring WhyUnreadable(const std::wstring& path) {
  const std::string narrow = wexo::utf8::Encode(path);
  struct stat status {};
  if (stat(narrow.c_str(), &status) != 0) return wexo::utf8::Decode(std::string(std::strerror(errno)));
  // Tested before open, since opening a directory for reading only would succeed.
  if (S_ISDIR(status.st_mode)) return L"it is a directory";
  const int fd = open(narrow.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return wexo::utf8::Decode(std::string(std::strerror(errno)));
  close(fd);
  return std::wstring();
}

std::wstring ReportUnreadable(const std::wstring& path) {
  const std::wstring reason = WhyUnreadable(path);
  if (reason.empty()) return reason;
  const std::wstring line = L"VistrelMainFrame::OpenPage() Cannot open the page '" + path + L"': " + reason + L".\n";
  Console::WriteError(line.c_str());
  return reason;
}

// Splits at the last slash, as NameOf does: "/a/b.htm" gives "/a" here and "b.htm" there.
std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace PageFile
