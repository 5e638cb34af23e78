// What the canvas adds to the frame beyond drawing: picking a shape with the
// mouse, the outline of the selected shape, Fit all and Reset view, and the
// status bar's view parts.
#include <cstdio>

#include "X3D/SceneBounds.h"
#include "app/LocalizedTexts.h"
#include "app/VistrelMainFrame.h"
#include "render/PageView.h"
#include "render/ScenePicking.h"
#include "wexo/gui.h"

namespace {
// Fit all leaves this share of the half extents free on every side.
constexpr float fitMargin = 0.1f;
constexpr int zoomPart = 4;
constexpr int projectionPart = 5;
constexpr int frameRatePart = 6;
}  // namespace

bool VistrelMainFrame::CanvasDeviceSize(int& width, int& height) const {
  width = height = 0;
  return canvas != nullptr && CBlank_GetDeviceClientSize(canvas->GetHWnd(), &width, &height) != FALSE;
}

void VistrelMainFrame::PickAt(int x, int y) {
  int width = 0, height = 0;
  if (scene == nullptr || canvas == nullptr || canvas->GetOpenGLDC() == nullptr || !CanvasDeviceSize(width, height)) {
    return;
  }
  Shape* shape = OpenGL::PickShape(*scene, world, camera, width, height, x, y);
  // The pick left its own GL state; the next frame sets its projection up afresh.
  world.SetProjectionChanged(true);
  // The tree's selection change then lists the node and moves the highlight.
  sceneTree.SelectNode(shape);
}

void VistrelMainFrame::HighlightItem(HTREEITEM item) {
  X3DNode* node = sceneTree.NodeOfItem(static_cast<int32_t>(reinterpret_cast<intptr_t>(item)));
  highlighted = dynamic_cast<Shape*>(node);
}

void VistrelMainFrame::DrawHighlight() {
  if (highlighted == nullptr || scene == nullptr) return;
  BoundingBox box;
  ForEachDrawnShape(*scene, [this, &box](const ShapePlacement& placed) {
    if (placed.shape == highlighted) box.Add(PlacedBounds(placed));
  });
  OpenGL::DrawBoxOutline(box);
}

void VistrelMainFrame::FitAll() {
  const BoundingBox bounds = scene != nullptr ? SceneBounds(*scene) : BoundingBox();
  int width = 0, height = 0;
  if (bounds.empty || !CanvasDeviceSize(width, height)) {
    ResetView();
    return;
  }
  SetZoomFactor(OpenGL::FitBox(camera, bounds, width, height, world.IsOrthographic(), fitMargin));
}

void VistrelMainFrame::ResetView() {
  // Back to the page's first viewpoint, seen in perspective, when it has one.
  const OpenGL::PageView view = OpenGL::FirstPageView(scene);
  camera = view.camera;
  if (view.fromViewpoint) SetOrthographicProjection(false);
  SetZoomFactor(view.zoom);
}

void VistrelMainFrame::UpdateViewStatus() {
  if (statusBar == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - lastStatusUpdate).count();
  wchar_t number[32];
  std::swprintf(number, 32, L"%.3g", static_cast<double>(world.GetZoom()));
  SetViewStatusPart(zoomPart, String::Format(Texts::Get(Texts::StatusZoom).GetBuffer(), number, L"", L"", L""));
  SetViewStatusPart(projectionPart,
                    Texts::Get(world.IsOrthographic() ? Texts::StatusOrthographic : Texts::StatusPerspective));
  if (framesSinceStatus > 0 && seconds > 0) {
    std::swprintf(number, 32, L"%.1f", framesSinceStatus / seconds);
    SetViewStatusPart(frameRatePart,
                      String::Format(Texts::Get(Texts::StatusFrameRate).GetBuffer(), number, L"", L"", L""));
  }
  framesSinceStatus = 0;
  lastStatusUpdate = now;
}

void VistrelMainFrame::SetViewStatusPart(int part, const String& text) {
  // An unchanged text is not written again: every write repaints the bar.
  const wchar_t* buffer = text.GetBuffer() != nullptr ? text.GetBuffer() : L"";
  std::wstring& shown = shownViewStatus[part - zoomPart];
  if (shown == buffer) return;
  shown = buffer;
  statusBar->SetText(part, buffer);
}
