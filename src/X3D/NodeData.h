// The data records of the scene nodes: the property store every node has, and
// the extended forms that add a class's owned links.
#pragma once

#include <cstddef>
#include <vector>

#include "X3D/PropertyStore.h"
#include "X3D/PropertyValue.h"

class X3DBoundedObject;
class LightSource;
class Appearance;
class X3DSpatialGeometryNode;
class X3DMaterialNode;
class ImageTexture;

// Property names compare exactly (case-sensitive). Entries never move, so a
// PropertyValue keeps its address while the entry exists.
using PropertyMap = PropertyStore;

// A page makes a node and a record for every element, a few dozen bytes
// each: both come from the task heap, whose size classes fit them without a
// header per block, and whose blocks the tracker records without a lock.
void* AllocateSceneObject(std::size_t size);
void FreeSceneObject(void* p) noexcept;

struct NodeData {
  PropertyMap properties;
  virtual ~NodeData() = default;  // records are deleted through NodeData*

  static void* operator new(std::size_t size) { return AllocateSceneObject(size); }
  static void operator delete(void* p) noexcept { FreeSceneObject(p); }
};

struct GroupingData : NodeData {
  std::vector<X3DBoundedObject*> children;  // owned
};

struct WorldData : NodeData {
  std::vector<LightSource*> lightSources;  // owned
};

struct ShapeData : NodeData {
  Appearance* appearance = nullptr;            // owned, may be null
  X3DSpatialGeometryNode* geometry = nullptr;  // owned, may be null
};

struct AppearanceData : NodeData {
  X3DMaterialNode* material = nullptr;  // owned, may be null
  ImageTexture* texture = nullptr;      // owned, may be null
};
