// Text conversions at the tool's edges: command-line bytes in, console bytes
// out, both through wexo's codec, the one that reads paths.
#pragma once

#include <string>

namespace Inspect {

// A byte that is not part of a valid sequence becomes U+DC00 + byte, so every
// file name survives the round trip.
std::wstring DecodeUtf8(const std::string& bytes);

// The inverse of DecodeUtf8; null gives "".
std::string EncodeUtf8(const wchar_t* text);

}  // namespace Inspect
