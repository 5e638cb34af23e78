#include "render/FrameSlicing.h"

#include "X3D/SceneBounds.h"

namespace OpenGL {

void ShapeGate::OpenWholeFrame() {
  sliced = false;
  first = 0;
  seen = admitted = outside = stopIndex = 0;
  stopped = false;
}

void ShapeGate::OpenSlice(size_t firstShape, Clock::duration budget, size_t minimum, size_t maximum) {
  OpenWholeFrame();
  sliced = true;
  first = firstShape;
  minShapes = minimum;
  maxShapes = maximum;
  deadline = Clock::now() + budget;
}

void ShapeGate::BeginWalk() {
  view.Capture();
  walking = true;
}

bool ShapeGate::Admit() {
  const size_t index = seen++;
  if (!sliced) return true;
  if (index < first || stopped) return false;
  if (admitted >= maxShapes || (admitted >= minShapes && Clock::now() >= deadline)) {
    stopped = true;
    stopIndex = index;
    return false;
  }
  ++admitted;
  return true;
}

ShapeDraw ShapeGate::Decide(const BoundingBox& localBox) {
  ShapeDraw draw;
  if (!Admit()) {
    draw.issue = false;
    return draw;
  }
  if (!walking) return draw;
  const ShapeOnScreen onScreen = view.Classify(localBox);
  if (onScreen.outside) {
    ++outside;
    draw.issue = false;
    return draw;
  }
  if (!exactTessellation && onScreen.pixelsAcross < kCoarseBelowPixels) draw.step = kCoarseSolidStep;
  return draw;
}

ShapeGate& FrameShapeGate() {
  static ShapeGate gate;
  return gate;
}

}  // namespace OpenGL
