// One whole read of a file, as each side of a pairing does it: our loader
// building its tree and tearing it down, expat parsing with handlers for
// what the pull parser hands out, pugixml building its document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace XmlBench {

// Expat's counts of what its handlers saw.
struct ExpatCounts {
  uint64_t elements = 0;
  uint64_t attributes = 0;
  uint64_t textBytes = 0;
};

constexpr size_t kExpatChunkBytes = 256 * 1024;

// XmlDocument::Load of the file, then the tree's teardown; true when the
// document has its one root element.
bool LoadOnce(const char* path);

// Parses the file with handlers set, then frees the parser (its teardown).
bool ExpatParseFile(const char* path, std::vector<char>& buffer, ExpatCounts& counts);

// pugixml's load_file with its default options, then the document's teardown.
bool PugixmlLoadFile(const char* path);

}  // namespace XmlBench
