// Replacing a file so that it is either wholly the old one or wholly the
// new one: the bytes go to a temporary file beside it, are flushed to disk,
// and the temporary file is renamed over it.
#pragma once

#include <string>

namespace Edit {

// Writes bytes to path through a temporary sibling. An existing file's
// permission bits are kept; a new file gets 0666 less the umask. A path that
// is a symbolic link is refused, so that nothing but the page and its
// temporary sibling is ever touched. On failure answers false with the
// reason ("cannot create a file in /x: Permission denied"), path is as it
// was and no temporary file is left.
bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace Edit
