// The heap behind CoTaskMemAlloc. Every String's text is one of its blocks,
// and loading a page makes millions of small ones, so blocks up to 256 bytes
// come from size-class slabs that each thread uses without a lock; larger
// ones come from malloc. A build with AddressSanitizer poisons what is not in
// a live block, so misuse of a slab's blocks is reported too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wexo {

// Where a block of a slab lies: the slab's number and the block's within it.
struct TaskHeapBlock {
  uint32_t slab;
  uint32_t block;
};

constexpr size_t kTaskHeapSlabCount = size_t{1} << 16;
// Blocks up to this size come from slabs; larger ones from malloc.
constexpr size_t kTaskHeapLargestSmallBlock = 256;
constexpr uint32_t kTaskHeapMostBlocksPerSlab = uint32_t{1} << 14;

// True when p is where a block of a slab starts (live or not); false for any
// other address, malloc's blocks included. A few instructions, no lock.
bool TaskHeapLocate(const void* p, TaskHeapBlock& where) noexcept;

// The start of a block TaskHeapLocate answered.
const void* TaskHeapBlockAddress(TaskHeapBlock where) noexcept;

// The bytes of the small blocks out, as their slabs count them.
size_t TaskHeapBytesInUse() noexcept;

// How many blocks the slab holds in its present size class.
uint32_t TaskHeapBlocksIn(uint32_t slab) noexcept;

// At least bytes (one for 0), aligned to 16; null when memory is exhausted.
void* TaskHeapAllocate(size_t bytes) noexcept;

// Takes back a block of TaskHeapAllocate, from any thread; null is ignored.
void TaskHeapFree(void* block) noexcept;

}  // namespace wexo
