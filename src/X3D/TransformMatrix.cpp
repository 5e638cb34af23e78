/*
 * Builds and multiplies the matrices that place a Transform's children. LocalMatrix reads the
 * transform's fields, makes one matrix for each step and multiplies them, so the rightmost acts on
 * a point first. Each elementary matrix starts as the identity of a default Matrix4 and overwrites
 * only what it needs.
 */
#include "X3D/TransformMatrix.h"

#include <cmath>

#include "X3D/X3DNodeSimple.h"

Matrix4 Matrix4::operator*(const Matrix4& other) const {
  Matrix4 product;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(m[4 * k + row]) * other.m[4 * column + k];
      product.m[4 * column + row] = static_cast<float>(sum);
    }
  }
  return product;
}

void Matrix4::Apply(const float point[3], float moved[3]) const {
  for (int row = 0; row < 3; ++row) {
    // The translation is in m[12] to m[14], and the bottom row is not used: (1, 1, 1) under
    // TranslationMatrix(1, 2, 3) becomes (2, 3, 4).
    const double sum = static_cast<double>(m[row]) * point[0] + static_cast<double>(m[4 + row]) * point[1] +
                       static_cast<double>(m[8 + row]) * point[2] + m[12 + row];
    moved[row] = static_cast<float>(sum);
  }
}

bool Matrix4::IsIdentity() const {
  const Matrix4 identity;
  for (int i = 0; i < 16; ++i) {
    if (m[i] != identity.m[i]) return false;
  }
  return true;
}

namespace {

// The identity with x, y, z written at the three indices.
Matrix4 IdentityWith(const int (&at)[3], float x, float y, float z) {
  Matrix4 matrix;
  matrix.m[at[0]] = x;
  matrix.m[at[1]] = y;
  matrix.m[at[2]] = z;
  return matrix;
}

}  // namespace

Matrix4 TranslationMatrix(float x, float y, float z) { return IdentityWith({12, 13, 14}, x, y, z); }
Matrix4 ScaleMatrix(float x, float y, float z) { return IdentityWith({0, 5, 10}, x, y, z); }

Matrix4 RotationMatrix(const SFRotation& rotation) {
  const double length = std::sqrt(static_cast<double>(rotation.x) * rotation.x +
                                  static_cast<double>(rotation.y) * rotation.y +
                                  static_cast<double>(rotation.z) * rotation.z);
  Matrix4 matrix;
  // Written as !(length > 0.0) so that NaN is caught too; the identity is returned before the
  // division below.
  if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(rotation.angle) || rotation.angle == 0.0f) {
    return matrix;
  }
  // Axis (0, 0, 2) with a quarter turn gives z = 1, c = 0, s = 1, so (1, 0, 0) goes to (0, 1, 0).
  const double x = rotation.x / length, y = rotation.y / length, z = rotation.z / length;
  const double c = std::cos(rotation.angle), s = std::sin(rotation.angle), t = 1.0 - c;
  // Rows of the rotation, written into the columns GL expects.
  const double rows[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                             {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                             {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) matrix.m[4 * column + row] = static_cast<float>(rows[row][column]);
  }
  return matrix;
}

Matrix4 LocalMatrix(const Transform& transform) {
  const SFVec3f t = transform.GetTranslation();
  const SFVec3f c = transform.GetCenter();
  const SFVec3f s = transform.GetScale();
  const SFRotation orientation = transform.GetScaleOrientation();
  const SFRotation undoOrientation{orientation.x, orientation.y, orientation.z, -orientation.angle};
  // Moving by -c first keeps the center fixed under scale and rotation: with center (1, 0, 0),
  // scale 2 and no other change, (2, 0, 0) becomes (1, 0, 0), then (2, 0, 0), then (3, 0, 0).
  return TranslationMatrix(t.x, t.y, t.z) * TranslationMatrix(c.x, c.y, c.z) * RotationMatrix(transform.GetRotation()) *
         RotationMatrix(orientation) * ScaleMatrix(s.x, s.y, s.z) * RotationMatrix(undoOrientation) *
         TranslationMatrix(-c.x, -c.y, -c.z);
}
