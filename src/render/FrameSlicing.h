// A frame drawn in slices. Every slice walks the scene from its root, with the
// matrix and state steps, but draws only the shapes whose running index falls
// in the slice, and passes over the children of each group that lie wholly
// before or after it; the slice ends once its time budget is spent. The gate is
// asked once per shape, in drawing order; the shapes of a slice follow straight
// on the last shape of the slice before, whose colour a shape without
// appearance takes on. Then, with the shape's state set, the gate looks at where
// it lands: a shape wholly outside the view sends no geometry, one a few pixels
// wide fewer segments.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "render/AngleTable.h"
#include "render/ViewCamera.h"
#include "render/ViewCulling.h"

struct BoundingBox;

namespace OpenGL {

constexpr float kCoarseBelowPixels = 12.0f;

struct ShapeDraw {
  bool issue = true;              // false: set the shape's state, but send no geometry
  double step = kExactSolidStep;  // for cone, cylinder and sphere
};

class ShapeGate {
public:
  using Clock = std::chrono::steady_clock;

  // Every shape of the next walk is issued (the default).
  void OpenWholeFrame();
  // Shapes before `first` were issued by earlier slices. From it, shapes are
  // issued until `budget` has passed since this call and at least minShapes
  // were issued, or until maxShapes were issued.
  void OpenSlice(size_t first, Clock::duration budget, size_t minShapes, size_t maxShapes);

  // Around the frame's walk: the view volume is taken from GL at its start.
  // Outside a walk (a node drawn on its own) nothing is culled or coarsened.
  void BeginWalk();
  void EndWalk() { walking = false; }
  // The rest of this walk issues every shape it meets, held back by no slice
  // and counted on (the transparent shapes, all drawn by the slice that ends
  // the opaque walk).
  void OpenRestOfWalk() { sliced = false; }
  // The running-index decision, no GL: true when the shape belongs to this slice.
  bool Admit();
  // For an admitted shape, where its box lands: wholly outside the view, it is
  // not issued; a small one gets the coarse step.
  ShapeDraw Look(const BoundingBox& localBox);

  // Around the children of each group the walk enters, and before each child:
  // true passes over the child. A slice picks up where the one before
  // stopped, its groups' earlier children passed over, and passes over
  // everything after its own last shape: a slice's walk costs little more
  // than its shapes.
  void EnterGroup(const void* group);
  bool SkipChild();
  void LeaveGroup();

  // After the walk: true when no shape the walk met was held back for a later slice.
  bool WalkComplete() const { return !stopped; }
  // The first shape of the next slice.
  size_t NextFirst() const { return stopped ? stopIndex : seen; }
  // Shapes the walk met, and how many it issued or left out as outside.
  size_t ShapesSeen() const { return seen; }
  size_t ShapesOutside() const { return outside; }

  // Exact tessellation for every shape however small (culling stays).
  void SetExactTessellation(bool exact) { exactTessellation = exact; }
  bool IsExactTessellation() const { return exactTessellation; }

private:
  bool sliced = false;
  size_t first = 0, minShapes = 0, maxShapes = 0;
  Clock::time_point deadline{};
  size_t seen = 0, admitted = 0, outside = 0, stopIndex = 0;
  bool stopped = false;
  bool exactTessellation = false;
  bool walking = false;
  ViewVolume view;
  struct OpenGroup {
    const void* group = nullptr;
    size_t nextChild = 0;
    size_t child = 0, seenAtChild = 0;      // the child being walked, and ShapesSeen() as it began
    size_t resumeChild = kNone, resumeSeen = 0;  // where this slice picks up in the group
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<OpenGroup> openGroups;  // the walk's path from the scene down
  std::vector<OpenGroup> stoppedIn;   // that path as the slice stopped
  std::vector<OpenGroup> resumeIn;    // the path the slice before stopped in, outermost first
};

// Enters a group for as long as its children are walked (render/NodeRendering.cpp).
class GroupWalk {
public:
  GroupWalk(ShapeGate& gate, const void* group) : gate(gate) { gate.EnterGroup(group); }
  ~GroupWalk() { gate.LeaveGroup(); }
  GroupWalk(const GroupWalk&) = delete;
  GroupWalk& operator=(const GroupWalk&) = delete;
  bool SkipChild() { return gate.SkipChild(); }

private:
  ShapeGate& gate;
};

// The gate the node drawing asks (render/NodeRendering.cpp); the frame opens it.
ShapeGate& FrameShapeGate();

// What a frame is drawn for; a frame in progress whose view no longer matches is started again.
struct FrameView {
  ViewCamera camera;
  int32_t width = 0, height = 0;
  const void* scene = nullptr;
  bool lighting = false;
  unsigned sceneEdits = 0;  // the window's count of edits to the scene

  bool operator==(const FrameView& other) const {
    return camera == other.camera && width == other.width && height == other.height && scene == other.scene &&
           lighting == other.lighting && sceneEdits == other.sceneEdits;
  }
};

// Where a frame drawn in slices stands. The window keeps one: the first slice
// clears the buffer, the last one is swapped; a change of the view or of the
// scene starts the frame again.
class FrameProgress {
public:
  bool InProgress() const { return inProgress; }
  // The first shape index of the next slice.
  size_t NextShape() const { return nextShape; }
  // Slices the frame in progress has taken so far (0 before its first).
  int SlicesDrawn() const { return slices; }
  // The view the frame in progress was begun for.
  const FrameView& View() const { return view; }
  // Before a slice: a frame in progress for another view is given up; a new
  // frame takes this view. Answers whether the slice is the frame's first.
  bool PrepareSlice(const FrameView& now, bool projectionChanged) {
    if (inProgress && (projectionChanged || !(now == view))) Restart();
    if (!inProgress) view = now;
    return !inProgress;
  }
  // The frame being drawn is given up; the next slice starts a fresh one.
  void Restart() {
    inProgress = false;
    nextShape = 0;
    slices = 0;
  }
  // After a slice: complete answers whether the frame is finished.
  void SliceDrawn(bool complete, size_t next) {
    ++slices;
    inProgress = !complete;
    nextShape = complete ? 0 : next;
    if (complete) slices = 0;
  }

private:
  FrameView view;
  bool inProgress = false;
  size_t nextShape = 0;
  int slices = 0;
};

}  // namespace OpenGL
