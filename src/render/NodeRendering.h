// The GL drawing of the scene nodes, attached to the model as its NodeDrawing.
#pragma once

namespace OpenGL {

// Installs the GL node drawing (X3D/NodeDrawing.h) for the whole process; the
// frame does this first, and so must anything that calls a node's Render
// itself. Installing it again changes nothing.
void InstallNodeDrawing();

}  // namespace OpenGL
