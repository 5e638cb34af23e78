// The steps of vistrel-edit: the page read from its bytes into a scene, and
// the --set edits applied to that scene, each checked as the grid checks it.
#pragma once

#include <string>

#include "EditOptions.h"

class Scene;

namespace EditTool {

// Reads the page's bytes as the viewer reads the file (strict XML, HTML when
// that fails) into scene and takes the values read as the page's. False when
// the page has no x3d element. displayName names the page in console lines.
bool ReadScene(const std::string& bytes, const char* displayName, Scene& scene);

// Applies edit to the scene below root; false with the problem ("Scene/Shape:
// no field 'Colour'") when the path, field or value is refused.
bool ApplyEdit(Scene& root, const FieldEdit& edit, std::string& problem);

}  // namespace EditTool
