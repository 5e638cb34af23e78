#include "app/EditHistory.h"

#include "X3D/X3DNodeAbstracts.h"

KeptValue KeptValue::Of(const PropertyValue& value) {
  KeptValue kept;
  kept.record = value;
  if (value.IsText()) {
    kept.hasText = value.w1.text != nullptr;
    if (kept.hasText) kept.text = value.w1.text;
    kept.record.w1.bits = 0;  // the block stays the node's
  }
  return kept;
}

void KeptValue::RestoreInto(PropertyValue& target) const {
  ReleasePropertyText(target);
  if (record.IsText()) {
    AssignPropertyText(target, hasText ? text.c_str() : nullptr);
    // The copy is the node's own block; kind and the other words as they were.
    wchar_t* block = target.w1.text;
    target = record;
    target.w1.text = block;
  } else {
    target = record;
  }
}

// Word by word (bit patterns, so a float's sign of zero or NaN payload counts as
// a change); the words are compared one by one because the record has padding.
static_assert(sizeof(PropertyValue) == 24, "a value with more words compares them here too");

bool KeptValue::operator==(const KeptValue& other) const {
  return record.kind == other.record.kind && record.w1.bits == other.record.w1.bits &&
         record.w2.u == other.record.w2.u && record.w3.u == other.record.w3.u && hasText == other.hasText &&
         text == other.text;
}

void EditHistory::Record(EditStep step) {
  std::vector<PropertyChange> real;
  for (PropertyChange& change : step.changes) {
    if (change.node != nullptr && change.before != change.after) real.push_back(std::move(change));
  }
  if (real.empty()) return;
  step.changes = std::move(real);
  if (savedAt > applied) savedAt = noSavePoint;  // the saved state lay among the dropped steps
  steps.resize(applied);
  steps.push_back(std::move(step));
  applied = steps.size();
}

const EditStep* EditHistory::Undo() {
  if (!CanUndo()) return nullptr;
  --applied;
  Apply(steps[applied], false);
  return &steps[applied];
}

const EditStep* EditHistory::Redo() {
  if (!CanRedo()) return nullptr;
  Apply(steps[applied], true);
  return &steps[applied++];
}

void EditHistory::Apply(const EditStep& step, bool forward) {
  // Back in reverse order, so a step that touched a value twice ends at its first before.
  const size_t count = step.changes.size();
  for (size_t i = 0; i < count; ++i) {
    const PropertyChange& change = step.changes[forward ? i : count - 1 - i];
    PropertyValue* value = change.node->FindProperty(change.property.c_str());
    if (value != nullptr) (forward ? change.after : change.before).RestoreInto(*value);
  }
}

bool EditHistory::HasAppliedChange(const X3DNode* node, const std::wstring& property) const {
  for (size_t i = 0; i < applied; ++i) {
    for (const PropertyChange& change : steps[i].changes) {
      if (change.node == node && change.property == property) return true;
    }
  }
  return false;
}

void EditHistory::Clear() {
  steps.clear();
  applied = 0;
  savedAt = 0;
}
