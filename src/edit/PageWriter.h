// The page with the scene's edits put back: every byte outside the edited
// attribute values as it was read. A field counts as edited when its value
// differs from the one the page gave it (NodeSource::readValues), so an edit
// undone writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "edit/PageEncoding.h"

class X3DNode;
class NodeSource;

namespace Edit {

// One change to the page's bytes: length bytes at begin (0 for an insertion)
// replaced by bytes.
struct PagePatch {
  uint64_t begin = 0;
  uint64_t length = 0;
  std::string bytes;
  NodeSource* node = nullptr;  // whose tag it changes
  int attribute = -1;          // the index of the replaced value in node's attributes; -1 for an added one
  std::string addedName;       // an added attribute's name
  char quote = '"';            // the quote around the value written
  uint64_t valueOffset = 0;    // where the encoded value begins in bytes
  uint64_t valueLength = 0;    // bytes of the encoded value alone
};

// An edited field that no attribute can carry, for the caller to say so.
struct UnsavedField {
  std::string nodeType;
  std::wstring field;
};

struct WritePlan {
  std::vector<PagePatch> patches;  // in page order, none overlapping
  std::vector<UnsavedField> unsaved;
};

// What the edits under root come to for a page of pageBytes in encoding.
// A node whose source does not fit these bytes (its '<' is not there) is
// left out, its edits listed as unsaved.
WritePlan PlanEdits(X3DNode& root, const std::string& pageBytes, const PageEncoding& encoding);

// pageBytes with the plan's patches applied.
std::string ApplyPlan(const std::string& pageBytes, const WritePlan& plan);

// After the patched page was written: moves every source below root to
// where it now lies in the new bytes, adds the new attributes to their
// records, and takes the current values as the page's.
void RebaseSources(X3DNode& root, const WritePlan& plan);

}  // namespace Edit
