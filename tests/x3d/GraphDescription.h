// A compact one-line picture of a scene graph, so a test can state the whole
// graph it expects in one string:
//   Scene[Transform(S 1 1 1, T 0 0 0)[Shape{Appearance{Material(D 1 0 0, S 0 0 0), -}, Sphere}]]
// A missing link shows as "-"; a texture as ImageTexture('url', repeat S T);
// a use as USE(Type name); Switch(W choice), Billboard(A axis),
// Anchor('url', 'description', 'parameter'), Collision(on|off) with their children.
#pragma once

#include <string>

class X3DNode;

std::string DescribeGraph(X3DNode& node);
