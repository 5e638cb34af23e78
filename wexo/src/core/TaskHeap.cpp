// Small blocks live in one stretch of reserved address space cut into slabs
// of one size class each, so a block's slab follows from its address and
// blocks carry no header; any pointer outside the stretch is malloc's.
//
// Each slab belongs to the thread that took it, keeps its own free list and
// counts the blocks it has out. When the count falls to zero the slab starts
// over from its first block, so that after a page's tree is torn down the
// next one is laid out again in address order, without reading a cold free
// list link for every block. A thread takes blocks from its current slab of
// the class without a lock; the lock is taken only to change slabs' owners.
// Slabs are never handed back to the system: the next page read reuses them
// instead of faulting in new memory.
#include "core/TaskHeap.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace wexo {
namespace {

// AddressSanitizer must see every block to catch misuse, so it gets malloc's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseSlabs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUseSlabs = false;
#else
constexpr bool kUseSlabs = true;
#endif
#else
constexpr bool kUseSlabs = true;
#endif

constexpr size_t kGranule = 16;                       // also the alignment
constexpr size_t kClassCount = 16;                    // 16, 32, ... 256 bytes
constexpr size_t kLargestSmall = kGranule * kClassCount;
constexpr size_t kSlabBytes = size_t{256} << 10;
constexpr size_t kRegionBytes = size_t{16} << 30;     // address space only; committed a slab at a time
constexpr size_t kSlabCount = kRegionBytes / kSlabBytes;

constexpr size_t ClassBytes(size_t sizeClass) { return (sizeClass + 1) * kGranule; }

struct FreeBlock {
  FreeBlock* next;
};

struct ThreadCache;

// One slab's bookkeeping, kept apart from its blocks. Only the owner changes
// it, apart from owner itself, which changes under the region's mutex.
struct Slab {
  FreeBlock* free;       // blocks the owner took back
  char* next;            // the blocks never handed out since the slab started over: next to end
  char* end;
  Slab* nextWithRoom;    // the owner's further slabs of this class with room
  std::atomic<ThreadCache*> owner;  // null while no live thread owns it
  uint32_t used;         // blocks out: handed out and not yet back on free
  uint8_t sizeClass;
  bool listed;           // the owner's current slab of its class, or on its list of slabs with room
};

struct Region {
  char* base = nullptr;
  Slab* slabs = nullptr;  // kSlabCount of them, zero pages until used
  std::mutex mutex;
  size_t slabsInUse = 0;
  Slab* spare = nullptr;  // emptied slabs of ended threads, linked through nextWithRoom
  FreeBlock* orphans[kClassCount] = {};  // blocks freed where no thread's list could take them
};

std::atomic<char*> regionBase{nullptr};

// Never destroyed: blocks are freed until the very end of the process.
Region& TheRegion() {
  static Region* region = [] {
    auto* created = new Region;
    void* reserved = ::mmap(nullptr, kRegionBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    void* bookkeeping = ::mmap(nullptr, kSlabCount * sizeof(Slab), PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved != MAP_FAILED && bookkeeping != MAP_FAILED) {
      created->base = static_cast<char*>(reserved);
      created->slabs = static_cast<Slab*>(bookkeeping);  // zero bytes: a null owner, nothing out
    } else {
      if (reserved != MAP_FAILED) ::munmap(reserved, kRegionBytes);
      if (bookkeeping != MAP_FAILED) ::munmap(bookkeeping, kSlabCount * sizeof(Slab));
    }
    regionBase.store(created->base, std::memory_order_release);
    return created;
  }();
  return *region;
}

// Constant-initialised and trivially destructible, so using it costs no
// initialisation check; `retired` is set once the thread's slabs have been
// given up as it ends, after which everything goes through the region.
struct ThreadCache {
  Slab* current[kClassCount];      // blocks come from here first
  Slab* withRoom[kClassCount];     // then from these, linked through nextWithRoom
  FreeBlock* foreign[kClassCount]; // blocks of other threads' slabs freed by this one
  bool retired;
};
// wexo is linked, never loaded late, so its thread data can sit in the
// static TLS block and be reached without a call.
[[gnu::tls_model("initial-exec")]] thread_local ThreadCache cache{};

char* SlabStart(const Region& region, const Slab* slab) {
  return region.base + static_cast<size_t>(slab - region.slabs) * kSlabBytes;
}

void StartOver(Region& region, Slab* slab) {
  slab->free = nullptr;
  slab->next = SlabStart(region, slab);
  const size_t blockBytes = ClassBytes(slab->sizeClass);
  slab->end = slab->next + (kSlabBytes / blockBytes) * blockBytes;
}

// Gives the ending thread's slabs up: emptied ones become spare for any
// thread and class, the free blocks of the others go to the region.
struct CacheRetirer {
  bool armed = false;
  ~CacheRetirer() {
    if (!armed) return;
    Region& region = TheRegion();
    std::lock_guard<std::mutex> lock(region.mutex);
    for (size_t index = 0; index < region.slabsInUse; ++index) {
      Slab* slab = &region.slabs[index];
      if (slab->owner.load(std::memory_order_relaxed) != &cache) continue;
      slab->owner.store(nullptr, std::memory_order_relaxed);
      slab->listed = false;
      if (slab->used == 0) {
        slab->nextWithRoom = region.spare;
        region.spare = slab;
        continue;
      }
      while (FreeBlock* block = slab->free) {
        slab->free = block->next;
        block->next = region.orphans[slab->sizeClass];
        region.orphans[slab->sizeClass] = block;
      }
    }
    for (size_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
      while (FreeBlock* block = cache.foreign[sizeClass]) {
        cache.foreign[sizeClass] = block->next;
        block->next = region.orphans[sizeClass];
        region.orphans[sizeClass] = block;
      }
      cache.current[sizeClass] = nullptr;
      cache.withRoom[sizeClass] = nullptr;
    }
    cache.retired = true;
  }
};
thread_local CacheRetirer retirer;

bool InRegion(const void* block, const char* base) {
  const auto address = reinterpret_cast<uintptr_t>(block);
  const auto start = reinterpret_cast<uintptr_t>(base);
  return base != nullptr && address >= start && address - start < kRegionBytes;
}

// A slab for this thread: a spare one, else a fresh stretch of the region.
// The caller holds the region's mutex. Null when the region is used up or
// cannot be committed.
Slab* TakeSlab(Region& region, size_t sizeClass) {
  Slab* slab = region.spare;
  if (slab != nullptr) {
    region.spare = slab->nextWithRoom;
  } else {
    if (region.base == nullptr || region.slabsInUse == kSlabCount) return nullptr;
    char* start = region.base + region.slabsInUse * kSlabBytes;
    if (::mprotect(start, kSlabBytes, PROT_READ | PROT_WRITE) != 0) return nullptr;
    slab = &region.slabs[region.slabsInUse++];
  }
  slab->sizeClass = static_cast<uint8_t>(sizeClass);
  slab->used = 0;
  slab->listed = true;
  slab->nextWithRoom = nullptr;
  StartOver(region, slab);
  slab->owner.store(&cache, std::memory_order_relaxed);
  return slab;
}

bool HasRoom(const Slab* slab) { return slab->free != nullptr || slab->next != slab->end; }

// The slab has room.
void* TakeFrom(Slab* slab, size_t sizeClass) {
  ++slab->used;
  if (FreeBlock* block = slab->free) {
    // Freed blocks are cold: fetch the next one's link before it is needed.
    FreeBlock* next = block->next;
    __builtin_prefetch(next);
    slab->free = next;
    return block;
  }
  char* block = slab->next;
  slab->next = block + ClassBytes(sizeClass);
  return block;
}

// The current slab of the class is used up, or there is none.
void* TakeFromRegion(size_t sizeClass, size_t bytes) {
  ThreadCache& local = cache;
  Slab* const exhausted = local.current[sizeClass];
  if (exhausted != nullptr) {
    exhausted->listed = false;  // listed again when a block comes back
    local.current[sizeClass] = nullptr;
  }
  if (Slab* slab = local.withRoom[sizeClass]) {
    local.withRoom[sizeClass] = slab->nextWithRoom;
    local.current[sizeClass] = slab;
    return TakeFrom(slab, sizeClass);
  }
  if (FreeBlock* block = local.foreign[sizeClass]) {
    local.foreign[sizeClass] = block->next;
    return block;
  }
  Region& region = TheRegion();
  std::unique_lock<std::mutex> lock(region.mutex);
  if (FreeBlock* orphan = region.orphans[sizeClass]) {
    region.orphans[sizeClass] = orphan->next;
    return orphan;
  }
  Slab* slab = local.retired ? nullptr : TakeSlab(region, sizeClass);
  lock.unlock();
  if (slab == nullptr) return std::malloc(bytes);
#if defined(MADV_POPULATE_WRITE)
  // A class that has filled a slab already is likely to fill this one too:
  // one call maps its pages, rather than a page fault for each in the middle
  // of a page load. The first slab of a class is left to fault in as it is
  // used, so rarely used classes cost a page or two. Only advice: a kernel
  // without it faults the pages in as they are touched.
  if (exhausted != nullptr) ::madvise(SlabStart(region, slab), kSlabBytes, MADV_POPULATE_WRITE);
#endif
  retirer.armed = true;  // the first slab of this thread also registers its end
  local.current[sizeClass] = slab;
  return TakeFrom(slab, sizeClass);
}

// Kept out of line, so that the fast path of TaskHeapAllocate saves no registers.
[[gnu::noinline]] void* AllocateSlow(size_t sizeClass, size_t bytes) noexcept {
  try {
    return TakeFromRegion(sizeClass, bytes);
  } catch (...) {  // the mutex could not be locked
    return nullptr;
  }
}

// A block of a slab this thread does not own, or freed after the thread's
// slabs were given up.
void FreeForeign(FreeBlock* block, size_t sizeClass, ThreadCache& local) {
  if (!local.retired) {
    retirer.armed = true;  // the list is handed on when the thread ends
    block->next = local.foreign[sizeClass];
    local.foreign[sizeClass] = block;
    return;
  }
  Region& region = TheRegion();
  try {
    std::lock_guard<std::mutex> lock(region.mutex);
    block->next = region.orphans[sizeClass];
    region.orphans[sizeClass] = block;
  } catch (...) {
    // Without the lock the block is left unused rather than risk the lists.
  }
}

}  // namespace

void* TaskHeapAllocate(size_t bytes) noexcept {
  if (bytes == 0) bytes = 1;
  if (!kUseSlabs || bytes > kLargestSmall) return std::malloc(bytes);
  const size_t sizeClass = (bytes - 1) / kGranule;
  Slab* const slab = cache.current[sizeClass];
  if (slab != nullptr && HasRoom(slab)) return TakeFrom(slab, sizeClass);
  return AllocateSlow(sizeClass, bytes);
}

void TaskHeapFree(void* block) noexcept {
  if (block == nullptr) return;
  const char* base = regionBase.load(std::memory_order_acquire);
  if (!InRegion(block, base)) {
    std::free(block);
    return;
  }
  Region& region = TheRegion();
  Slab* slab = &region.slabs[static_cast<size_t>(static_cast<char*>(block) - base) / kSlabBytes];
  const size_t sizeClass = slab->sizeClass;
  auto* freed = static_cast<FreeBlock*>(block);
  ThreadCache& local = cache;
  if (slab->owner.load(std::memory_order_relaxed) != &local) {
    FreeForeign(freed, sizeClass, local);
    return;
  }
  if (--slab->used == 0) {
    StartOver(region, slab);
  } else {
    freed->next = slab->free;
    slab->free = freed;
  }
  if (!slab->listed) {
    slab->listed = true;
    slab->nextWithRoom = local.withRoom[sizeClass];
    local.withRoom[sizeClass] = slab;
  }
}

}  // namespace wexo
