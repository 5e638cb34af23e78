// The words live in one stretch of reserved address space, one per possible
// block of every slab; a slab's share is made usable when it first holds a
// registered object, so only slabs of tracked objects cost memory: eight
// bytes per block of theirs.
#include "core/BlockRegistrations.h"

#include <sys/mman.h>

#include <atomic>
#include <mutex>

namespace wexo::tracking {

namespace {

constexpr size_t kWordsPerSlab = kTaskHeapMostBlocksPerSlab;

struct Words {
  uint64_t* words = nullptr;  // kTaskHeapSlabCount * kWordsPerSlab
  std::atomic<bool> ready[kTaskHeapSlabCount] = {};
  std::mutex mutex;  // taken to commit a slab's share
};

// Never destroyed: objects are released until the very end of the process.
Words& TheWords() {
  static Words* words = [] {
    auto* made = new Words;
    void* reserved = ::mmap(nullptr, kTaskHeapSlabCount * kWordsPerSlab * sizeof(uint64_t), PROT_NONE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved != MAP_FAILED) made->words = static_cast<uint64_t*>(reserved);
    return made;
  }();
  return *words;
}

bool Commit(Words& words, uint32_t slab) {
  std::lock_guard<std::mutex> hold(words.mutex);
  if (words.ready[slab].load(std::memory_order_relaxed)) return true;
  if (words.words == nullptr) return false;
  uint64_t* first = words.words + size_t{slab} * kWordsPerSlab;
  if (::mprotect(first, kWordsPerSlab * sizeof(uint64_t), PROT_READ | PROT_WRITE) != 0) return false;
#if defined(MADV_POPULATE_WRITE)
  // A slab that holds one tracked object holds thousands: one call maps the
  // words its blocks need, rather than a page fault every 512 objects. Only
  // advice: without it the pages fault in as they are touched.
  ::madvise(first, TaskHeapBlocksIn(slab) * sizeof(uint64_t), MADV_POPULATE_WRITE);
#endif
  words.ready[slab].store(true, std::memory_order_release);
  return true;
}

}  // namespace

uint64_t* BlockWordFor(const void* p, bool create) {
  TaskHeapBlock where;
  if (!TaskHeapLocate(p, where)) return nullptr;
  Words& words = TheWords();
  if (!words.ready[where.slab].load(std::memory_order_acquire) && !(create && Commit(words, where.slab))) {
    return nullptr;
  }
  return WordAt(where);
}

bool SlabHasWords(uint32_t slab) { return TheWords().ready[slab].load(std::memory_order_acquire); }

uint64_t* WordAt(TaskHeapBlock where) {
  return TheWords().words + size_t{where.slab} * kWordsPerSlab + where.block;
}

}  // namespace wexo::tracking
