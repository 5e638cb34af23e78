// Small blocks live in one stretch of reserved address space cut into slabs
// of one size class each, so a block's class follows from its address and
// blocks carry no header; any pointer outside the stretch is malloc's. Each
// thread takes blocks from its own free lists and slab ends without a lock;
// the lock is taken only for a fresh slab. Slabs are never handed back to the
// system: the next page read reuses them instead of faulting in new memory.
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

struct Region {
  char* base = nullptr;
  std::mutex mutex;
  size_t slabsInUse = 0;
  FreeBlock* orphans[kClassCount] = {};  // blocks freed after their thread's lists were gone
  uint8_t slabClass[kSlabCount] = {};
};

std::atomic<char*> regionBase{nullptr};

// Never destroyed: blocks are freed until the very end of the process.
Region& TheRegion() {
  static Region* region = [] {
    auto* created = new Region;
    void* reserved = ::mmap(nullptr, kRegionBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved != MAP_FAILED) created->base = static_cast<char*>(reserved);
    regionBase.store(created->base, std::memory_order_release);
    return created;
  }();
  return *region;
}

// Constant-initialised and trivially destructible, so using it costs no
// initialisation check; `retired` is set once the thread's lists have been
// handed over as it ends, after which everything goes through the region.
struct ThreadCache {
  FreeBlock* free[kClassCount];
  char* next[kClassCount];
  char* end[kClassCount];
  bool retired;
};
// wexo is linked, never loaded late, so its thread data can sit in the
// static TLS block and be reached without a call.
[[gnu::tls_model("initial-exec")]] thread_local ThreadCache cache{};

// Hands a finished thread's free blocks to the region.
struct CacheRetirer {
  bool armed = false;
  ~CacheRetirer() {
    if (!armed) return;
    Region& region = TheRegion();
    std::lock_guard<std::mutex> lock(region.mutex);
    for (size_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
      while (FreeBlock* block = cache.free[sizeClass]) {
        cache.free[sizeClass] = block->next;
        block->next = region.orphans[sizeClass];
        region.orphans[sizeClass] = block;
      }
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

// The caller holds the region's mutex. Null when the region is used up or
// cannot be committed.
char* CommitSlab(Region& region, size_t sizeClass) {
  if (region.base == nullptr || region.slabsInUse == kSlabCount) return nullptr;
  char* slab = region.base + region.slabsInUse * kSlabBytes;
  if (::mprotect(slab, kSlabBytes, PROT_READ | PROT_WRITE) != 0) return nullptr;
  region.slabClass[region.slabsInUse] = static_cast<uint8_t>(sizeClass);
  ++region.slabsInUse;
  return slab;
}

// The thread has no block of this class at hand.
void* AllocateSlow(size_t sizeClass, size_t bytes) {
  Region& region = TheRegion();
  std::unique_lock<std::mutex> lock(region.mutex);
  if (FreeBlock* orphan = region.orphans[sizeClass]) {
    region.orphans[sizeClass] = orphan->next;
    return orphan;
  }
  char* slab = cache.retired ? nullptr : CommitSlab(region, sizeClass);
  lock.unlock();
  if (slab == nullptr) return std::malloc(bytes);
  retirer.armed = true;  // the first use in this thread also registers its end
  const size_t blockBytes = ClassBytes(sizeClass);
  cache.next[sizeClass] = slab + blockBytes;
  cache.end[sizeClass] = slab + (kSlabBytes / blockBytes) * blockBytes;
  return slab;
}

}  // namespace

void* TaskHeapAllocate(size_t bytes) noexcept {
  if (bytes == 0) bytes = 1;
  if (!kUseSlabs || bytes > kLargestSmall) return std::malloc(bytes);
  const size_t sizeClass = (bytes - 1) / kGranule;
  ThreadCache& local = cache;
  if (FreeBlock* block = local.free[sizeClass]) {
    // Freed blocks are cold: fetch the next one's link before it is needed.
    FreeBlock* next = block->next;
    __builtin_prefetch(next);
    local.free[sizeClass] = next;
    return block;
  }
  if (local.next[sizeClass] != local.end[sizeClass]) {
    char* block = local.next[sizeClass];
    local.next[sizeClass] = block + ClassBytes(sizeClass);
    return block;
  }
  try {
    return AllocateSlow(sizeClass, bytes);
  } catch (...) {  // the mutex could not be locked
    return nullptr;
  }
}

void TaskHeapFree(void* block) noexcept {
  if (block == nullptr) return;
  const char* base = regionBase.load(std::memory_order_acquire);
  if (!InRegion(block, base)) {
    std::free(block);
    return;
  }
  Region& region = TheRegion();
  const size_t sizeClass = region.slabClass[(static_cast<char*>(block) - base) / kSlabBytes];
  auto* freed = static_cast<FreeBlock*>(block);
  ThreadCache& local = cache;
  if (!local.retired) {
    freed->next = local.free[sizeClass];
    local.free[sizeClass] = freed;
    return;
  }
  try {
    std::lock_guard<std::mutex> lock(region.mutex);
    freed->next = region.orphans[sizeClass];
    region.orphans[sizeClass] = freed;
  } catch (...) {
    // Without the lock the block is left unused rather than risk the lists.
  }
}

}  // namespace wexo
