#include "core/RegistrationTable.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace wexo::tracking {

namespace {

constexpr size_t BucketBytes(uint32_t capacity) {
  size_t bytes = sizeof(Bucket) + Lanes(capacity) * sizeof(uint16_t) +
                 capacity * (sizeof(uint16_t) + sizeof(uint32_t) + sizeof(uint32_t));
  return (bytes + alignof(Bucket) - 1) / alignof(Bucket) * alignof(Bucket);
}

constexpr size_t kFirstChunkBytes = size_t{64} << 10;
constexpr size_t kLargestChunkBytes = size_t{2} << 20;

// Buckets fill a chunk from its start, so all of it is written soon after it
// is made: the kernel maps its pages in one call, far cheaper than a fault
// each. Where it cannot, the pages fault in as they are written.
void Prefault(void* chunk, size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  constexpr uintptr_t kPage = 4096;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(chunk) + kPage - 1) & ~(kPage - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(chunk) + bytes) & ~(kPage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)chunk;
  (void)bytes;
#endif
}

}  // namespace

// ---- BucketPool ---------------------------------------------------------------------

unsigned BucketPool::SizeClassFor(uint32_t count) {
  return static_cast<unsigned>(std::lower_bound(kCapacities.begin(), kCapacities.end(), count) - kCapacities.begin());
}

Bucket* BucketPool::Take(unsigned sizeClass) {
  const uint32_t capacity = kCapacities[sizeClass];
  void* memory = _free[sizeClass];
  if (memory != nullptr) {
    std::memcpy(&_free[sizeClass], memory, sizeof(void*));
  } else {
    memory = Carve(BucketBytes(capacity));
  }
  Bucket* bucket = new (memory) Bucket{0, 0, 0, static_cast<uint8_t>(sizeClass)};
  std::fill_n(bucket->Lanes(), Lanes(capacity), uint16_t{0});  // searches read whole groups of lanes
  return bucket;
}

void BucketPool::Give(Bucket* bucket) {
  void* memory = bucket;
  void*& head = _free[bucket->sizeClass];
  std::memcpy(memory, &head, sizeof(void*));
  head = memory;
}

void* BucketPool::Carve(size_t bytes) {
  if (bytes > _unusedBytes) {
    if (_nextChunkBytes == 0) _nextChunkBytes = kFirstChunkBytes;
    _chunks.reserve(_chunks.size() + 1);
    _unused = static_cast<char*>(std::malloc(_nextChunkBytes));
    if (_unused == nullptr) throw std::bad_alloc();
    Prefault(_unused, _nextChunkBytes);
    _chunks.push_back(_unused);
    _unusedBytes = _nextChunkBytes;
    _nextChunkBytes = std::min(_nextChunkBytes * 2, kLargestChunkBytes);
  }
  void* memory = _unused;
  _unused += bytes;
  _unusedBytes -= bytes;
  return memory;
}

// ---- RegionDirectory ------------------------------------------------------------------

RegionDirectory::RegionDirectory() { Grow(); }

RegionDirectory::~RegionDirectory() { std::free(_slots); }

void RegionDirectory::Add(uint64_t region, Bucket* bucket) {
  Slot& slot = SlotOf(region);
  slot = {region, bucket};
  if (++_count * 2 > _mask + 1) Grow();
}

void RegionDirectory::Replace(uint64_t region, Bucket* bucket) { SlotOf(region).bucket = bucket; }

// The entries after the removed one shift back, so there are no tombstones.
void RegionDirectory::Remove(uint64_t region) {
  size_t hole = static_cast<size_t>(&SlotOf(region) - _slots);
  size_t next = hole;
  for (;;) {
    next = (next + 1) & _mask;
    const Slot& candidate = _slots[next];
    if (candidate.bucket == nullptr) break;
    // The candidate may fill the hole only when its home does not lie
    // cyclically in (hole, next].
    size_t home = Home(candidate.region);
    bool homeInRange = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
    if (homeInRange) continue;
    _slots[hole] = candidate;
    hole = next;
  }
  _slots[hole].bucket = nullptr;
  --_count;
}

// The slot holding region, or the free slot where it belongs.
RegionDirectory::Slot& RegionDirectory::SlotOf(uint64_t region) {
  for (size_t index = Home(region);; index = (index + 1) & _mask) {
    Slot& slot = _slots[index];
    if (slot.bucket == nullptr || slot.region == region) return slot;
  }
}

void RegionDirectory::Grow() {
  constexpr size_t kInitialCapacity = 1 << 10;
  const size_t oldCapacity = _slots == nullptr ? 0 : _mask + 1;
  const size_t capacity = oldCapacity == 0 ? kInitialCapacity : oldCapacity * 2;
  Slot* fresh = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
  if (fresh == nullptr) throw std::bad_alloc();
  Slot* old = _slots;
  _slots = fresh;
  _mask = capacity - 1;
  _shift = 64;
  for (size_t c = capacity; c > 1; c /= 2) --_shift;
  for (size_t i = 0; i < oldCapacity; ++i) {
    if (old[i].bucket != nullptr) SlotOf(old[i].region) = old[i];
  }
  std::free(old);
}

// ---- RegistrationTable --------------------------------------------------------------

// A recent bucket, if empty, goes when its region leaves the recent ones.
Bucket* RegistrationTable::MoveTo(uint64_t region, bool create) {
  Bucket* bucket = _directory.Find(region);
  if (bucket == nullptr) {
    if (!create) return nullptr;
    bucket = NewBucket(region);
  }
  // The older recent region leaves; an empty bucket goes with it.
  const Recent leaving = _recent[1];
  if (leaving.bucket != nullptr && leaving.bucket->Count() == 0) {
    _directory.Remove(leaving.region);
    _pool.Give(leaving.bucket);
  }
  _recent[1] = _recent[0];
  _recent[0] = Recent{region, bucket};
  // Releases tend to go on to the next region up: have its bucket on the way.
  // (Registrations rising through the heap find no bucket there yet.)
  if (!create) {
    if (const Bucket* next = _directory.Find(region + 1)) __builtin_prefetch(next);
  }
  return bucket;
}

// A region filled right after the one below it is likely as full: the
// heap hands out rising addresses at a steady spacing.
Bucket* RegistrationTable::NewBucket(uint64_t region) {
  unsigned sizeClass = 0;
  for (const Recent& recent : _recent) {
    if (recent.bucket != nullptr && region == recent.region + 1) {
      sizeClass = BucketPool::SizeClassFor(recent.bucket->Count());
      break;
    }
  }
  Bucket* bucket = _pool.Take(sizeClass);
  _directory.Add(region, bucket);
  return bucket;
}

// A full bucket whose first quarter or more has been released moves its
// registrations down; otherwise they move to a larger bucket. (The largest
// holds every address of its region, so when it is full, some have gone.)
namespace {

// The size class a full bucket grows into: room for as many registrations as
// the region's density so far promises for all of it (they mostly rise
// through a region), so that a dense region is copied once or twice rather
// than at every step; never more than eight times the count.
unsigned GrowthClass(const Bucket& bucket) {
  const uint32_t count = bucket.Count();
  const uint32_t span = uint32_t{bucket.highestOffset} + 1;
  const uint32_t promised = static_cast<uint32_t>((uint64_t{count} << kRegionBits) / span);
  const uint32_t wanted = std::min(promised, count * 8);
  unsigned sizeClass = bucket.sizeClass + 1u;
  while (sizeClass + 1u < kSizeClassCount && kCapacities[sizeClass] < wanted) ++sizeClass;
  return sizeClass;
}

}  // namespace

Bucket* RegistrationTable::MakeRoom(uint64_t region, Bucket* bucket) {
  const uint32_t count = bucket->Count();
  const bool largest = bucket->sizeClass + 1u == kSizeClassCount;
  if (bucket->start > 0 && (bucket->start >= bucket->Capacity() / 4 || largest)) {
    for (uint32_t i = 0; i < count; ++i) bucket->Move(i, bucket->start + i);
    bucket->start = 0;
    bucket->end = static_cast<uint16_t>(count);
    return bucket;
  }
  Bucket* larger = _pool.Take(GrowthClass(*bucket));
  for (uint32_t i = 0; i < count; ++i) {
    larger->Set(i, bucket->Lanes()[bucket->start + i], bucket->Sites()[bucket->start + i],
                bucket->OrderAt(bucket->start + i));
  }
  larger->end = static_cast<uint16_t>(count);
  larger->highestOffset = bucket->highestOffset;
  _directory.Replace(region, larger);
  _pool.Give(bucket);
  for (Recent& recent : _recent) {
    if (recent.bucket == bucket) recent.bucket = larger;
  }
  return larger;
}

}  // namespace wexo::tracking
