// A page opened for editing: its bytes as they were read, kept so that a save
// writes the scene's edits into exactly those bytes and can tell whether the
// file changed on disk meanwhile.
#pragma once

#include <string>
#include <vector>

#include "edit/PageWriter.h"

class X3DNode;

namespace Edit {

struct SaveOutcome {
  bool saved = false;
  std::string reason;                  // why not, when not saved
  std::vector<UnsavedField> unsaved;   // edited fields no attribute carries (saved or not)
  size_t changedValues = 0;            // attribute values replaced or added
};

class EditablePage {
public:
  // Reads the page's bytes; false with the reason when it cannot be read.
  bool Open(const std::string& path, std::string& reason);
  // Takes bytes already read from path (the scene must have been read from them).
  void Adopt(const std::string& path, std::string bytes);

  const std::string& Path() const { return _path; }
  const std::string& Bytes() const { return _bytes; }
  bool IsOpen() const { return _open; }

  // The file at Path() no longer holds the bytes read (changed, replaced or removed).
  bool ChangedOnDisk() const;
  bool ExistsOnDisk() const;

  // The page with root's edits (see PageWriter.h), without writing it.
  std::string Render(X3DNode& root, WritePlan* plan = nullptr) const;

  // Writes the page with root's edits to target (Path() for a save in
  // place) safely. A save in place refuses a page removed meanwhile, and
  // one changed on disk unless overwriteChanged. After a save the page is
  // target, its bytes the ones written, and root's sources are moved to match.
  SaveOutcome Save(X3DNode& root, const std::string& target, bool overwriteChanged);

private:
  std::string _path;
  std::string _bytes;
  bool _open = false;
};

}  // namespace Edit
