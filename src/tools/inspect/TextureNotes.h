// Checks each texture of a scene the way the viewer will load it: the url
// resolved against the executable's directory, a 24-bit bitmap, a PNG or a
// JPEG file expected (the format and size are named, or why it cannot load).
#pragma once

#include <ostream>

class X3DNode;
class String;

namespace Inspect {

// One "note:" line per texture file, in the order of first use.
void PrintTextureNotes(std::ostream& out, X3DNode& root, const String& modulePath);

}  // namespace Inspect
