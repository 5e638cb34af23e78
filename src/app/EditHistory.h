// The steps of editing the scene's stored values, for Undo and Redo, and
// whether the scene still matches what was last read or saved. Knows nodes and
// values only, no widgets: the frame wires it to the grid, the menu and the title.
//
// A step holds whole copies of the values before and after (kind, every word,
// and a text's characters rather than its block), so restoring one gives back
// exactly what was there, whatever kind the value has.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "X3D/PropertyValue.h"

class X3DNode;

// A value taken out of its node: the record with any text block pointer
// cleared, and the text itself (owned here, so nothing is tracked for it).
struct KeptValue {
  PropertyValue record{};
  bool hasText = false;  // a text value that held a block (a null text stays null)
  std::wstring text;

  static KeptValue Of(const PropertyValue& value);
  // Writes the kept value into target, releasing the text target held.
  void RestoreInto(PropertyValue& target) const;
  bool operator==(const KeptValue& other) const;
  bool operator!=(const KeptValue& other) const { return !(*this == other); }
};

// One property of one node, before and after.
struct PropertyChange {
  X3DNode* node = nullptr;
  std::wstring property;
  KeptValue before;
  KeptValue after;
};

// What one edit changed; name is what the menu calls it ("DiffuseColor").
struct EditStep {
  std::wstring name;
  std::vector<PropertyChange> changes;
};

class EditHistory {
public:
  // Keeps an edit already made: the nodes hold the changes' after values.
  // Changes that leave their value as it was are dropped, and a step left
  // without changes is no step. The steps that could be redone are dropped.
  void Record(EditStep step);

  bool CanUndo() const { return applied > 0; }
  bool CanRedo() const { return applied < steps.size(); }
  // The step Undo and Redo would take back or make again; null when none.
  const EditStep* NextUndo() const { return CanUndo() ? &steps[applied - 1] : nullptr; }
  const EditStep* NextRedo() const { return CanRedo() ? &steps[applied] : nullptr; }

  // Writes the step's before (Undo) or after (Redo) values into its nodes and
  // answers the step; null, with nothing changed, when there is none. A node
  // that no longer has the property is skipped.
  const EditStep* Undo();
  const EditStep* Redo();

  // Whether some step of this node's property is in force, so the value differs
  // from the one read (as far as the history knows).
  bool HasAppliedChange(const X3DNode* node, const std::wstring& property) const;

  // Forgets every step: the scene as it stands is the page again.
  void Clear();
  // The scene as it stands is what was saved.
  void MarkSaved() { savedAt = applied; }
  // Whether the steps in force differ from those at the last save (or read).
  bool IsModified() const { return savedAt != applied; }

private:
  static void Apply(const EditStep& step, bool forward);

  std::vector<EditStep> steps;
  size_t applied = 0;  // steps[0 … applied) are in force
  // applied at the last save; noSavePoint once the steps that led there were dropped.
  static constexpr size_t noSavePoint = static_cast<size_t>(-1);
  size_t savedAt = 0;
};
