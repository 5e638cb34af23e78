// One file watched through its folder: editors save in place (close after
// write) or write a new file and rename it over the old one (moved to), and
// some remove and create it; all three name the file in the folder's events.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "gui/WindowImp.h"
#include "wexo/gui.h"

namespace {

struct FileWatch {
  int fd = -1;
  std::string name;  // the file's name in its folder
};

std::string Narrow(const wchar_t* text) { return std::string(wexo::gui::ToWx(text).utf8_str()); }

}  // namespace

PWEXO_FILEWATCH CFileWatch_Construct(LPCWSTR path) {
  if (path == nullptr || *path == L'\0') return nullptr;
  const std::string full = Narrow(path);
  const size_t slash = full.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : full.substr(0, slash));
  const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  if (name.empty()) return nullptr;
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  if (inotify_add_watch(fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE) < 0) {
    close(fd);
    return nullptr;
  }
  auto* watch = new FileWatch;
  watch->fd = fd;
  watch->name = name;
  return reinterpret_cast<PWEXO_FILEWATCH>(watch);
}

BOOL CFileWatch_Poll(PWEXO_FILEWATCH handle) {
  auto* watch = reinterpret_cast<FileWatch*>(handle);
  if (watch == nullptr) return FALSE;
  bool changed = false;
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t got = read(watch->fd, buffer, sizeof buffer);
    if (got <= 0) break;  // EAGAIN: nothing more queued
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && watch->name == event->name) changed = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return changed ? TRUE : FALSE;
}

BOOL CFileWatch_Destruct(PWEXO_FILEWATCH handle) {
  auto* watch = reinterpret_cast<FileWatch*>(handle);
  if (watch == nullptr) return FALSE;
  close(watch->fd);
  delete watch;
  return TRUE;
}
