// The property grid: the selected node's properties, one row per descriptor,
// and accepted edits written straight into the node's stored values, where the
// next frame picks them up.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/PropertyCatalog.h"
#include "app/LocalizedTexts.h"
#include "app/VistrelMainFrame.h"

namespace {

constexpr const wchar_t* treeItemProperty = L"TreeItem";
constexpr const wchar_t* gridContext = L"MAINFRAME|PropertyGrid";
constexpr size_t formattedCapacity = 260;

// The limits of the last float row and of the last vector row; the grid copies them.
float floatLimits[2];
float vectorLimits[6];

String GridText(const wchar_t* defaultText, const wchar_t* comment) {
  return L10n::GetText(gridContext, defaultText, comment, Texts::mainFrameHeaderModule);
}

float LowerLimit(BoundCode code) {
  if (code == BoundCode::Zero) return 0.0f;
  if (code == BoundCode::One) return 1.0f;
  return -FLT_MAX;
}

float UpperLimit(BoundCode code) {
  if (code == BoundCode::Zero) return 0.0f;
  if (code == BoundCode::One) return 1.0f;
  return FLT_MAX;
}

// 255 x component, limited to 0 … 255 and truncated; NaN counts as 0.
unsigned ColorByte(float component) {
  const float scaled = 255.0f * component;
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<unsigned>(scaled);
}

float ColorComponent(uintptr_t word, int shift) {
  const float component = static_cast<float>((word >> shift) & 0xFFu) / 255.0f;
  return component > 1.0f ? 1.0f : component;
}

uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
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
         dynamic_cast<X3DTextureNode*>(node) != nullptr || dynamic_cast<X3DMaterialNode*>(node) != nullptr;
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

// The node whose "TreeItem" is item: the Scene is searched first, then the World.
X3DNode* LinkedNode(VistrelMainFrame& frame, int32_t item) {
  const auto handle = static_cast<uint32_t>(item);
  X3DNode* node = nullptr;
  if (frame.GetScene() != nullptr) {
    node = frame.FindNodeByProperty(frame.GetScene(), treeItemProperty, PropertyKind::Int, handle, 0, 0);
  }
  return node != nullptr ? node
                         : frame.FindNodeByProperty(&frame.GetWorld(), treeItemProperty, PropertyKind::Int, handle, 0, 0);
}

}  // namespace

void VistrelMainFrame::ShowNodeProperties(HTREEITEM /*oldItem*/, HTREEITEM newItem) {
  if (propertyGrid == nullptr) return;
  const int32_t item = static_cast<int32_t>(reinterpret_cast<intptr_t>(newItem));
  X3DNode* node = LinkedNode(*this, item);
  if (node == nullptr) return;  // not a node's item: the grid keeps what it shows

  propertyGrid->ResetContent();
  propertyGrid->SetUserData(item);

  if (HasListedClass(node)) {
    const String catalog = GridText(L"General", L"Property catalog");
    auto addRow = [&](const wchar_t* name, LPARAM value, const float* extra, int kind) {
      const String shownName = GridText(name, L"Property name");
      const String description = GridText(GetPropertyDescription(name), L"Property description");
      propertyGrid->AddItem(catalog.GetBuffer(), shownName.GetBuffer() != nullptr ? shownName.GetBuffer() : L"", 0,
                            description.GetBuffer(), value, extra, kind);
    };

    const String typeName(String::AToW(node->GetTypeName()));
    addRow(PropertyCatalog::Name(), reinterpret_cast<LPARAM>(typeName.GetBuffer()), nullptr, PGIK_NAME);

    for (const PropertyDescriptor& descriptor : node->GetDescriptors()) {
      const PropertyValue* value = node->FindProperty(descriptor.name);
      if (value == nullptr) continue;
      wchar_t text[formattedCapacity] = L"";
      switch (descriptor.kind) {
        case PropertyKind::Color: {
          const unsigned r = ColorByte(value->w1.f);
          const unsigned g = ColorByte(value->w2.f);
          const unsigned b = ColorByte(value->w3.f);
          if (descriptor.readOnly) {
            std::swprintf(text, formattedCapacity, PropGridCtl::GetColorFormatTemplate(), r, g, b);
            addRow(descriptor.name, reinterpret_cast<LPARAM>(text), nullptr, PGIK_READONLY_TEXT);
          } else {
            addRow(descriptor.name, static_cast<LPARAM>(RGB(r, g, b)), nullptr, PGIK_COLOR);
          }
          break;
        }
        case PropertyKind::Vector: {
          std::swprintf(text, formattedCapacity, PropGridCtl::GetVectorFormatTemplate(),
                        static_cast<double>(value->w1.f), static_cast<double>(value->w2.f),
                        static_cast<double>(value->w3.f));
          if (descriptor.readOnly) {
            addRow(descriptor.name, reinterpret_cast<LPARAM>(text), nullptr, PGIK_READONLY_TEXT);
          } else {
            for (int axis = 0; axis < 3; ++axis) {
              vectorLimits[2 * axis] = LowerLimit(descriptor.lowerBound);
              vectorLimits[2 * axis + 1] = UpperLimit(descriptor.upperBound);
            }
            addRow(descriptor.name, reinterpret_cast<LPARAM>(text), vectorLimits, PGIK_VECTOR);
          }
          break;
        }
        case PropertyKind::Float:
          if (descriptor.readOnly) {
            std::swprintf(text, formattedCapacity, L"%g", static_cast<double>(value->w1.f));
            addRow(descriptor.name, reinterpret_cast<LPARAM>(text), nullptr, PGIK_READONLY_TEXT);
          } else {
            floatLimits[0] = LowerLimit(descriptor.lowerBound);
            floatLimits[1] = UpperLimit(descriptor.upperBound);
            // The value word carries the float's bit pattern in its low 32 bits.
            addRow(descriptor.name, static_cast<LPARAM>(FloatBits(value->w1.f)), floatLimits, PGIK_FLOAT);
          }
          break;
        case PropertyKind::Bool:
          if (descriptor.readOnly) {
            const wchar_t* shown = value->BoolValue() ? L"|||Wingdings 2-R" : L"||Wingdings 2-\u00A3";
            addRow(descriptor.name, reinterpret_cast<LPARAM>(shown), nullptr, PGIK_READONLY_TEXT);
          } else {
            addRow(descriptor.name, value->BoolValue() ? 1 : 0, nullptr, PGIK_BOOL);
          }
          break;
        case PropertyKind::Text:
        case PropertyKind::ReservedText: {
          const wchar_t* shown = value->IsText() ? value->w1.text : nullptr;
          addRow(descriptor.name, reinterpret_cast<LPARAM>(shown), nullptr,
                 descriptor.readOnly ? PGIK_READONLY_TEXT : PGIK_TEXT);
          break;
        }
        default:
          break;  // Int values are not listed
      }
    }
  }

  propertyGrid->ExpandAllCatalogs();
  propertyGrid->SetCurSel(0);
}

void VistrelMainFrame::ApplyPropertyEdit(const WEXO_NMPROPGRID* notification) {
  if (notification == nullptr || propertyGrid == nullptr) return;
  const int32_t item = propertyGrid->GetUserData();
  if (item == 0) return;
  X3DNode* node = LinkedNode(*this, item);
  if (node == nullptr || notification->row < 0) return;

  const LRESULT data =
      SendMessageW(notification->hdr.hwndFrom, LB_GETITEMDATA, static_cast<WPARAM>(notification->row), 0);
  if (data == 0) return;
  auto* record = reinterpret_cast<WEXO_PROPGRID_ITEM*>(data);
  if (record->name == nullptr) return;

  // The displayed name is matched: every descriptor whose name begins it gets the value.
  for (const PropertyDescriptor& descriptor : node->GetDescriptors()) {
    if (std::wcsncmp(record->name, descriptor.name, std::wcslen(descriptor.name)) != 0) continue;
    PropertyValue* value = node->FindProperty(descriptor.name);
    if (value == nullptr) continue;
    // The value word means what the row's kind says; a row of another kind
    // (or a stored text under a non-text descriptor) cannot be read as this one.
    if (record->kind != EditableRowKind(descriptor.kind)) continue;
    const bool textDescriptor = descriptor.kind == PropertyKind::Text || descriptor.kind == PropertyKind::ReservedText;
    if (value->IsText() != textDescriptor) continue;

    const auto word = static_cast<uintptr_t>(record->value);
    switch (descriptor.kind) {
      case PropertyKind::Color:
        StoreTriple(*value, ColorComponent(word, 0), ColorComponent(word, 8), ColorComponent(word, 16));
        break;
      case PropertyKind::Vector: {
        auto* block = reinterpret_cast<float*>(record->value);
        if (block == nullptr) break;  // an earlier descriptor took it over already
        StoreTriple(*value, block[0], block[1], block[2]);
        UnregisterGlobalFree(block, __FILE__, __LINE__);
        GlobalFree(block);
        record->value = 0;
        break;
      }
      case PropertyKind::Float:
        StoreWord(*value, static_cast<uint32_t>(word & 0xFFFFFFFFu));
        break;
      case PropertyKind::Bool:
        StoreWord(*value, word != 0 ? 1u : 0u);
        break;
      case PropertyKind::Text:
      case PropertyKind::ReservedText: {
        const auto* text = reinterpret_cast<const wchar_t*>(record->value);
        // A texture without a file name cannot load; the reader refuses it too.
        if (String::IsNullOrEmpty(text) && std::wcscmp(descriptor.name, PropertyCatalog::Url()) == 0) {
          Console::WriteWarning(L"VistrelMainFrame::ApplyPropertyEdit() An empty 'Url' is refused.\n");
          break;
        }
        AssignPropertyText(*value, text);  // a tracked copy; the previous text is released
        break;
      }
      default:
        break;
    }
  }
}
