// The texture registry: each image file is loaded once into a GL texture of the
// current context and handed out by name until DeleteAllTextures. A url
// attribute is a list of urls (X3D::SplitUrlList); its first entry that loads
// is its texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "wexo/windows_subset.h"

namespace OpenGL {

// The texture AddTexture gave for this url attribute (the text as written,
// exact, case-sensitive), or 0. Urls are plain texts so that a frame's
// lookups allocate nothing.
uint32_t FindTexture(const wchar_t* url);

// Where relative texture urls are looked for first: the open page's folder
// (null or empty: only beside the executable). Registered textures stay.
void SetPageFolder(const wchar_t* folder);

// The file one url entry names (X3D::ResolveTextureFile with the page folder
// and the executable's folder): absolute and normal; empty for a url that is
// not a local file (http:, https: and other schemes are not fetched).
std::wstring ResolveTexturePath(const wchar_t* url);

// Tries the url list's entries in order: one that is not a local file is
// said (a warning) and passed over; a file already registered under its
// path is shared; else its image is loaded, uploaded and registered under
// its path. The first that gives a texture is remembered for this url text
// and answered. 0 when none does, with the reasons on the console (and, for
// a list of several, one line naming them all); nothing is registered then.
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

// How many image files are registered.
size_t GetTextureCount();

}  // namespace OpenGL
