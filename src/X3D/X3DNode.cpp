// The root node: property map, typed mutators, descriptors, release and the
// last-resort clean-up of a record that a derived class left behind.
#include "X3D/X3DNodeAbstracts.h"

#include "X3D/DescriptorLists.h"
#include "X3D/NodeChildren.h"
#include <new>

#include "wexo/core.h"

void* AllocateSceneObject(std::size_t size) {
  void* block = CoTaskMemAlloc(size);
  // CoTaskMemAlloc reports failure with null, while callers of operator new expect an exception.
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// Blocks from AllocateSceneObject must come back here, as both use the COM task allocator; null is
// accepted.
void FreeSceneObject(void* p) noexcept { CoTaskMemFree(p); }

// Derived nodes inherit this operator, and size is then that of the derived object.
void* X3DNode::operator new(std::size_t size) { return AllocateSceneObject(size); }

void X3DNode::operator delete(void* p) noexcept { FreeSceneObject(p); }

X3DNode::X3DNode() : typeName(TypeName), data(nullptr), descriptors(DescriptorLists::Empty()) {}

NodeData* X3DNode::GetData() { return EnsureData<NodeData>(__FILE__, __LINE__); }

// The root owns only texts. Overrides that own nodes delete them first and end with the same
// ReleaseTextPayloads call.
void X3DNode::ReleaseContent() { ReleaseTextPayloads(); }

X3DNode::~X3DNode() {
  // Only a class that did not release its own record gets here with one.
  if (data != nullptr) {
    // The derived parts are already gone, so their ReleaseContent can no longer be reached: only
    // the texts and the record are freed, not child nodes.
    CConsole_WriteWarning(L"X3DNode::~X3DNode() called!\n");
    ReleaseTextPayloads();
    VISTREL_DELETE(data);
    data = nullptr;
  }
}

bool X3DNode::HasProperty(const wchar_t* name) { return FindProperty(name) != nullptr; }

// The result points into the map, so writing through it changes the stored property, as
// OverwriteTriple does. This overload goes through GetData and may create the record.
PropertyValue* X3DNode::FindProperty(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  PropertyMap& properties = GetData()->properties;
  auto found = properties.find(name);
  return found != properties.end() ? &found->second : nullptr;
}

const PropertyValue* X3DNode::FindProperty(const wchar_t* name) const {
  // A node without a record has no properties; do not create one here.
  if (name == nullptr || data == nullptr) return nullptr;
  auto found = data->properties.find(name);
  return found != data->properties.end() ? &found->second : nullptr;
}

namespace {

PropertyValue MakeTriple(PropertyKind kind, float a, float b, float c) {
  // Initialised as a whole because w4 is not set here; SetRotationProperty fills it afterwards.
  PropertyValue value{};
  value.kind = kind;
  value.w1.f = a;
  value.w2.f = b;
  value.w3.f = c;
  return value;
}

// Every mutator lands here: the entry is created when absent, and a text it
// held is released before the record is replaced, so no block is orphaned.
void StoreValue(NodeData* record, const wchar_t* name, const PropertyValue& value) {
  PropertyValue& slot = record->properties[name];
  ReleasePropertyText(slot);
  slot = value;
}

}  // namespace

void X3DNode::SetVectorProperty(const wchar_t* name, float x, float y, float z) {
  if (name == nullptr) return;
  StoreValue(GetData(), name, MakeTriple(PropertyKind::Vector, x, y, z));
}

void X3DNode::SetColorProperty(const wchar_t* name, float r, float g, float b) {
  if (name == nullptr) return;
  StoreValue(GetData(), name, MakeTriple(PropertyKind::Color, r, g, b));
}

void X3DNode::SetBoolProperty(const wchar_t* name, bool value) {
  if (name == nullptr) return;
  PropertyValue stored{};
  stored.kind = PropertyKind::Bool;
  // Stored as exactly 1 or 0 in the unsigned word.
  stored.w1.u = value ? 1u : 0u;
  StoreValue(GetData(), name, stored);
}

void X3DNode::SetFloatProperty(const wchar_t* name, float value) {
  if (name == nullptr) return;
  PropertyValue stored{};
  stored.kind = PropertyKind::Float;
  stored.w1.f = value;
  StoreValue(GetData(), name, stored);
}

void X3DNode::SetIntProperty(const wchar_t* name, int32_t value) {
  if (name == nullptr) return;
  PropertyValue stored{};
  stored.kind = PropertyKind::Int;
  stored.w1.i = value;
  StoreValue(GetData(), name, stored);
}

void X3DNode::SetTextProperty(const wchar_t* name, const wchar_t* text) {
  if (name == nullptr) return;
  // Unlike the other setters, this one bypasses StoreValue: AssignPropertyText works on the map
  // slot itself, which operator[] creates when absent.
  AssignPropertyText(GetData()->properties[name], text);
}

void X3DNode::SetRotationProperty(const wchar_t* name, float x, float y, float z, float angle) {
  if (name == nullptr) return;
  PropertyValue stored = MakeTriple(PropertyKind::Rotation, x, y, z);
  stored.w4.f = angle;
  StoreValue(GetData(), name, stored);
}

void X3DNode::AddDescriptor(const PropertyDescriptor& descriptor) {
  // Extended returns the list to use from now on, so the result must be stored or the row is lost.
  descriptors = DescriptorLists::Extended(descriptors, descriptor);
}

void X3DNode::AddDescriptor(const wchar_t* name, PropertyKind kind, BoundCode lower, BoundCode upper) {
  AddDescriptor(PropertyDescriptor{name, kind, lower, upper, false});
}

void X3DNode::DestroyData() {
  if (data == nullptr) return;
  ReleaseContent();  // in a destructor this is the release step of the class being destroyed
  VISTREL_DELETE(data);
  // Without this the next base destructor would release the same record again.
  data = nullptr;
}

// Deletes the children but leaves the links to them in the record, so the caller must clear those
// right afterwards, as the ReleaseContent overrides do.
void X3DNode::DeleteChildren() {
  SceneGraph::ForEachChild(*this, [](X3DNode& child) { VISTREL_DELETE(&child); });
}

void X3DNode::ReleaseTextPayloads() {
  if (data == nullptr) return;
  // The entries stay in the map; only their text blocks are released.
  for (auto& entry : data->properties) ReleasePropertyText(entry.second);
}

// The kind is not checked: whatever entry has this name is read as three floats, so name must
// belong to a triple.
SFVec3f X3DNode::ReadVector(const wchar_t* name, SFVec3f fallback) const {
  const PropertyValue* value = FindProperty(name);
  return value != nullptr ? SFVec3f{value->w1.f, value->w2.f, value->w3.f} : fallback;
}

SFColor X3DNode::ReadColor(const wchar_t* name, SFColor fallback) const {
  const PropertyValue* value = FindProperty(name);
  return value != nullptr ? SFColor{value->w1.f, value->w2.f, value->w3.f} : fallback;
}

float X3DNode::ReadFloat(const wchar_t* name, float fallback) const {
  const PropertyValue* value = FindProperty(name);
  return value != nullptr ? value->w1.f : fallback;
}

bool X3DNode::ReadBool(const wchar_t* name, bool fallback) const {
  const PropertyValue* value = FindProperty(name);
  return value != nullptr ? value->BoolValue() : fallback;
}

SFRotation X3DNode::ReadRotation(const wchar_t* name, SFRotation fallback) const {
  const PropertyValue* value = FindProperty(name);
  // The fourth word is filled only for a Rotation, so an entry of another kind gives the fallback.
  if (value == nullptr || value->kind != PropertyKind::Rotation) return fallback;
  return SFRotation{value->w1.f, value->w2.f, value->w3.f, value->w4.f};
}

// Replaces three floats in place and reports the old ones: (0, 0, 0) overwritten by (1, 2, 3)
// returns true with previous (0, 0, 0). An existing entry keeps its kind; kindWhenAbsent applies
// only to a newly stored one. When the result is false, previous is untouched.
bool X3DNode::OverwriteTriple(const wchar_t* name, PropertyKind kindWhenAbsent, float a, float b, float c,
                              SFVec3f& previous) {
  PropertyValue* value = FindProperty(name);
  // A text entry takes the StoreValue path so that its block is released; overwriting w1 directly
  // would lose the pointer.
  if (value == nullptr || value->IsText()) {
    StoreValue(GetData(), name, MakeTriple(kindWhenAbsent, a, b, c));
    return false;
  }
  previous = {value->w1.f, value->w2.f, value->w3.f};
  // The word is shared with a text pointer, which is wider than a float on 64-bit platforms;
  // clearing it leaves no old bits beside the new float.
  value->w1.bits = 0;
  value->w1.f = a;
  value->w2.f = b;
  value->w3.f = c;
  return true;
}
