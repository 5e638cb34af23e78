/*
 * The value word of a property-grid row (the value of CPropGridCtl_AddItem
 * and WEXO_PROPGRID_ITEM.value), written and read only through these
 * functions, by the grid and by its owner alike. C++ only; no toolkit types.
 *
 * Layouts, by row kind:
 *   float   the float's bit pattern in the low 32 bits, the high bits 0
 *   colour  COLORREF 0x00BBGGRR
 *   truth   0 or 1 (any other word reads as true)
 *   text    a const wchar_t* (may be null); a vector row shows its text so
 *   vector  after an accepted edit: a GlobalAlloc block of three floats,
 *           registered with RegisterGlobalAlloc, that one side takes over
 *           with TakeVectorBlock (the receiver, or the grid when the
 *           receiver left it in place)
 *   rotation the same with four floats (x, y, z, angle) and TakeRotationBlock
 * The block functions take the caller's file and line for the allocation
 * tracker, so its reports name the code that made or released the block.
 */
#ifndef WEXO_GRID_VALUE_H
#define WEXO_GRID_VALUE_H

#include <cstdint>
#include <cstring>

#include "wexo/core.h"

namespace wexo::grid_value {

// The 32-bit pattern of a float and back, bit for bit (NaN payloads and -0 kept).
inline uint32_t BitsOfFloat(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

inline float FloatOfBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

inline LPARAM FromFloat(float f) { return static_cast<LPARAM>(BitsOfFloat(f)); }
// Only the low 32 bits count.
inline uint32_t ToFloatBits(LPARAM word) { return static_cast<uint32_t>(static_cast<uintptr_t>(word) & 0xFFFFFFFFu); }
inline float ToFloat(LPARAM word) { return FloatOfBits(ToFloatBits(word)); }

inline LPARAM FromColor(COLORREF colour) { return static_cast<LPARAM>(colour & 0xFFFFFFu); }
// Red in the low byte; anything above the blue byte is dropped.
inline COLORREF ToColor(LPARAM word) { return static_cast<COLORREF>(static_cast<uintptr_t>(word) & 0xFFFFFFu); }

inline LPARAM FromBool(bool value) { return value ? 1 : 0; }
inline bool ToBool(LPARAM word) { return word != 0; }

inline LPARAM FromText(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }
inline const wchar_t* ToText(LPARAM word) { return reinterpret_cast<const wchar_t*>(word); }

constexpr size_t vectorBlockBytes = 3 * sizeof(float);
constexpr size_t rotationBlockBytes = 4 * sizeof(float);

// A tracked block holding bytes of floats; 0 when there is no memory for it.
inline LPARAM NewFloatBlock(const float* floats, size_t bytes, const char* file, int line) {
  void* block = GlobalAlloc(GPTR, bytes);
  if (block == nullptr) return 0;
  std::memcpy(block, floats, bytes);
  RegisterGlobalAlloc(block, file, line);
  return reinterpret_cast<LPARAM>(block);
}

// Takes the block word holds over: copies its floats to floats (when not
// null), unregisters and frees it and sets word to 0. False when word is 0,
// that is when the block has been taken over already.
inline bool TakeFloatBlock(LPARAM& word, float* floats, size_t bytes, const char* file, int line) {
  void* block = reinterpret_cast<void*>(word);
  if (block == nullptr) return false;
  if (floats != nullptr) std::memcpy(floats, block, bytes);
  word = 0;
  UnregisterGlobalFree(block, file, line);
  GlobalFree(block);
  return true;
}

// A block holding x, y, z.
inline LPARAM NewVectorBlock(const float xyz[3], const char* file, int line) {
  return NewFloatBlock(xyz, vectorBlockBytes, file, line);
}

inline bool TakeVectorBlock(LPARAM& word, float xyz[3], const char* file, int line) {
  return TakeFloatBlock(word, xyz, vectorBlockBytes, file, line);
}

// A block holding x, y, z and the angle.
inline LPARAM NewRotationBlock(const float xyza[4], const char* file, int line) {
  return NewFloatBlock(xyza, rotationBlockBytes, file, line);
}

inline bool TakeRotationBlock(LPARAM& word, float xyza[4], const char* file, int line) {
  return TakeFloatBlock(word, xyza, rotationBlockBytes, file, line);
}

}  // namespace wexo::grid_value

#endif /* WEXO_GRID_VALUE_H */
