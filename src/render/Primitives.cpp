// Tessellation of the solids. The loops run over the angle tables, which hold
// the same double values the running angle sums give; every product is taken
// in double and stored as float, as the vertices have always been computed.
#include "render/Primitives.h"

#include <GL/gl.h>

#include "render/AngleTable.h"

namespace OpenGL {

namespace {

// Draws boxes, cones, cylinders and spheres in immediate mode, centred on the origin, with the
// size arguments as half extents and y as the axis of the round ones. A round solid looks up the
// angle table for its step, scales the table's cosines and sines, and sends the points through
// Vertex inside a glBegin/glEnd pair, so no caller may have one open. Where colour words are
// passed, each part sets its own before its glBegin: red in the lowest byte, then green, then
// blue, the top byte unused, so 0x0000FF is pure red.
void ApplyColorWord(uint32_t word) {
  glColor3f(static_cast<float>(word & 0xFF) / 255.0f, static_cast<float>((word >> 8) & 0xFF) / 255.0f,
            static_cast<float>((word >> 16) & 0xFF) / 255.0f);
}

// The share of the texture's width that one step covers: a step of kTwoPi / 36 gives 1/36, so s
// reaches 1 after 36 turns.
float TextureStep(double step) { return static_cast<float>(step / kTwoPi); }

// The texture coordinate has to come first, because glVertex3f takes whatever coordinate is
// current when it is called.
void Vertex(float s, float t, float x, float y, float z, bool textured) {
  if (textured) glTexCoord2f(s, t);
  glVertex3f(x, y, z);
}

// A cap or base: one vertex per angle, normal along y, planar texture mapping.
// Every vertex has the same normal, so it is passed once.
void DrawDisc(const std::vector<double>& cosines, const std::vector<double>& sines, size_t count, float rx,
              float y, float rz, float normalY, bool textured) {
  glBegin(GL_POLYGON);
  if (count > 0) glNormal3f(0.0f, normalY, 0.0f);
  for (size_t k = 0; k < count; ++k) {
    const double c = cosines[k], s = sines[k];
    // The unit circle is moved from -1..1 into the texture's 0..1 whatever rx and rz are: cosine 1
    // and sine 0 give s = 1, t = 0.5. GL closes the polygon itself, so the first point need not be
    // repeated.
    Vertex(static_cast<float>(0.5 * c + 0.5), static_cast<float>(0.5 * s + 0.5), static_cast<float>(rx * c), y,
           static_cast<float>(rz * s), textured);
  }
  glEnd();
}

// Corners are stored for a box of half extents 1, so one table serves every size. With a = 2, b =
// 3, c = 4 the first corner {0, 1, -1, 1, 1} becomes texture (0, 1) at point (-2, 3, 4). The
// normals lie along the axes and need no scaling.
struct Face {
  float normal[3];
  float corners[6][5];  // s, t, then x, y, z as multiples of a, b, c
};

// The six faces in drawing order, each two counter-clockwise triangles.
constexpr Face kBoxFaces[6] = {
    {{0, 0, 1}, {{0, 1, -1, 1, 1}, {0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}}},
    {{0, 0, -1}, {{1, 0, 1, -1, -1}, {0, 0, -1, -1, -1}, {0, 1, -1, 1, -1}, {0, 1, -1, 1, -1}, {1, 1, 1, 1, -1}, {1, 0, 1, -1, -1}}},
    {{-1, 0, 0}, {{0, 1, -1, -1, 1}, {1, 0, -1, 1, -1}, {0, 0, -1, -1, -1}, {0, 1, -1, -1, 1}, {1, 1, -1, 1, 1}, {1, 0, -1, 1, -1}}},
    {{1, 0, 0}, {{0, 1, 1, -1, 1}, {0, 0, 1, -1, -1}, {1, 0, 1, 1, -1}, {0, 1, 1, -1, 1}, {1, 0, 1, 1, -1}, {1, 1, 1, 1, 1}}},
    {{0, 1, 0}, {{0, 0, -1, 1, -1}, {0, 1, -1, 1, 1}, {1, 0, 1, 1, -1}, {1, 0, 1, 1, -1}, {0, 1, -1, 1, 1}, {1, 1, 1, 1, 1}}},
    {{0, -1, 0}, {{0, 0, -1, -1, -1}, {1, 0, 1, -1, -1}, {0, 1, -1, -1, 1}, {0, 1, -1, -1, 1}, {1, 0, 1, -1, -1}, {1, 1, 1, -1, 1}}},
};

// The cylinder's side: two triangles per turn, each pair with its outward normal.
void DrawCylinderSide(const AngleTable& table, float ts, float rx, float h, float rz, const uint32_t* colorWords,
                      bool textured) {
  // Word 1 is the side's, between the top's word 0 and the bottom's word 2. A null pointer leaves
  // the current colour alone.
  if (colorWords != nullptr) ApplyColorWord(colorWords[1]);
  glBegin(GL_TRIANGLES);
  // Each turn also reads entry i + 1, so the turn tables must hold one entry more than
  // table.turns.
  for (size_t i = 0; i < table.turns; ++i) {
    const float x0 = static_cast<float>(rx * table.turnCos[i]), x1 = static_cast<float>(rx * table.turnCos[i + 1]);
    const float z0 = static_cast<float>(rz * table.turnSin[i]), z1 = static_cast<float>(rz * table.turnSin[i + 1]);
    // One normal for all six vertices keeps the facet flat. It is taken from the table without rx
    // or rz, so it does not grow with the radius as the cone's and sphere's do.
    glNormal3f(static_cast<float>(table.halfCos[i]), 0.0f, static_cast<float>(table.halfSin[i]));
    const float s0 = static_cast<float>(i) * ts, s1 = static_cast<float>(i + 1) * ts;
    Vertex(s0, 0.0f, x0, -h, z0, textured);
    Vertex(s0, 1.0f, x0, h, z0, textured);
    Vertex(s1, 1.0f, x1, h, z1, textured);
    Vertex(s1, 1.0f, x1, h, z1, textured);
    Vertex(s1, 0.0f, x1, -h, z1, textured);
    Vertex(s0, 0.0f, x0, -h, z0, textured);
  }
  glEnd();
}

}  // namespace

void DrawBox(float a, float b, float c, bool textured) {
  for (const Face& face : kBoxFaces) {
    glBegin(GL_TRIANGLES);
    glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
    for (const auto& corner : face.corners) {
      Vertex(corner[0], corner[1], corner[2] * a, corner[3] * b, corner[4] * c, textured);
    }
    glEnd();
  }
}

// A cone's words are numbered differently from a cylinder's: 0 is the side, 1 the base.
void DrawCone(float rx, float h, float rz, double step, const uint32_t* colorWords, bool textured, unsigned parts) {
  const AngleTable& table = GetAngleTable(step);
  const float ts = TextureStep(step);
  if ((parts & kSolidSide) != 0) {
    if (colorWords != nullptr) ApplyColorWord(colorWords[0]);
    glBegin(GL_TRIANGLES);
    for (size_t i = 0; i < table.turns; ++i) {
      const float x0 = static_cast<float>(rx * table.turnCos[i]), x1 = static_cast<float>(rx * table.turnCos[i + 1]);
      const float z0 = static_cast<float>(rz * table.turnSin[i]), z1 = static_cast<float>(rz * table.turnSin[i + 1]);
      // The midpoint of the two rim points, left at that length: rim points (2, 0) and (0, 2) in x
      // and z give (1, 0, 1). Its length follows the radius, so normalizing it would change the
      // lit shading.
      glNormal3f((x0 + x1) / 2, 0.0f, (z0 + z1) / 2);
      const float s0 = static_cast<float>(i) * ts, s1 = static_cast<float>(i + 1) * ts;
      // Apex, next rim point, this rim point: this order is counter-clockwise seen from outside.
      Vertex(s0, 1.0f, 0.0f, h, 0.0f, textured);
      Vertex(s1, 0.0f, x1, -h, z1, textured);
      Vertex(s0, 0.0f, x0, -h, z0, textured);
    }
    glEnd();
  }
  if ((parts & kSolidBottom) == 0) return;
  if (colorWords != nullptr) ApplyColorWord(colorWords[1]);
  DrawDisc(table.turnCos, table.turnSin, table.turns, rx, -h, rz, -1.0f, textured);
}

void DrawCylinder(float rx, float h, float rz, double step, const uint32_t* colorWords, bool textured,
                  unsigned parts) {
  const AngleTable& table = GetAngleTable(step);
  const float ts = TextureStep(step);
  if ((parts & kSolidTop) != 0) {
    if (colorWords != nullptr) ApplyColorWord(colorWords[0]);
    // The top has its own angle tables because winding decides which way a disc faces: angles
    // rising from x towards z run counter-clockwise only when seen from below, which suits the
    // bottom.
    DrawDisc(table.fallCos, table.fallSin, table.fallCos.size(), rx, h, rz, 1.0f, textured);
  }
  if ((parts & kSolidSide) != 0) DrawCylinderSide(table, ts, rx, h, rz, colorWords, textured);
  if ((parts & kSolidBottom) == 0) return;
  if (colorWords != nullptr) ApplyColorWord(colorWords[2]);
  DrawDisc(table.turnCos, table.turnSin, table.turns, rx, -h, rz, -1.0f, textured);
}

void DrawSphere(float rx, float h, float rz, double step, bool textured) {
  const AngleTable& table = GetAngleTable(step);
  const float ts = TextureStep(step);
  glBegin(GL_TRIANGLES);
  for (size_t j = 0; j < table.bands; ++j) {
    // The minus sign starts the bands at the bottom, where the cosine is 1, and lets them climb.
    const float y0 = static_cast<float>(-h * table.bandCos[j]), y1 = static_cast<float>(-h * table.bandCos[j + 1]);
    const float rx0 = static_cast<float>(rx * table.bandSin[j]), rz0 = static_cast<float>(rz * table.bandSin[j]);
    const float rx1 = static_cast<float>(rx * table.bandSin[j + 1]), rz1 = static_cast<float>(rz * table.bandSin[j + 1]);
    // Bands cover half a circle while turns cover a whole one, hence the factor 2: with ts = 1/36,
    // band 17 ends at t = 36/36 = 1.
    const float tA = static_cast<float>(2 * j) * ts, tB = static_cast<float>(2 * j + 2) * ts;
    for (size_t i = 0; i < table.turns; ++i) {
      const double c0 = table.turnCos[i], s0 = table.turnSin[i];
      const double c1 = table.turnCos[i + 1], s1 = table.turnSin[i + 1];
      const float p00x = static_cast<float>(rx0 * c0), p00z = static_cast<float>(rz0 * s0);
      const float p01x = static_cast<float>(rx0 * c1), p01z = static_cast<float>(rz0 * s1);
      const float p10x = static_cast<float>(rx1 * c0), p10z = static_cast<float>(rz1 * s0);
      const float p11x = static_cast<float>(rx1 * c1), p11z = static_cast<float>(rz1 * s1);
      // The midpoint of the quad's diagonal, not made unit length, so it too grows with the radii.
      const float nx = (p00x + p11x) / 2, ny = (y0 + y1) / 2, nz = (p00z + p11z) / 2;
      const float sA = static_cast<float>(i) * ts, sB = static_cast<float>(i + 1) * ts;
      // A pole collapses one ring to a point; its triangles would be lines.
      // Both triangles of a quad share its normal: it is passed once.
      const bool lowerKept = p10x != p11x || p10z != p11z;
      // This triangle has its edge on the ring at y1, so it is the one dropped when that ring is a
      // point; the second has its edge on the ring at y0.
      if (lowerKept) {
        glNormal3f(nx, ny, nz);
        Vertex(sA, tA, p00x, y0, p00z, textured);
        Vertex(sA, tB, p10x, y1, p10z, textured);
        Vertex(sB, tB, p11x, y1, p11z, textured);
      }
      if (p00x != p01x || p00z != p01z) {
        // Needed only when the first triangle was skipped; otherwise its normal is still current.
        if (!lowerKept) glNormal3f(nx, ny, nz);
        Vertex(sA, tA, p00x, y0, p00z, textured);
        Vertex(sB, tB, p11x, y1, p11z, textured);
        Vertex(sB, tA, p01x, y0, p01z, textured);
      }
    }
  }
  glEnd();
}

}  // namespace OpenGL
