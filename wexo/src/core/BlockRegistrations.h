// The tracker's registrations of blocks of the task heap, kept beside the
// blocks rather than in the registration table: a slab that holds registered
// objects gets a word for the site and kind and one for the order of each of
// its blocks, at the block's number. Registering such an object is then a
// few stores and no lock; releasing it clears a word. The slab's records are
// committed on its first registration and scanned for the leak report.
//
// Threads may register and release different blocks at once: each record is
// touched by one thread at a time, as its object is, and the counters are
// atomic. The caller keeps the rules: a record of 0 is free.
#pragma once

#include <cstdint>

#include "core/TaskHeap.h"

namespace wexo::tracking {

// A block's record: the site's index + 1 with the kind in the top bit, 0 when
// the block holds no registration; and the order of the registration.
struct BlockRecord {
  uint32_t* siteAndKind;
  uint64_t* order;
};

constexpr uint32_t kBlockKindBit = 0x80000000u;

// The record of the block that starts at p. With create, its slab's records
// are committed if they were not yet; without, a slab that never had any
// answers false. False too for any address that is no block start of a slab
// (or when the records cannot be committed): the table keeps those.
bool BlockRecordFor(const void* p, bool create, BlockRecord& record);

// visit(p, siteAndKind, order) for every block with a registration.
template <typename Visit>
void ForEachBlockRegistration(Visit visit);

// Internal to the template.
bool SlabHasRecords(uint32_t slab);
BlockRecord RecordAt(TaskHeapBlock where);

template <typename Visit>
void ForEachBlockRegistration(Visit visit) {
  for (uint32_t slab = 0; slab < kTaskHeapSlabCount; ++slab) {
    if (!SlabHasRecords(slab)) continue;
    const uint32_t blocks = TaskHeapBlocksIn(slab);
    for (uint32_t block = 0; block < blocks; ++block) {
      const BlockRecord record = RecordAt({slab, block});
      const uint32_t word = __atomic_load_n(record.siteAndKind, __ATOMIC_RELAXED);
      if (word != 0) visit(TaskHeapBlockAddress({slab, block}), word, __atomic_load_n(record.order, __ATOMIC_RELAXED));
    }
  }
}

}  // namespace wexo::tracking
