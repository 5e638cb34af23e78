// The texture registry: each image url is loaded once into a GL texture of the
// current context and handed out by name until DeleteAllTextures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "wexo/windows_subset.h"

namespace OpenGL {

// The texture registered under url (exact, case-sensitive), or 0. Urls are
// plain texts so that a frame's lookups allocate nothing.
uint32_t FindTexture(const wchar_t* url);

// Where relative texture urls are looked for first: the open page's folder
// (null or empty: only beside the executable). Registered textures stay.
void SetPageFolder(const wchar_t* folder);

// The file a url names: an absolute path or a file: url as it is; a relative
// url beside the page when the file is there, else beside the executable; a
// web address unchanged (it cannot load).
std::wstring ResolveTexturePath(const wchar_t* url);

// Loads the url's image (where ResolveTexturePath says), uploads and
// registers it. 0 on failure, with the reason on the console; nothing is
// registered then.
uint32_t AddTexture(const wchar_t* url, HDC dc);

// Reads a 24-bit bitmap, PNG or JPEG file into a GlobalAlloc block of bottom-up BGR rows
// padded to 4 bytes. A block passed in is freed first; the caller frees the
// result with GlobalFree.
bool LoadFile(const wchar_t* path, HDC dc, int32_t& width, int32_t& height, HGLOBAL& pixels);

// True once AddTexture has failed for url since the registry was last
// emptied: the frame does not try it (and report it) again every frame.
bool HasTextureFailed(const wchar_t* url);

// Deletes every registered texture and empties the registry, and forgets
// which urls failed.
void DeleteAllTextures();

// How many urls are registered.
size_t GetTextureCount();

}  // namespace OpenGL
