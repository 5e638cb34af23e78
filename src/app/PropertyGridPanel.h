// The property grid: the selected tree item's node, one row per descriptor,
// and accepted edits written straight into the node's stored values, where the
// next frame picks them up; each accepted edit is one step of the edit history.
#pragma once

#include <cstdint>

#include "Wexo_Wrapper/WexoBarCtrlsAPI.h"
#include "Wexo_Wrapper/WexoComCtrlsAPI.h"

class EditHistory;
class SceneTreePanel;
class X3DNode;
struct PropertyDescriptor;
struct PropertyValue;

class PropertyGridPanel {
public:
  // The grid shows the nodes of tree's items.
  explicit PropertyGridPanel(const SceneTreePanel& tree) : tree(tree) {}
  ~PropertyGridPanel();
  PropertyGridPanel(const PropertyGridPanel&) = delete;
  PropertyGridPanel& operator=(const PropertyGridPanel&) = delete;

  // Makes the grid control, tool tips off and the description area on; false
  // when the library could not. A refused value says why in the first part of
  // statusBar (may be null) until a value is accepted or another node is shown.
  bool Create(HWND parent, UINT id, StatusBar* statusBar);
  // Null until Create succeeded. The library destroys the control with the window.
  PropGridCtl* GetControl() const { return grid; }
  // Where accepted edits are recorded, and which rows show bold (a value a step
  // in force changed); null: edits are not recorded.
  void SetHistory(EditHistory* editHistory) { history = editHistory; }

  // Refills the grid with the rows of item's node and remembers item in the
  // grid's user value. An item without a node leaves the grid as it is.
  void ShowNodeProperties(HTREEITEM item);
  // Writes the changed row's value into the shown node.
  void ApplyPropertyEdit(const WEXO_NMPROPGRID* notification);

private:
  // One row in the one catalogue; name and description through the localised texts.
  void AddRow(const wchar_t* name, LPARAM value, const float* extra, int kind);
  void AddDescriptorRow(const PropertyDescriptor& descriptor, const PropertyValue& value);
  static void OnRefusal(void* context, const WEXO_PROPGRID_REFUSAL* refusal);
  // Gives the status bar's first part back its "Ready." after a refusal was shown there.
  void ClearRefusal();
  static void ApplyRecord(const PropertyDescriptor& descriptor, WEXO_PROPGRID_ITEM& record, PropertyValue& value);

  const SceneTreePanel& tree;
  PropGridCtl* grid = nullptr;
  StatusBar* statusBar = nullptr;  // the frame's
  EditHistory* history = nullptr;  // the frame's
  int lastAddedRow = -1;           // the index AddRow got last
  bool showingRefusal = false;
  // The limits of the last float row and of the last vector row; the grid copies them.
  float floatLimits[2] = {0, 0};
  float vectorLimits[6] = {0, 0, 0, 0, 0, 0};
};
