// The texture registry: each image url is loaded once into a GL texture of the
// current context and handed out by name until DeleteAllTextures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Wexo_Wrapper/String.h"
#include "wexo/windows_subset.h"

namespace OpenGL {

// The texture registered under url (exact, case-sensitive), or 0.
uint32_t FindTexture(const String& url);

// Loads the url's bitmap (beside the executable), uploads and registers it.
// 0 on failure, with the reason on the console; nothing is registered then.
uint32_t AddTexture(const String& url, HDC dc);

// Reads a 24-bit bitmap file into a GlobalAlloc block of bottom-up BGR rows
// padded to 4 bytes. A block passed in is freed first; the caller frees the
// result with GlobalFree.
bool LoadFile(const wchar_t* path, HDC dc, int32_t& width, int32_t& height, HGLOBAL& pixels);

// Deletes every registered texture and empties the registry.
void DeleteAllTextures();

// How many urls are registered.
size_t GetTextureCount();

}  // namespace OpenGL
