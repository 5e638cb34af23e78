#include "app/PropertyGridPanel.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/MeshNodes.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"
#include "app/EditHistory.h"
#include "app/LocalizedTexts.h"
#include "app/SceneTreePanel.h"
#include "wexo/grid_value.h"

namespace grid_value = wexo::grid_value;

namespace {

constexpr const wchar_t* gridContext = L"MAINFRAME|PropertyGrid";
constexpr size_t formattedCapacity = 260;
// The status bar's first part's text when there is nothing to report (the frame writes it first).
constexpr const wchar_t* readyText = L"Ready.";

String GridText(const wchar_t* defaultText, const wchar_t* comment) {
  return L10n::GetText(gridContext, defaultText, comment, Texts::mainFrameHeaderModule);
}

// 255 x component, limited to 0 … 255 and truncated; NaN counts as 0.
unsigned ColorByte(float component) {
  const float scaled = 255.0f * component;
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<unsigned>(scaled);
}

float ColorComponent(COLORREF colour, int shift) {
  const float component = static_cast<float>((colour >> shift) & 0xFFu) / 255.0f;
  return component > 1.0f ? 1.0f : component;
}

// The grid row kind a descriptor's editable value is listed with; -1 for none.
int EditableRowKind(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Color:
      return PGIK_COLOR;
    case PropertyKind::Vector:
      return PGIK_VECTOR;
    case PropertyKind::Float:
      return PGIK_FLOAT;
    case PropertyKind::Bool:
      return PGIK_BOOL;
    case PropertyKind::Rotation:
      return PGIK_ROTATION;
    case PropertyKind::Text:
    case PropertyKind::ReservedText:
      return PGIK_TEXT;
    default:
      return -1;
  }
}

// Every class the program creates is one of these; anything else gets no rows.
bool HasListedClass(X3DNode* node) {
  return dynamic_cast<World*>(node) != nullptr || dynamic_cast<LightSource*>(node) != nullptr ||
         dynamic_cast<X3DBoundedObject*>(node) != nullptr || dynamic_cast<Transform*>(node) != nullptr ||
         dynamic_cast<X3DGeometryNode*>(node) != nullptr || dynamic_cast<X3DAppearanceNode*>(node) != nullptr ||
         dynamic_cast<X3DTextureNode*>(node) != nullptr || dynamic_cast<X3DMaterialNode*>(node) != nullptr ||
         dynamic_cast<X3DGeometricPropertyNode*>(node) != nullptr;
}

// Overwrites the three words of a value; its kind stays.
void StoreTriple(PropertyValue& value, float a, float b, float c) {
  value.w1.bits = 0;
  value.w1.f = a;
  value.w2.f = b;
  value.w3.f = c;
}

void StoreWord(PropertyValue& value, uint32_t word) {
  value.w1.bits = 0;
  value.w1.u = word;
}

}  // namespace

PropertyGridPanel::~PropertyGridPanel() { VISTREL_DELETE(grid); }

bool PropertyGridPanel::Create(HWND parent, UINT id, StatusBar* frameStatusBar) {
  statusBar = frameStatusBar;
  grid = PropGridCtl::ConstructWeak(parent, id, 0, 0, 100, 100);
  if (grid == nullptr) return false;
  grid->ShowToolTips(false);
  grid->ShowPropertyDescription(true);
  grid->SetRefusalProc(&PropertyGridPanel::OnRefusal, this);
  return true;
}

void PropertyGridPanel::OnRefusal(void* context, const WEXO_PROPGRID_REFUSAL* refusal) {
  auto* panel = static_cast<PropertyGridPanel*>(context);
  if (panel == nullptr || refusal == nullptr || panel->statusBar == nullptr) return;
  // Beside the grid's own red cell and beep: the grid says what is wrong, the status bar shows it.
  panel->statusBar->SetText(0, refusal->reason != nullptr ? refusal->reason : L"");
  panel->showingRefusal = true;
}

void PropertyGridPanel::ClearRefusal() {
  if (!showingRefusal || statusBar == nullptr) return;
  statusBar->SetText(0, readyText);
  showingRefusal = false;
}

void PropertyGridPanel::AddRow(const wchar_t* name, LPARAM value, const float* extra, int kind) {
  const String catalog = GridText(L"General", L"Property catalog");
  const String shownName = GridText(name, L"Property name");
  const String description = GridText(GetPropertyDescription(name), L"Property description");
  lastAddedRow = grid->AddItem(catalog.GetBuffer(), shownName.GetBuffer() != nullptr ? shownName.GetBuffer() : L"",
                               0, description.GetBuffer(), value, extra, kind);
}

void PropertyGridPanel::ShowNodeProperties(HTREEITEM newItem) {
  if (grid == nullptr) return;
  const int32_t item = static_cast<int32_t>(reinterpret_cast<intptr_t>(newItem));
  X3DNode* node = tree.NodeOfItem(item);
  if (node == nullptr) return;  // not a node's item: the grid keeps what it shows

  ClearRefusal();
  grid->ResetContent();
  grid->SetUserData(item);

  if (HasListedClass(node)) {
    const String typeName(String::AToW(node->GetTypeName()));
    AddRow(PropertyCatalog::Name(), grid_value::FromText(typeName.GetBuffer()), nullptr, PGIK_NAME);
    for (const PropertyDescriptor& descriptor : node->GetDescriptors()) {
      const PropertyValue* value = node->FindProperty(descriptor.name);
      if (value == nullptr) continue;
      lastAddedRow = -1;
      AddDescriptorRow(descriptor, *value);
      // A value a step in force changed shows bold, as right after its edit.
      if (lastAddedRow >= 0 && history != nullptr && history->HasAppliedChange(node, descriptor.name)) {
        grid->SetItemBold(lastAddedRow, true);
      }
    }
  }

  grid->ExpandAllCatalogs();
  grid->SetCurSel(0);
}

void PropertyGridPanel::AddDescriptorRow(const PropertyDescriptor& descriptor, const PropertyValue& value) {
  // The grid copies the text before AddItem returns.
  wchar_t text[formattedCapacity] = L"";
  const LPARAM shownText = grid_value::FromText(text);
  switch (descriptor.kind) {
    case PropertyKind::Color: {
      const unsigned r = ColorByte(value.w1.f);
      const unsigned g = ColorByte(value.w2.f);
      const unsigned b = ColorByte(value.w3.f);
      if (descriptor.readOnly) {
        std::swprintf(text, formattedCapacity, PropGridCtl::GetColorFormatTemplate(), r, g, b);
        AddRow(descriptor.name, shownText, nullptr, PGIK_READONLY_TEXT);
      } else {
        AddRow(descriptor.name, grid_value::FromColor(RGB(r, g, b)), nullptr, PGIK_COLOR);
      }
      break;
    }
    case PropertyKind::Vector:
      std::swprintf(text, formattedCapacity, PropGridCtl::GetVectorFormatTemplate(), static_cast<double>(value.w1.f),
                    static_cast<double>(value.w2.f), static_cast<double>(value.w3.f));
      if (descriptor.readOnly) {
        AddRow(descriptor.name, shownText, nullptr, PGIK_READONLY_TEXT);
      } else {
        for (int axis = 0; axis < 3; ++axis) {
          vectorLimits[2 * axis] = LowerLimitOf(descriptor.lowerBound);
          vectorLimits[2 * axis + 1] = UpperLimitOf(descriptor.upperBound);
        }
        AddRow(descriptor.name, shownText, vectorLimits, PGIK_VECTOR);
      }
      break;
    case PropertyKind::Float:
      if (descriptor.readOnly) {
        std::swprintf(text, formattedCapacity, L"%g", static_cast<double>(value.w1.f));
        AddRow(descriptor.name, shownText, nullptr, PGIK_READONLY_TEXT);
      } else {
        floatLimits[0] = LowerLimitOf(descriptor.lowerBound);
        floatLimits[1] = UpperLimitOf(descriptor.upperBound);
        AddRow(descriptor.name, grid_value::FromFloat(value.w1.f), floatLimits, PGIK_FLOAT);
      }
      break;
    case PropertyKind::Bool:
      if (descriptor.readOnly) {
        const wchar_t* shown = value.BoolValue() ? L"|||Wingdings 2-R" : L"||Wingdings 2-\u00A3";
        AddRow(descriptor.name, grid_value::FromText(shown), nullptr, PGIK_READONLY_TEXT);
      } else {
        AddRow(descriptor.name, grid_value::FromBool(value.BoolValue()), nullptr, PGIK_BOOL);
      }
      break;
    case PropertyKind::Text:
    case PropertyKind::ReservedText:
      AddRow(descriptor.name, grid_value::FromText(value.IsText() ? value.w1.text : nullptr), nullptr,
             descriptor.readOnly ? PGIK_READONLY_TEXT : PGIK_TEXT);
      break;
    case PropertyKind::Rotation:
      std::swprintf(text, formattedCapacity, L"%g, %g, %g, %g", static_cast<double>(value.w1.f),
                    static_cast<double>(value.w2.f), static_cast<double>(value.w3.f), static_cast<double>(value.w4.f));
      AddRow(descriptor.name, shownText, nullptr, descriptor.readOnly ? PGIK_READONLY_TEXT : PGIK_ROTATION);
      break;
    case PropertyKind::Int:
      // Only read-only counts (a mesh's points, faces …); other Int values are not listed.
      if (descriptor.readOnly) {
        std::swprintf(text, formattedCapacity, L"%d", static_cast<int>(value.w1.i));
        AddRow(descriptor.name, shownText, nullptr, PGIK_READONLY_TEXT);
      }
      break;
    default:
      break;
  }
}

void PropertyGridPanel::ApplyPropertyEdit(const WEXO_NMPROPGRID* notification) {
  if (notification == nullptr || grid == nullptr) return;
  const int32_t item = grid->GetUserData();
  if (item == 0) return;
  X3DNode* node = tree.NodeOfItem(item);
  if (node == nullptr || notification->row < 0) return;

  const LRESULT data =
      SendMessageW(notification->hdr.hwndFrom, LB_GETITEMDATA, static_cast<WPARAM>(notification->row), 0);
  if (data == 0) return;
  auto* record = reinterpret_cast<WEXO_PROPGRID_ITEM*>(data);
  if (record->name == nullptr) return;
  ClearRefusal();  // the grid accepted a value, so what was refused before no longer stands

  // The displayed name is matched: every descriptor whose name begins it gets
  // the value. Whatever it changes is one step.
  EditStep step;
  step.name = record->name;
  for (const PropertyDescriptor& descriptor : node->GetDescriptors()) {
    if (std::wcsncmp(record->name, descriptor.name, std::wcslen(descriptor.name)) != 0) continue;
    PropertyValue* value = node->FindProperty(descriptor.name);
    if (value == nullptr) continue;
    // The value word means what the row's kind says; a row of another kind
    // (or a stored text under a non-text descriptor) cannot be read as this one.
    if (record->kind != EditableRowKind(descriptor.kind)) continue;
    const bool textDescriptor = descriptor.kind == PropertyKind::Text || descriptor.kind == PropertyKind::ReservedText;
    if (value->IsText() != textDescriptor) continue;
    PropertyChange change{node, descriptor.name, KeptValue::Of(*value), {}};
    ApplyRecord(descriptor, *record, *value);
    change.after = KeptValue::Of(*value);
    step.changes.push_back(std::move(change));
  }
  if (history != nullptr) history->Record(std::move(step));
}

void PropertyGridPanel::ApplyRecord(const PropertyDescriptor& descriptor, WEXO_PROPGRID_ITEM& record,
                                    PropertyValue& value) {
  switch (descriptor.kind) {
    case PropertyKind::Color: {
      const COLORREF colour = grid_value::ToColor(record.value);
      StoreTriple(value, ColorComponent(colour, 0), ColorComponent(colour, 8), ColorComponent(colour, 16));
      break;
    }
    case PropertyKind::Vector: {
      // A second descriptor of the same row finds the block taken over already.
      float xyz[3];
      if (grid_value::TakeVectorBlock(record.value, xyz, __FILE__, __LINE__)) StoreTriple(value, xyz[0], xyz[1], xyz[2]);
      break;
    }
    case PropertyKind::Rotation: {
      float xyza[4];
      if (grid_value::TakeRotationBlock(record.value, xyza, __FILE__, __LINE__)) {
        StoreTriple(value, xyza[0], xyza[1], xyza[2]);
        value.w4.f = xyza[3];
      }
      break;
    }
    case PropertyKind::Float:
      StoreWord(value, grid_value::ToFloatBits(record.value));
      break;
    case PropertyKind::Bool:
      StoreWord(value, grid_value::ToBool(record.value) ? 1u : 0u);
      break;
    case PropertyKind::Text:
    case PropertyKind::ReservedText: {
      const wchar_t* text = grid_value::ToText(record.value);
      // A texture without a file name cannot load; the reader refuses it too.
      if (String::IsNullOrEmpty(text) && std::wcscmp(descriptor.name, PropertyCatalog::Url()) == 0) {
        Console::WriteWarning(L"VistrelMainFrame::ApplyPropertyEdit() An empty 'Url' is refused.\n");
        break;
      }
      AssignPropertyText(value, text);  // a tracked copy; the previous text is released
      break;
    }
    default:
      break;
  }
}
