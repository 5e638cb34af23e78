// The catalogue entries of the mesh nodes' properties (a table of its own
// beside PropertyCatalog's): the names the mesh nodes store their values
// under, and their descriptions for the grid. Editable names are the page's
// attribute names with the first letter raised (creaseAngle: CreaseAngle).
#pragma once

#include "X3D/PropertyCatalog.h"

namespace PropertyCatalog {

constexpr int MeshCount = 11;
extern const Entry MeshEntries[MeshCount];

const wchar_t* Ccw();
const wchar_t* Convex();
const wchar_t* CreaseAngle();
const wchar_t* ColorPerVertex();
const wchar_t* NormalPerVertex();
// Read-only counts, shown instead of the lists themselves.
const wchar_t* PointCount();
const wchar_t* FaceCount();
const wchar_t* TriangleCount();
const wchar_t* LineCount();
const wchar_t* VectorCount();
const wchar_t* ColorCount();

// The description of the mesh entry named name exactly, or null.
const wchar_t* FindMeshPropertyDescription(const wchar_t* name);

}  // namespace PropertyCatalog
