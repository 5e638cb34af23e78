// The placement a Transform gives its children, as one 4 x 4 matrix that the
// drawing, the scene bounds and picking all share.
#pragma once

#include "X3D/PropertyValue.h"

class Transform;

// Column-major, as glMultMatrixf takes it: element (row r, column c) is m[4 * c + r].
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

  // this · other: other acts on a point first.
  Matrix4 operator*(const Matrix4& other) const;
  // The point (x, y, z, 1) moved by the matrix.
  void Apply(const float point[3], float moved[3]) const;
  bool IsIdentity() const;
};

Matrix4 TranslationMatrix(float x, float y, float z);
Matrix4 ScaleMatrix(float x, float y, float z);
// About the axis through the origin, right-handed; an axis of length 0 (or
// not finite) turns nothing.
Matrix4 RotationMatrix(const SFRotation& rotation);

// T · C · R · SR · S · −SR · −C of the transform's own fields.
Matrix4 LocalMatrix(const Transform& transform);
