/*
 * Holds a page's bytes in memory and saves a scene by patching its edits into exactly those bytes.
 * Open or Adopt sets the path, the bytes and the open flag; Render then plans the edits against
 * the bytes and applies them without touching the disk. Save checks the file on disk, renders,
 * writes, and only then moves the scene's sources and the held bytes on to the new content, so
 * that the next save starts from a matching pair.
 */
#include "edit/EditablePage.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "X3D/NodeSource.h"
#include "edit/SafeWrite.h"

namespace Edit {

namespace {

bool ReadWhole(const std::string& path, std::string& bytes, std::string& reason) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    reason = "cannot read '" + path + "': " + std::strerror(errno);
    return false;
  }
  // A directory or a pipe is refused before it is opened, since opening a pipe could wait for a
  // writer.
  if (!S_ISREG(info.st_mode)) {
    reason = "cannot read '" + path + "': not a regular file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = "cannot read '" + path + "': " + std::strerror(errno);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) {
    reason = "cannot read '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace

bool EditablePage::Open(const std::string& path, std::string& reason) {
  std::string bytes;
  // The bytes are read into a local first, so a failed read leaves the page held so far untouched.
  if (!ReadWhole(path, bytes, reason)) return false;
  Adopt(path, std::move(bytes));
  return true;
}

void EditablePage::Adopt(const std::string& path, std::string bytes) {
  _path = path;
  _bytes = std::move(bytes);
  _open = true;
}

bool EditablePage::ExistsOnDisk() const {
  struct stat info {};
  return ::stat(_path.c_str(), &info) == 0;
}

bool EditablePage::ChangedOnDisk() const {
  std::string now, reason;
  // Whole contents are compared, not times: a file rewritten with the same bytes counts as
  // unchanged, and one that cannot be read counts as changed.
  return !ReadWhole(_path, now, reason) || now != _bytes;
}

std::string EditablePage::Render(X3DNode& root, WritePlan* plan) const {
  WritePlan local = PlanEdits(root, _bytes, PageEncoding::Detect(_bytes));
  std::string written = ApplyPlan(_bytes, local);
  if (plan != nullptr) *plan = std::move(local);
  return written;
}

SaveOutcome EditablePage::Save(X3DNode& root, const std::string& target, bool overwriteChanged) {
  SaveOutcome outcome;
  if (!_open) {
    outcome.reason = "no page is open";
    return outcome;
  }
  if (target == _path) {
    // Removal is tested apart from overwriteChanged, so even a forced save in place does not bring
    // back a removed page.
    if (!ExistsOnDisk()) {
      outcome.reason = "'" + _path + "' was removed since it was read";
      return outcome;
    }
    if (!overwriteChanged && ChangedOnDisk()) {
      outcome.reason = "'" + _path + "' changed on disk since it was read";
      return outcome;
    }
  }
  WritePlan plan;
  std::string written = Render(root, &plan);
  // Filled in before the write, so these two are reported for a failed write as well.
  outcome.unsaved = plan.unsaved;
  outcome.changedValues = plan.patches.size();
  if (!WriteFileSafely(target, written, outcome.reason)) return outcome;
  // The sources and the bytes move together and only after a successful write. If either moved
  // alone, the next plan would be made against bytes the nodes' sources do not describe.
  RebaseSources(root, plan);
  _path = target;
  _bytes = std::move(written);
  outcome.saved = true;
  return outcome;
}

}  // namespace Edit
