// The records live in two stretches of reserved address space, one slot per
// possible block of every slab; a slab's share is made usable when it first
// holds a registered object, so only slabs of tracked objects cost memory:
// twelve bytes per block of theirs.
#include "core/BlockRegistrations.h"

#include <sys/mman.h>

#include <atomic>
#include <mutex>

namespace wexo::tracking {

namespace {

constexpr size_t kRecordsPerSlab = kTaskHeapMostBlocksPerSlab;

struct Records {
  uint32_t* sites = nullptr;   // kTaskHeapSlabCount * kRecordsPerSlab
  uint64_t* orders = nullptr;  // likewise
  std::atomic<bool> ready[kTaskHeapSlabCount] = {};
  std::mutex mutex;  // taken to commit a slab's share
};

void* Reserve(size_t bytes) {
  void* reserved = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return reserved != MAP_FAILED ? reserved : nullptr;
}

// Never destroyed: objects are released until the very end of the process.
Records& TheRecords() {
  static Records* records = [] {
    auto* made = new Records;
    made->sites = static_cast<uint32_t*>(Reserve(kTaskHeapSlabCount * kRecordsPerSlab * sizeof(uint32_t)));
    made->orders = static_cast<uint64_t*>(Reserve(kTaskHeapSlabCount * kRecordsPerSlab * sizeof(uint64_t)));
    return made;
  }();
  return *records;
}

bool Commit(Records& records, uint32_t slab) {
  std::lock_guard<std::mutex> hold(records.mutex);
  if (records.ready[slab].load(std::memory_order_relaxed)) return true;
  if (records.sites == nullptr || records.orders == nullptr) return false;
  uint32_t* sites = records.sites + size_t{slab} * kRecordsPerSlab;
  uint64_t* orders = records.orders + size_t{slab} * kRecordsPerSlab;
  if (::mprotect(sites, kRecordsPerSlab * sizeof(uint32_t), PROT_READ | PROT_WRITE) != 0 ||
      ::mprotect(orders, kRecordsPerSlab * sizeof(uint64_t), PROT_READ | PROT_WRITE) != 0) {
    return false;
  }
  records.ready[slab].store(true, std::memory_order_release);
  return true;
}

}  // namespace

bool BlockRecordFor(const void* p, bool create, BlockRecord& record) {
  TaskHeapBlock where;
  if (!TaskHeapLocate(p, where)) return false;
  Records& records = TheRecords();
  if (!records.ready[where.slab].load(std::memory_order_acquire) && !(create && Commit(records, where.slab))) {
    return false;
  }
  record = RecordAt(where);
  return true;
}

bool SlabHasRecords(uint32_t slab) { return TheRecords().ready[slab].load(std::memory_order_acquire); }

BlockRecord RecordAt(TaskHeapBlock where) {
  Records& records = TheRecords();
  const size_t index = size_t{where.slab} * kRecordsPerSlab + where.block;
  return {records.sites + index, records.orders + index};
}

}  // namespace wexo::tracking
