// The mesh geometries (IndexedFaceSet, IndexedTriangleSet, IndexedLineSet,
// PointSet) and the property nodes that hold their lists (Coordinate, Normal,
// Color, ColorRGBA, TextureCoordinate), owned by the mesh as its children.
//
// The lists live in the nodes' records; the grid shows their lengths as
// read-only counts beside the meshes' flags. Every change of a list or of a
// child link takes a new number from one process-wide sequence, so a drawing
// that kept arrays built from a mesh can tell from GetContentStamp whether they
// still hold, whatever node was deleted or made in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "X3D/X3DNodeSimple.h"

class Coordinate;
class Normal;
class X3DColorNode;
class TextureCoordinate;

struct PointListData : NodeData {
  std::vector<float> values;  // ComponentCount numbers per item
  uint64_t revision = 0;
};

// Which index list of a mesh (an IndexedTriangleSet's "index" is its Coord list).
enum class MeshIndex : int32_t { Coord = 0, Color = 1, Normal = 2, TexCoord = 3 };

struct MeshData : NodeData {
  Coordinate* coordinate = nullptr;       // owned, may be null
  Normal* normal = nullptr;               // owned, may be null
  X3DColorNode* color = nullptr;          // owned, may be null
  TextureCoordinate* texCoord = nullptr;  // owned, may be null
  std::vector<int32_t> indices[4];        // by MeshIndex
  uint64_t revision = 0;
};

// ---- the property nodes ---------------------------------------------------------

class X3DGeometricPropertyNode : public X3DNode {
public:
  static constexpr const char* TypeName = "X3DGeometricPropertyNode";
  ~X3DGeometricPropertyNode() override;

  PointListData* GetData() override;

  int GetComponentCount() const { return componentCount; }
  const std::vector<float>& GetValues();
  size_t GetItemCount();  // whole items in the list
  // Takes the list; numbers past the last whole item are dropped.
  void SetValues(std::vector<float> values);
  uint64_t GetRevision();

protected:
  X3DGeometricPropertyNode(int components, const wchar_t* countName);
  void RegisterProperties();  // the read-only count, 0

private:
  int componentCount;
  const wchar_t* countName;
};

class Coordinate : public X3DGeometricPropertyNode {
public:
  static constexpr const char* TypeName = "Coordinate";
  Coordinate();  // "point": x, y, z
  ~Coordinate() override;
};

class Normal : public X3DGeometricPropertyNode {
public:
  static constexpr const char* TypeName = "Normal";
  Normal();  // "vector": x, y, z
  ~Normal() override;
};

class X3DColorNode : public X3DGeometricPropertyNode {
public:
  static constexpr const char* TypeName = "X3DColorNode";
  ~X3DColorNode() override;

protected:
  explicit X3DColorNode(int components);
};

class Color : public X3DColorNode {
public:
  static constexpr const char* TypeName = "Color";
  Color();  // "color": r, g, b
  ~Color() override;
};

class ColorRGBA : public X3DColorNode {
public:
  static constexpr const char* TypeName = "ColorRGBA";
  ColorRGBA();  // "color": r, g, b, a
  ~ColorRGBA() override;
};

class TextureCoordinate : public X3DGeometricPropertyNode {
public:
  static constexpr const char* TypeName = "TextureCoordinate";
  TextureCoordinate();  // "point": s, t
  ~TextureCoordinate() override;
};

// ---- the meshes -------------------------------------------------------------------

// A shape's geometry made of listed points. It keeps no "Size"; its extent is
// its points'.
class X3DMeshGeometryNode : public X3DSpatialGeometryNode {
public:
  static constexpr const char* TypeName = "X3DMeshGeometryNode";
  ~X3DMeshGeometryNode() override;  // tells the installed drawing first

  MeshData* GetData() override;
  void ReleaseContent() override;  // deletes the children: coordinate, normal, color, texture coordinate

  Coordinate* GetCoordinate();
  Normal* GetNormal();
  X3DColorNode* GetColor();
  TextureCoordinate* GetTexCoord();
  // Store the new link and hand the previous one (no longer owned) back.
  Coordinate* SetCoordinate(Coordinate* coordinate);
  Normal* SetNormal(Normal* normal);
  X3DColorNode* SetColor(X3DColorNode* color);
  TextureCoordinate* SetTexCoord(TextureCoordinate* texCoord);

  const std::vector<int32_t>& GetIndex(MeshIndex which);
  void SetIndex(MeshIndex which, std::vector<int32_t> indices);

  // Changes whenever a list of the mesh or of a child, or a child link, changes.
  uint64_t GetContentStamp();

  // The count properties again from the lists (the reader calls this once the
  // element is read; the setters do it themselves).
  void RefreshCounts();

  // The flags, with their defaults when absent (true, true, true, true, true; crease angle 0).
  bool GetSolid() const;
  bool GetCcw() const;
  bool GetConvex() const;
  bool GetColorPerVertex() const;
  bool GetNormalPerVertex() const;
  float GetCreaseAngle() const;

protected:
  X3DMeshGeometryNode();
  // The count property of the faces, triangles or lines and its value; null for none.
  virtual const wchar_t* PrimitiveCountName() const { return nullptr; }
  virtual int32_t CountPrimitives() { return 0; }
  void RegisterCounts();
  void Touch();
};

class IndexedFaceSet : public X3DMeshGeometryNode {
public:
  static constexpr const char* TypeName = "IndexedFaceSet";
  IndexedFaceSet();
  ~IndexedFaceSet() override;
  void Render(X3DNode* parent, HDC dc) override;

protected:
  const wchar_t* PrimitiveCountName() const override;
  int32_t CountPrimitives() override;  // the faces of "coordIndex", empty ones not counted
};

class IndexedTriangleSet : public X3DMeshGeometryNode {
public:
  static constexpr const char* TypeName = "IndexedTriangleSet";
  IndexedTriangleSet();
  ~IndexedTriangleSet() override;
  void Render(X3DNode* parent, HDC dc) override;

protected:
  const wchar_t* PrimitiveCountName() const override;
  int32_t CountPrimitives() override;  // whole triples of "index"
};

class IndexedLineSet : public X3DMeshGeometryNode {
public:
  static constexpr const char* TypeName = "IndexedLineSet";
  IndexedLineSet();
  ~IndexedLineSet() override;
  void Render(X3DNode* parent, HDC dc) override;

protected:
  const wchar_t* PrimitiveCountName() const override;
  int32_t CountPrimitives() override;  // the strips of "coordIndex", empty ones not counted
};

class PointSet : public X3DMeshGeometryNode {
public:
  static constexpr const char* TypeName = "PointSet";
  PointSet();
  ~PointSet() override;
  void Render(X3DNode* parent, HDC dc) override;
};

namespace SceneGraph {

// The number of non-empty runs of indices between -1 entries (the last -1 may be left out).
int32_t CountIndexRuns(const std::vector<int32_t>& indices);

}  // namespace SceneGraph
