/*
 * Holds the names and descriptions of the mesh properties in one table. The accessors hand out
 * names by fixed position, and mesh nodes use them as keys when they register, read and refresh
 * their properties. The lookup goes the other way, from a name to its description.
 */
#include "X3D/MeshCatalog.h"

#include <cwchar>

namespace PropertyCatalog {

// The order is part of the contract: the accessors below index it.
const Entry MeshEntries[MeshCount] = {
    {L"Ccw", L"Specifies whether the faces' points run counter-clockwise (TRUE) or clockwise seen from the front."},
    {L"Convex", L"Specifies whether every face is convex. Faces said to be convex are split without checks."},
    {L"CreaseAngle",
     L"The angle in radians below which the normals of neighbouring faces are smoothed into one; 0 shades every "
     L"face flat."},
    {L"ColorPerVertex", L"Specifies whether the colors apply to each point (TRUE) or to each face or line."},
    {L"NormalPerVertex", L"Specifies whether the normals apply to each point (TRUE) or to each face."},
    {L"PointCount", L"The number of points."},
    {L"FaceCount", L"The number of faces."},
    {L"TriangleCount", L"The number of triangles."},
    {L"LineCount", L"The number of lines (each a strip of points)."},
    {L"VectorCount", L"The number of normal vectors."},
    {L"ColorCount", L"The number of colors."},
};

// The number is the row in MeshEntries. A row inserted or moved in the table shifts the accessors
// after it, so table, indices and MeshCount have to change together.
const wchar_t* Ccw() { return MeshEntries[0].name; }
const wchar_t* Convex() { return MeshEntries[1].name; }
const wchar_t* CreaseAngle() { return MeshEntries[2].name; }
const wchar_t* ColorPerVertex() { return MeshEntries[3].name; }
const wchar_t* NormalPerVertex() { return MeshEntries[4].name; }
const wchar_t* PointCount() { return MeshEntries[5].name; }
const wchar_t* FaceCount() { return MeshEntries[6].name; }
const wchar_t* TriangleCount() { return MeshEntries[7].name; }
const wchar_t* LineCount() { return MeshEntries[8].name; }
const wchar_t* VectorCount() { return MeshEntries[9].name; }
const wchar_t* ColorCount() { return MeshEntries[10].name; }

// The scan compares text, not pointers, so a copy of a name is found too. Case counts: "Ccw" has a
// description, "ccw" gives null. The null check comes first because wcscmp must not be given a
// null pointer.
const wchar_t* FindMeshPropertyDescription(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  for (const Entry& entry : MeshEntries) {
    if (std::wcscmp(entry.name, name) == 0) return entry.description;
  }
  return nullptr;
}

}  // namespace PropertyCatalog
