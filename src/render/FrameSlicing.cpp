/*
 * Decides shape by shape what a slice of a frame draws. EnterGroup, SkipChild and LeaveGroup keep
 * the path of open groups, Admit counts shapes along it and stops the slice, and the path saved at
 * the stop lets the next OpenSlice resume there. Look then culls or coarsens an admitted shape.
 */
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
  // The path the slice before stopped in, unless this slice begins a frame.
  resumeIn.swap(stoppedIn);
  if (firstShape == 0) resumeIn.clear();
  stoppedIn.clear();
  openGroups.clear();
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
  // The maximum holds regardless of time, the deadline only once the minimum is reached: with a
  // minimum of 10, a late slice still issues 10 shapes.
  if (admitted >= maxShapes || (admitted >= minShapes && Clock::now() >= deadline)) {
    stopped = true;
    stopIndex = index;
    // Saved while the groups are still open; LeaveGroup empties the path as the walk unwinds.
    stoppedIn = openGroups;
    return false;
  }
  ++admitted;
  return true;
}

void ShapeGate::EnterGroup(const void* group) {
  if (!sliced) return;
  OpenGroup open;
  open.group = group;
  const size_t depth = openGroups.size();
  // Each level's resume point is used once, by the first group met at its depth
  // (the outer levels pass over everything before the path).
  if (depth < resumeIn.size() && resumeIn[depth].group == group && resumeIn[depth].child != kNone) {
    open.resumeChild = resumeIn[depth].child;
    open.resumeSeen = resumeIn[depth].seenAtChild;
    resumeIn[depth].child = kNone;
  }
  openGroups.push_back(open);
}

bool ShapeGate::SkipChild() {
  if (!sliced || openGroups.empty()) return false;
  if (stopped) return true;
  OpenGroup& open = openGroups.back();
  const size_t index = open.nextChild++;
  if (open.resumeChild != kNone) {
    if (index < open.resumeChild) return true;
    // Shapes in the skipped children were not counted, so the count is restored. If the last slice
    // stopped at shape 45 in a child begun at 40, counting resumes at 40 and Admit refuses 40 to
    // 44.
    seen = open.resumeSeen;
    open.resumeChild = kNone;
  }
  open.child = index;
  open.seenAtChild = seen;
  return false;
}

void ShapeGate::LeaveGroup() {
  if (sliced && !openGroups.empty()) openGroups.pop_back();
}

ShapeDraw ShapeGate::Look(const BoundingBox& localBox) {
  ShapeDraw draw;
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
