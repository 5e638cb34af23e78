// The abstract X3D node classes: the root X3DNode with its property map,
// typed mutators and descriptors, and the abstract levels that the concrete
// nodes of X3DNodeSimple.h derive from.
//
// A node keeps its values in its data record (created on first GetData), not
// in member fields; typed accessors read them back with fixed fallbacks. Nodes
// and records are allocated through the tracker (VISTREL_NEW/VISTREL_DELETE);
// an owner deletes its children with VISTREL_DELETE.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/NodeData.h"
#include "X3D/NodeSource.h"
#include "X3D/PropertyValue.h"
#include "wexo/windows_subset.h"

class X3DNode {
public:
  static constexpr const char* TypeName = "X3DNode";

  X3DNode(const X3DNode&) = delete;
  X3DNode& operator=(const X3DNode&) = delete;

  // Scene nodes come from the task heap (see NodeData.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;

  // Virtual operations, in slot order.
  virtual NodeData* GetData();     // creates the record of the class's kind on first use
  virtual void ReleaseContent();   // owned children, then the Text blocks; entries stay
  virtual ~X3DNode();
  virtual bool HasProperty(const wchar_t* name);
  virtual void Render(X3DNode* parent, HDC dc);  // the root draws nothing; see X3D/NodeDrawing.h

  const char* GetTypeName() const { return typeName; }

  // The name the page gives the node with DEF ("" when none); the tree shows it.
  const std::wstring& GetDefName() const { return defName; }
  void SetDefName(const wchar_t* name) { defName = name != nullptr ? name : L""; }

  // Where the page wrote the node (X3D/NodeSource.h); null for a node not read from a page.
  NodeSource* GetSource() const { return source.get(); }
  void SetSource(std::unique_ptr<NodeSource> written) { source = std::move(written); }

  // The stored value, or null when the name is absent (or null). The address
  // stays valid while the node lives; callers may write through it.
  PropertyValue* FindProperty(const wchar_t* name);
  const PropertyValue* FindProperty(const wchar_t* name) const;

  // Insert the name when absent, then replace the whole value. A Text the
  // entry held before is released first.
  void SetVectorProperty(const wchar_t* name, float x, float y, float z);
  void SetColorProperty(const wchar_t* name, float r, float g, float b);
  void SetBoolProperty(const wchar_t* name, bool value);
  void SetFloatProperty(const wchar_t* name, float value);
  void SetIntProperty(const wchar_t* name, int32_t value);
  void SetTextProperty(const wchar_t* name, const wchar_t* text);  // stores a tracked copy
  void SetRotationProperty(const wchar_t* name, float x, float y, float z, float angle);

  void AddDescriptor(const PropertyDescriptor& descriptor);
  const std::vector<PropertyDescriptor>& GetDescriptors() const { return *descriptors; }

  // The narrow name of the most derived class constructed so far (static text).
  const char* typeName;

protected:
  X3DNode();

  void RegisterProperties() {}  // the root registers nothing
  void AddDescriptor(const wchar_t* name, PropertyKind kind, BoundCode lower, BoundCode upper);

  // Creates the record of type Record on first use; file and line go to the tracker.
  template <typename Record>
  Record* EnsureData(const char* file, int line) {
    if (data == nullptr) data = ::Tracking::New<Record>(file, line);
    return static_cast<Record*>(data);
  }

  // Each class's destructor calls this: runs the release step of the class
  // being destroyed and deletes the record, so base destructors find null.
  void DestroyData();

  // The root release step: frees the Text blocks, keeps the entries.
  void ReleaseTextPayloads();

  // Deletes the owned children in tree order (X3D/NodeChildren.h); the caller
  // then drops its links to them.
  void DeleteChildren();

  // Readers behind the typed accessors: the stored words, or the fallback.
  SFVec3f ReadVector(const wchar_t* name, SFVec3f fallback) const;
  SFColor ReadColor(const wchar_t* name, SFColor fallback) const;
  float ReadFloat(const wchar_t* name, float fallback) const;
  bool ReadBool(const wchar_t* name, bool fallback) const;
  // The fallback also for a stored value of another kind: only a Rotation has the fourth word.
  SFRotation ReadRotation(const wchar_t* name, SFRotation fallback) const;

  // Overwrites the three words of an existing entry (its kind stays) and
  // answers true with the old words in previous; an absent entry (or one that
  // holds a text) is stored anew as kindWhenAbsent and answers false.
  bool OverwriteTriple(const wchar_t* name, PropertyKind kindWhenAbsent, float a, float b, float c,
                       SFVec3f& previous);

  NodeData* data;
  const std::vector<PropertyDescriptor>* descriptors;  // shared by every node of a class (DescriptorLists.h)

private:
  std::wstring defName;
  std::unique_ptr<NodeSource> source;
};

class X3DChildNode : public X3DNode {
public:
  static constexpr const char* TypeName = "X3DChildNode";
  ~X3DChildNode() override;

protected:
  X3DChildNode();
  void RegisterProperties() { X3DNode::RegisterProperties(); }
};

class X3DBoundedObject : public X3DChildNode {
public:
  static constexpr const char* TypeName = "X3DBoundedObject";
  ~X3DBoundedObject() override;

  bool GetRender() const;  // "Render", true when absent

protected:
  X3DBoundedObject();
  void RegisterProperties();  // "Render", "BBoxCenter", "BBoxSize"
};

class X3DGroupingNode : public X3DBoundedObject {
public:
  static constexpr const char* TypeName = "X3DGroupingNode";
  ~X3DGroupingNode() override;

  GroupingData* GetData() override;
  void ReleaseContent() override;  // deletes the children first to last

  // The group takes ownership; a null child is ignored.
  void AddChild(X3DBoundedObject* child);
  const std::vector<X3DBoundedObject*>& GetChildren();

protected:
  X3DGroupingNode();
  void RegisterProperties() { X3DBoundedObject::RegisterProperties(); }
};

class X3DTransformNode : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "X3DTransformNode";
  ~X3DTransformNode() override;

protected:
  X3DTransformNode();
};

class X3DShapeNode : public X3DBoundedObject {
public:
  static constexpr const char* TypeName = "X3DShapeNode";
  ~X3DShapeNode() override;

  ShapeData* GetData() override;
  void ReleaseContent() override;  // deletes the appearance, then the geometry

  Appearance* GetAppearance();
  X3DSpatialGeometryNode* GetGeometry();
  // Store the new link and hand the previous one (no longer owned) back.
  Appearance* SetAppearance(Appearance* appearance);
  X3DSpatialGeometryNode* SetGeometry(X3DSpatialGeometryNode* geometry);

protected:
  X3DShapeNode();
};

class X3DAppearanceNode : public X3DNode {
public:
  static constexpr const char* TypeName = "X3DAppearanceNode";
  ~X3DAppearanceNode() override;

protected:
  X3DAppearanceNode();
};

class X3DAppearanceChildNode : public X3DNode {
public:
  static constexpr const char* TypeName = "X3DAppearanceChildNode";
  ~X3DAppearanceChildNode() override;

protected:
  X3DAppearanceChildNode();
};

class X3DMaterialNode : public X3DAppearanceChildNode {
public:
  static constexpr const char* TypeName = "X3DMaterialNode";
  ~X3DMaterialNode() override;

protected:
  X3DMaterialNode();
};

class X3DTextureNode : public X3DAppearanceChildNode {
public:
  static constexpr const char* TypeName = "X3DTextureNode";
  ~X3DTextureNode() override;

protected:
  X3DTextureNode();
};

class X3DGeometryNode : public X3DNode {
public:
  static constexpr const char* TypeName = "X3DGeometryNode";
  ~X3DGeometryNode() override;

protected:
  X3DGeometryNode();
  void RegisterProperties() { X3DNode::RegisterProperties(); }
};

class X3DSpatialGeometryNode : public X3DGeometryNode {
public:
  static constexpr const char* TypeName = "X3DSpatialGeometryNode";
  ~X3DSpatialGeometryNode() override;

  // The extents along x, y and z, centred on the origin. Here "Size", (2, 2, 2)
  // when absent; a round solid answers what its radius and height span.
  virtual SFVec3f GetSize() const;
  bool IsSolid() const;  // "Solid", true when absent: back faces are culled

protected:
  X3DSpatialGeometryNode();
  void RegisterProperties();  // "Size" (2, 2, 2), each component above 0, then "Solid" true
  void RegisterSolid();       // "Solid" true alone, for the solids without "Size"
};
