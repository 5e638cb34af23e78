// The heap behind CoTaskMemAlloc. Every String's text is one of its blocks,
// and loading a page makes millions of small ones, so blocks up to 256 bytes
// come from size-class slabs that each thread uses without a lock; larger
// ones come from malloc. A build with AddressSanitizer poisons what is not in
// a live block, so misuse of a slab's blocks is reported too.
#pragma once

#include <cstddef>

namespace wexo {

// At least bytes (one for 0), aligned to 16; null when memory is exhausted.
void* TaskHeapAllocate(size_t bytes) noexcept;

// Takes back a block of TaskHeapAllocate, from any thread; null is ignored.
void TaskHeapFree(void* block) noexcept;

}  // namespace wexo
