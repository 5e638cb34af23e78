// Internal: the 8-bit form of a wide text. Narrow texts are file paths here, so
// they are UTF-8; U+DC80…U+DCFF stand for undecodable bytes of a path and go
// back to those bytes.
#pragma once

#include <string>

namespace StringDetail {

std::string ToUtf8(const wchar_t* text, size_t length);

}  // namespace StringDetail
