// The tracker's registrations of blocks of the task heap, kept beside the
// blocks rather than in the registration table: a slab that holds registered
// objects gets one word per block, at the block's number, holding the site,
// the kind and the order of the registration. Registering such an object is
// then a store and no lock; releasing it clears the word. The slab's words
// are committed on its first registration and scanned for the leak report.
//
// Threads may register and release different blocks at once: each word is
// touched by one thread at a time, as its object is, and the counters are
// atomic. A word of 0 is free.
#pragma once

#include <cstdint>

#include "core/TaskHeap.h"

namespace wexo::tracking {

// A block's word: the site's index + 1 in the low bits, the kind above it,
// the order in the high 40 bits (a trillion registrations: the report's
// order is kept for a process's first trillion).
constexpr unsigned kBlockSiteBits = 23;
constexpr uint64_t kBlockSiteMask = (uint64_t{1} << kBlockSiteBits) - 1;
constexpr uint64_t kBlockKindBit = uint64_t{1} << kBlockSiteBits;
constexpr unsigned kBlockOrderShift = kBlockSiteBits + 1;
// The most sites a block's word can name; registrations at further sites go to the table.
constexpr uint32_t kMostBlockSites = static_cast<uint32_t>(kBlockSiteMask) - 1;

inline uint64_t BlockWord(uint32_t site, bool globalBlock, uint64_t order) {
  return (uint64_t{site} + 1) | (globalBlock ? kBlockKindBit : 0) | (order << kBlockOrderShift);
}
inline uint32_t BlockWordSite(uint64_t word) { return static_cast<uint32_t>((word & kBlockSiteMask) - 1); }
inline bool BlockWordIsGlobalBlock(uint64_t word) { return (word & kBlockKindBit) != 0; }
inline uint64_t BlockWordOrder(uint64_t word) { return word >> kBlockOrderShift; }

// The word of the block that starts at p. With create, its slab's words are
// committed if they were not yet; without, a slab that never had any answers
// null. Null too for any address that is no block start of a slab (or when
// the words cannot be committed): the table keeps those.
uint64_t* BlockWordFor(const void* p, bool create);

// visit(p, word) for every block with a registration.
template <typename Visit>
void ForEachBlockRegistration(Visit visit);

// Internal to the template.
bool SlabHasWords(uint32_t slab);
uint64_t* WordAt(TaskHeapBlock where);

template <typename Visit>
void ForEachBlockRegistration(Visit visit) {
  for (uint32_t slab = 0; slab < kTaskHeapSlabCount; ++slab) {
    if (!SlabHasWords(slab)) continue;
    const uint32_t blocks = TaskHeapBlocksIn(slab);
    for (uint32_t block = 0; block < blocks; ++block) {
      const uint64_t word = __atomic_load_n(WordAt({slab, block}), __ATOMIC_RELAXED);
      if (word != 0) visit(TaskHeapBlockAddress({slab, block}), word);
    }
  }
}

}  // namespace wexo::tracking
