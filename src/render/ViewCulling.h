// Where a shape lands on the canvas, from the GL matrices of the moment: wholly
// outside the view volume, or how many pixels its box spans. Read once per
// walk for the projection and the viewport, once per shape for the model-view.
#pragma once

struct BoundingBox;

namespace OpenGL {

struct ShapeOnScreen {
  bool outside = false;  // every corner beyond one plane of the view volume
  float pixelsAcross = 0.0f;  // the larger side of the projected box; huge when it reaches behind the eye
};

class ViewVolume {
public:
  // Takes the projection matrix and the viewport now set in GL.
  void Capture();
  // box is in the coordinates of the current model-view matrix.
  ShapeOnScreen Classify(const BoundingBox& box) const;

private:
  float projection[16] = {};
  float viewport[4] = {};
};

}  // namespace OpenGL
