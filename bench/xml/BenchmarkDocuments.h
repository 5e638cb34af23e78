// Generated benchmark inputs, written straight to files so that no copy of
// them stays in memory while the parsers run.
#pragma once

#include <cstddef>
#include <string>

namespace XmlBench {

enum class DocumentShape { X3domPage, TextHeavy, AttributeHeavy };

// Writes a document of about targetBytes to path; answers its size, 0 on failure.
size_t WriteDocument(DocumentShape shape, const std::string& path, size_t targetBytes);

const char* ShapeName(DocumentShape shape);

}  // namespace XmlBench
