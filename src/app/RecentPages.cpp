/*
 * Keeps a short list of page paths in memory and mirrors it to a text file in the user's
 * configuration folder. Load replaces the list from the file, taking all of it or nothing. Add
 * changes the list first and then has Save write the whole of it through a temporary file, so a
 * failed write loses only the copy on disk.
 */
#include "app/RecentPages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "wexo/utf8.h"

namespace {

// A file of exactly 65536 bytes is still accepted; one byte more and Load ignores it.
constexpr std::streamoff largestListFile = 64 * 1024;

// Makes every missing folder of path (private to the user, as configuration is).
bool MakeFolders(const std::string& path) {
  // The search starts at 1 to skip the leading slash. For /home/u/.config/vistrel the loop makes
  // /home, /home/u and /home/u/.config, and the last mkdir makes the full path. A folder that
  // exists already counts as made.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// write may take only part of the bytes, so the rest is offered again from done. An interrupted
// call is repeated; a result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

std::string RecentPages::FilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is to be ignored.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/vistrel/recent";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return std::string();
  return std::string(home) + "/.config/vistrel/recent";
}

void RecentPages::Load() {
  paths.clear();
  const std::string file = FilePath();
  if (file.empty()) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::ostringstream content;
  content << in.rdbuf();
  const std::string bytes = content.str();
  if (static_cast<std::streamoff>(bytes.size()) > largestListFile || bytes.find('\0') != std::string::npos) return;

  // Collected apart from paths, so that a bad line halfway leaves the list empty and not half
  // filled.
  std::vector<std::wstring> read;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (line[0] != '/') return;  // not what this program writes: ignore the whole file
    const std::wstring path = wexo::utf8::Decode(line);
    // The first of two equal lines stays, which is the newer one.
    if (std::find(read.begin(), read.end(), path) == read.end()) read.push_back(path);
  }
  if (read.size() > capacity) read.resize(capacity);
  paths = std::move(read);
}

bool RecentPages::Add(const std::wstring& path) {
  if (path.empty()) return false;
  // Removing before inserting keeps the path unique: adding c to a, b, c gives c, a, b. With eight
  // others listed, the last one drops out.
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
  paths.insert(paths.begin(), path);
  if (paths.size() > capacity) paths.resize(capacity);
  return Save();
}

bool RecentPages::Save() const {
  const std::string file = FilePath();
  if (file.empty()) return false;
  if (!MakeFolders(file.substr(0, file.rfind('/')))) return false;
  std::string bytes;
  for (const std::wstring& path : paths) bytes += wexo::utf8::Encode(path) + "\n";

  // A reader sees the old list or the new one, never a part.
  const std::string temporary = file + ".tmp." + std::to_string(getpid());
  // The temporary file lies in the same folder, because rename cannot cross file systems; the
  // process id keeps two running programs off the same one.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The bytes are flushed to disk before the rename gives them the real name.
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  // Closed on its own line so that the descriptor is released after a failed write too.
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
