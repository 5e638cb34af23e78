// Checks each texture of a scene the way the viewer will load it: each url of
// its list resolved beside the page first, then beside the executable, a
// 24-bit bitmap, a PNG or a JPEG file expected (the format and size are named,
// or why it cannot load), and which url of a list the viewer uses.
#pragma once

#include <ostream>

class X3DNode;
class String;

namespace Inspect {

// One "note:" line per url attribute, in the order of first use, and one more
// for each url of a list of several.
void PrintTextureNotes(std::ostream& out, X3DNode& root, const String& pageFolder, const String& modulePath);

}  // namespace Inspect
