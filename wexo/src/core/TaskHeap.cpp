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
//
// With AddressSanitizer the slabs stay, but every byte outside a live block is
// poisoned: a slab when it is committed, a block when it is freed, and the
// tail of a block past the bytes asked for. Blocks are laid out with a
// poisoned gap after each, so that an overflow is caught before it reaches
// the neighbour. The free-list links inside poisoned blocks are read and
// written by functions the sanitizer leaves alone.
#include "core/TaskHeap.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define WEXO_TASK_HEAP_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEXO_TASK_HEAP_POISONS 1
#endif
#endif

#ifdef WEXO_TASK_HEAP_POISONS
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define WEXO_LINK_ACCESS __attribute__((no_sanitize_address))
#else
#define WEXO_LINK_ACCESS
#endif

namespace wexo {
namespace {

#ifdef WEXO_TASK_HEAP_POISONS
constexpr size_t kRedzone = 16;  // keeps every block aligned to 16

void Poison(const void* start, size_t bytes) { ASAN_POISON_MEMORY_REGION(start, bytes); }
// Filled the way the sanitizer's malloc fills its blocks, so that a read of
// bytes never written gives the same garbage as it would from malloc.
void MakeUsable(void* start, size_t bytes) {
  ASAN_UNPOISON_MEMORY_REGION(start, bytes);
  std::memset(start, 0xbe, bytes);
}
// A live block's first byte is never poisoned: freeing a block twice, or a
// pointer that was never handed out, reads a poisoned one and is reported.
void ReportUnlessLive(const void* block) { (void)*static_cast<const volatile char*>(block); }
// Pointers to malloc's blocks that live in slabs must keep those blocks
// reachable for the leak check; only committed slabs are scanned.
void ScanForLeaks(const void* start, size_t bytes) { __lsan_register_root_region(start, bytes); }
#else
constexpr size_t kRedzone = 0;

void Poison(const void*, size_t) {}
void MakeUsable(void*, size_t) {}
void ReportUnlessLive(const void*) {}
void ScanForLeaks(const void*, size_t) {}
#endif

constexpr size_t kGranule = 16;                       // also the alignment
constexpr size_t kClassCount = 16;                    // 16, 32, ... 256 bytes
constexpr size_t kLargestSmall = kGranule * kClassCount;
static_assert(kLargestSmall == kTaskHeapLargestSmallBlock, "callers know where the slabs end");
constexpr size_t kSlabBytes = size_t{256} << 10;
constexpr size_t kRegionBytes = size_t{16} << 30;     // address space only; committed a slab at a time
constexpr size_t kSlabCount = kRegionBytes / kSlabBytes;
static_assert(kSlabCount == kTaskHeapSlabCount, "the slab count is known to the tracker");
static_assert(kSlabBytes / kGranule == kTaskHeapMostBlocksPerSlab, "so is the most blocks a slab holds");

constexpr size_t ClassBytes(size_t sizeClass) { return (sizeClass + 1) * kGranule; }
// From one block to the next in a slab.
constexpr size_t BlockStride(size_t sizeClass) { return ClassBytes(sizeClass) + kRedzone; }

struct FreeBlock {
  FreeBlock* next;
};

// 2^32 / stride rounded up: for an offset that is a whole number of strides
// within a slab, (offset * reciprocal) >> 32 is that number exactly.
constexpr uint64_t ReciprocalOf(size_t stride) { return ((uint64_t{1} << 32) + stride - 1) / stride; }
constexpr uint64_t kStrideReciprocals[kClassCount] = {
    ReciprocalOf(BlockStride(0)),  ReciprocalOf(BlockStride(1)),  ReciprocalOf(BlockStride(2)),
    ReciprocalOf(BlockStride(3)),  ReciprocalOf(BlockStride(4)),  ReciprocalOf(BlockStride(5)),
    ReciprocalOf(BlockStride(6)),  ReciprocalOf(BlockStride(7)),  ReciprocalOf(BlockStride(8)),
    ReciprocalOf(BlockStride(9)),  ReciprocalOf(BlockStride(10)), ReciprocalOf(BlockStride(11)),
    ReciprocalOf(BlockStride(12)), ReciprocalOf(BlockStride(13)), ReciprocalOf(BlockStride(14)),
    ReciprocalOf(BlockStride(15))};

constexpr uint32_t BlocksPerSlab(size_t sizeClass) { return static_cast<uint32_t>(kSlabBytes / BlockStride(sizeClass)); }
constexpr uint32_t kBlocksPerSlab[kClassCount] = {
    BlocksPerSlab(0),  BlocksPerSlab(1),  BlocksPerSlab(2),  BlocksPerSlab(3),  BlocksPerSlab(4),  BlocksPerSlab(5),
    BlocksPerSlab(6),  BlocksPerSlab(7),  BlocksPerSlab(8),  BlocksPerSlab(9),  BlocksPerSlab(10), BlocksPerSlab(11),
    BlocksPerSlab(12), BlocksPerSlab(13), BlocksPerSlab(14), BlocksPerSlab(15)};

// Free blocks are poisoned; their links are the allocator's own.
WEXO_LINK_ACCESS FreeBlock* NextOf(const FreeBlock* block) { return block->next; }
WEXO_LINK_ACCESS void SetNext(FreeBlock* block, FreeBlock* next) { block->next = next; }

// A block handed out: the bytes asked for become usable, the rest of it stays poisoned.
void* Handed(void* block, size_t bytes) {
  MakeUsable(block, bytes);
  return block;
}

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

// Each slab's size class again, side by side: the tracker reads it for every
// object it registers or releases, and this way the classes of sixty-four
// slabs share a cache line rather than one per slab's bookkeeping. Written
// before a slab hands out its first block.
std::atomic<uint8_t> slabClasses[kSlabCount];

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
      ScanForLeaks(reserved, kRegionBytes);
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
  const size_t stride = BlockStride(slab->sizeClass);
  slab->end = slab->next + (kSlabBytes / stride) * stride;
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
        slab->free = NextOf(block);
        SetNext(block, region.orphans[slab->sizeClass]);
        region.orphans[slab->sizeClass] = block;
      }
    }
    for (size_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
      while (FreeBlock* block = cache.foreign[sizeClass]) {
        cache.foreign[sizeClass] = NextOf(block);
        SetNext(block, region.orphans[sizeClass]);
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
    Poison(start, kSlabBytes);
    slab = &region.slabs[region.slabsInUse++];
  }
  slab->sizeClass = static_cast<uint8_t>(sizeClass);
  slabClasses[slab - region.slabs].store(static_cast<uint8_t>(sizeClass), std::memory_order_relaxed);
  slab->used = 0;
  slab->listed = true;
  slab->nextWithRoom = nullptr;
  StartOver(region, slab);
  slab->owner.store(&cache, std::memory_order_relaxed);
  return slab;
}

bool HasRoom(const Slab* slab) { return slab->free != nullptr || slab->next != slab->end; }

// The slab has room.
void* TakeFrom(Slab* slab, size_t sizeClass, size_t bytes) {
  ++slab->used;
  if (FreeBlock* block = slab->free) {
    // Freed blocks are cold: fetch the next one's link before it is needed.
    FreeBlock* next = NextOf(block);
    __builtin_prefetch(next);
    slab->free = next;
    return Handed(block, bytes);
  }
  char* block = slab->next;
  slab->next = block + BlockStride(sizeClass);
  return Handed(block, bytes);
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
    return TakeFrom(slab, sizeClass, bytes);
  }
  if (FreeBlock* block = local.foreign[sizeClass]) {
    local.foreign[sizeClass] = NextOf(block);
    return Handed(block, bytes);
  }
  Region& region = TheRegion();
  std::unique_lock<std::mutex> lock(region.mutex);
  if (FreeBlock* orphan = region.orphans[sizeClass]) {
    region.orphans[sizeClass] = NextOf(orphan);
    return Handed(orphan, bytes);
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
  return TakeFrom(slab, sizeClass, bytes);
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
    SetNext(block, local.foreign[sizeClass]);
    local.foreign[sizeClass] = block;
    return;
  }
  Region& region = TheRegion();
  try {
    std::lock_guard<std::mutex> lock(region.mutex);
    SetNext(block, region.orphans[sizeClass]);
    region.orphans[sizeClass] = block;
  } catch (...) {
    // Without the lock the block is left unused rather than risk the lists.
  }
}

}  // namespace

bool TaskHeapLocate(const void* p, TaskHeapBlock& where) noexcept {
  const char* base = regionBase.load(std::memory_order_acquire);
  if (!InRegion(p, base)) return false;
  const size_t offset = static_cast<size_t>(static_cast<const char*>(p) - base);
  const size_t slabIndex = offset / kSlabBytes;
  // A slab's class is set before its first block is handed out and stays
  // while any is out; a slab never used reads as class 0.
  const size_t sizeClass = slabClasses[slabIndex].load(std::memory_order_relaxed) % kClassCount;
  const uint64_t inSlab = offset % kSlabBytes;
  const uint64_t block = (inSlab * kStrideReciprocals[sizeClass]) >> 32;
  if (block * BlockStride(sizeClass) != inSlab || block >= kBlocksPerSlab[sizeClass]) return false;
  where = {static_cast<uint32_t>(slabIndex), static_cast<uint32_t>(block)};
  return true;
}

const void* TaskHeapBlockAddress(TaskHeapBlock where) noexcept {
  const size_t sizeClass = slabClasses[where.slab].load(std::memory_order_relaxed) % kClassCount;
  return regionBase.load(std::memory_order_acquire) + size_t{where.slab} * kSlabBytes +
         size_t{where.block} * BlockStride(sizeClass);
}

uint32_t TaskHeapBlocksIn(uint32_t slab) noexcept {
  return kBlocksPerSlab[slabClasses[slab].load(std::memory_order_relaxed) % kClassCount];
}

size_t TaskHeapBytesInUse() noexcept {
  Region& region = TheRegion();
  std::lock_guard<std::mutex> lock(region.mutex);
  size_t bytes = 0;
  for (size_t index = 0; index < region.slabsInUse; ++index) {
    const Slab& slab = region.slabs[index];
    bytes += size_t{slab.used} * ClassBytes(slab.sizeClass);
  }
  return bytes;
}

void* TaskHeapAllocate(size_t bytes) noexcept {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargestSmall) return std::malloc(bytes);
  const size_t sizeClass = (bytes - 1) / kGranule;
  Slab* const slab = cache.current[sizeClass];
  if (slab != nullptr && HasRoom(slab)) return TakeFrom(slab, sizeClass, bytes);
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
  ReportUnlessLive(block);
  Poison(block, ClassBytes(sizeClass));
  auto* freed = static_cast<FreeBlock*>(block);
  ThreadCache& local = cache;
  if (slab->owner.load(std::memory_order_relaxed) != &local) {
    FreeForeign(freed, sizeClass, local);
    return;
  }
  if (--slab->used == 0) {
    StartOver(region, slab);
  } else {
    SetNext(freed, slab->free);
    slab->free = freed;
  }
  if (!slab->listed) {
    slab->listed = true;
    slab->nextWithRoom = local.withRoom[sizeClass];
    local.withRoom[sizeClass] = slab;
  }
}

}  // namespace wexo
