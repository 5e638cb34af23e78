/*
 * Replaces a file in one step by way of a temporary file in the same folder. WriteFileSafely picks
 * the permissions, writes, flushes and closes the temporary file, and only then renames it over
 * the path. The first step to fail sets the message and error number, later steps are skipped, and
 * the temporary file is removed.
 */
#include "edit/SafeWrite.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Edit {

namespace {

// The temporary file must share the folder, since rename does not work across file systems.
// page.x3d gives ".", /page.x3d gives "/", and /a/page.x3d gives "/a".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fault the tests ask for at one step ("write", "sync" or "rename"):
// the step fails as a full disk or an I/O error would.
int InjectedFault(const char* step) {
#ifdef VISTREL_TEST_HOOKS
  const char* wanted = std::getenv("VISTREL_TEST_SAVE_FAULT");
  if (wanted != nullptr && std::strcmp(wanted, step) == 0) return std::strcmp(step, "write") == 0 ? ENOSPC : EIO;
#else
  (void)step;
#endif
  return 0;
}

std::string Because(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// One write may take only part of the bytes, so the loop goes on from where it ended; an
// interrupted call is repeated. A count of 0 sets no errno and is reported as a full disk.
bool WriteAll(int descriptor, const std::string& bytes, int& error) {
  if ((error = InjectedFault("write")) != 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      error = count < 0 ? errno : ENOSPC;
      return false;
    }
    written += static_cast<size_t>(count);
  }
  return true;
}

// The umask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& reason) {
  struct stat existing {};
  mode_t mode = NewFileMode();
  // lstat looks at the link itself, where stat would follow it. If it fails, as for a new file,
  // the mode from the umask stands.
  if (::lstat(path.c_str(), &existing) == 0) {
    if (S_ISLNK(existing.st_mode)) {
      reason = "'" + path + "' is a symbolic link; save to the file it points to instead";
      return false;
    }
    if (!S_ISREG(existing.st_mode)) {
      reason = "'" + path + "' is not a regular file";
      return false;
    }
    mode = existing.st_mode & 07777;
  }
  const std::string folder = FolderOf(path);
  std::string temporary = folder + "/." + NameOf(path) + ".save-XXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable buffer ending in a null.
  std::vector<char> pattern(temporary.begin(), temporary.end());
  pattern.push_back('\0');
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    reason = Because("cannot create a file in " + folder, errno);
    return false;
  }
  temporary = pattern.data();
  int error = 0;
  std::string failed;
  if (!WriteAll(descriptor, bytes, error)) {
    failed = "cannot write " + temporary;
  } else if ((error = InjectedFault("sync")) != 0 || (::fsync(descriptor) != 0 && (error = errno) != 0)) {
    failed = "cannot flush " + temporary + " to disk";
  } else if (::fchmod(descriptor, mode) != 0) {
    // Without fchmod the file would keep the owner-only mode mkostemp gives it.
    error = errno;
    failed = "cannot set the permissions of " + temporary;
  }
  // Closed even after a failure, but an earlier error keeps its place in the message.
  if (::close(descriptor) != 0 && failed.empty()) {
    error = errno;
    failed = "cannot close " + temporary;
  }
  if (failed.empty() && ((error = InjectedFault("rename")) != 0 ||
                         (::rename(temporary.c_str(), path.c_str()) != 0 && (error = errno) != 0))) {
    failed = "cannot replace '" + path + "'";
  }
  if (!failed.empty()) {
    ::unlink(temporary.c_str());
    // Uses the saved error, as unlink may have changed errno.
    reason = Because(failed, error);
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is already replaced here, so a failure to flush the folder is not reported.
  if (folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
  return true;
}

}  // namespace Edit
