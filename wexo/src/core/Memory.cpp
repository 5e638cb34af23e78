// Global memory blocks and the task allocator. Both are wexo's exports, so
// blocks can move between wexo and the program and be freed on either side.
// Small global blocks (the texts of scene properties, most of them) come
// from the task heap too, without malloc's header; large ones from malloc,
// zeroed by calloc where asked. GlobalFree tells the two apart by address.
#include <cstdlib>
#include <cstring>

#include "core/TaskHeap.h"
#include "wexo/core.h"
#include "wexo/windows_subset.h"

extern "C" {

WEXO_API HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes) {
  // A zero-byte request still answers a unique block, as callers test for null.
  const size_t bytes = dwBytes == 0 ? 1 : dwBytes;
  const bool zeroed = (uFlags & GMEM_ZEROINIT) != 0;
  if (bytes > wexo::kTaskHeapLargestSmallBlock) return zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
  void* block = wexo::TaskHeapAllocate(bytes);
  if (block != nullptr && zeroed) std::memset(block, 0, bytes);
  return block;
}

WEXO_API HGLOBAL GlobalFree(HGLOBAL hMem) {
  wexo::TaskHeapFree(hMem);
  return nullptr;
}

WEXO_API void* CoTaskMemAlloc(size_t cb) { return wexo::TaskHeapAllocate(cb); }

WEXO_API void CoTaskMemFree(void* pv) { wexo::TaskHeapFree(pv); }

WEXO_API size_t CTaskHeap_GetBytesInUse(void) { return wexo::TaskHeapBytesInUse(); }

}  // extern "C"
