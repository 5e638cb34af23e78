// The view a page asks for: the camera of its first Viewpoint (seen in
// perspective, with the zoom its field of view gives) and the headlight of its
// first NavigationInfo. A page without them keeps the viewer's own first view.
#pragma once

#include "render/ViewCamera.h"

class Scene;
class World;
class Viewpoint;
struct ShapePlacement;

namespace OpenGL {

struct PageView {
  bool fromViewpoint = false;  // false: camera and zoom are the viewer's first view
  ViewCamera camera;
  float zoom = 1.0f;
};

// The camera that looks from the viewpoint, placed by its parent group: eye at
// the position, looking along the orientation's -z with its +y up. The zoom
// makes the shorter side of the canvas span the field of view, within the
// viewer's zoom range.
PageView ViewFromViewpoint(const Viewpoint& viewpoint, const ShapePlacement& placement);

// The first Viewpoint's view, or the viewer's first view when scene (may be
// null) has none.
PageView FirstPageView(Scene* scene);

// Gives the World the headlight of the scene's first NavigationInfo, or takes
// its headlight away when there is none.
void ApplyNavigationInfo(World& world, Scene* scene);

// Sets up the World and camera for the first frame of a page: the page view's
// camera and zoom, and perspective when it comes from a viewpoint; the
// headlight as ApplyNavigationInfo gives it. Answers whether a viewpoint was used.
bool ApplyFirstPageView(World& world, ViewCamera& camera, Scene* scene);

}  // namespace OpenGL
