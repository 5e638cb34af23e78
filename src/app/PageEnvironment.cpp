// What a page's viewpoint and navigation settings do to the viewer: a page
// opens at its first Viewpoint, the World's headlight follows its first
// NavigationInfo, and an edit of either in the grid shows in the next frame.
#include "X3D/EnvironmentNodes.h"
#include "X3D/EnvironmentPlacement.h"
#include "app/VistrelMainFrame.h"
#include "render/PageView.h"

void VistrelMainFrame::BindPageEnvironment(bool opened) {
  OpenGL::ApplyNavigationInfo(world, scene);
  // A page read again keeps the view the user has moved to; a page without a
  // viewpoint keeps the viewer's camera as it is.
  if (opened && OpenGL::FirstPageView(scene).fromViewpoint) ResetView();
}

void VistrelMainFrame::ApplyPropertyEdit(const WEXO_NMPROPGRID* notification) {
  propertyPanel.ApplyPropertyEdit(notification);
  CountSceneEdit();
  ShowEditState();
  PropGridCtl* grid = propertyPanel.GetControl();
  X3DNode* node = grid != nullptr ? sceneTree.NodeOfItem(grid->GetUserData()) : nullptr;
  if (node == nullptr || scene == nullptr) return;
  if (dynamic_cast<NavigationInfo*>(node) != nullptr) OpenGL::ApplyNavigationInfo(world, scene);
  if (node == FirstEnvironmentNode<Viewpoint>(*scene)) ResetView();
}
