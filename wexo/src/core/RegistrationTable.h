// The allocation tracker's table of live registrations, keyed by address.
//
// A page load registers millions of objects a hundred or two bytes apart, in
// mostly rising order, and releases them in much the same order. So the table
// groups addresses by region of the address space: a small directory maps a
// region to its bucket, and the bucket keeps the region's registrations side
// by side, each as the address's offset within the region, a site and an
// order. Consecutive registrations then land in the same few cache lines,
// the region's bucket is at hand without a lookup, and a registration takes
// 12 bytes rather than a slot of a sparse table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wexo::tracking {

constexpr unsigned kRegionBits = 12;
constexpr uint16_t kOffsetMask = (1u << kRegionBits) - 1;
// A registration's lane holds its offset within the region and its kind: a
// release must name the kind that was registered.
constexpr uint16_t kKindBit = 0x8000;
static_assert(kOffsetMask < kKindBit, "offsets fit below the kind");
constexpr uint32_t kLane = 8;  // lanes compared at once

constexpr uint32_t Lanes(uint32_t count) { return (count + kLane - 1) / kLane * kLane; }

// Bucket capacities: 2, 4, then four steps per doubling from 8, up to every
// address of a region. Fine steps keep a bucket's unused tail small.
constexpr unsigned kSizeClassCount = 2 + 4 * (kRegionBits - 3) + 1;

constexpr std::array<uint16_t, kSizeClassCount> MakeCapacities() {
  std::array<uint16_t, kSizeClassCount> capacities{};
  capacities[0] = 2;
  capacities[1] = 4;
  unsigned sizeClass = 2;
  for (uint32_t base = 8; sizeClass < kSizeClassCount; base *= 2) {
    for (uint32_t step = 0; step < 4 && sizeClass < kSizeClassCount; ++step) {
      capacities[sizeClass++] = static_cast<uint16_t>(base + step * base / 4);
    }
  }
  return capacities;
}
inline constexpr std::array<uint16_t, kSizeClassCount> kCapacities = MakeCapacities();
static_assert(kCapacities[kSizeClassCount - 1] == uint32_t{1} << kRegionBits,
              "the largest bucket holds a whole region");

// A region's registrations, at indexes start to end. The header is followed
// by the lanes (offset and kind), padded to a whole number of kLane, then the
// orders' high 16 bits, their low 32 bits and the sites, each array
// Capacity() long. Orders keep 48 bits: at ten nanoseconds a registration,
// counting that far takes a month of doing nothing else.
//
// Registrations are added at the end and mostly released in the order they
// were made, so releasing the one at the start just moves the start on, and
// a release reads nothing but the lanes.
struct alignas(8) Bucket {
  uint16_t start;
  uint16_t end;
  uint16_t highestOffset;  // none in the bucket is higher, so registrations in rising order need no search
  uint8_t sizeClass;

  uint32_t Capacity() const { return kCapacities[sizeClass]; }
  uint32_t Count() const { return uint32_t{end} - start; }

  uint16_t* Lanes() { return reinterpret_cast<uint16_t*>(this + 1); }
  const uint16_t* Lanes() const { return reinterpret_cast<const uint16_t*>(this + 1); }
  uint16_t* OrderHighs() { return Lanes() + tracking::Lanes(Capacity()); }
  const uint16_t* OrderHighs() const { return Lanes() + tracking::Lanes(Capacity()); }
  uint32_t* OrderLows() { return reinterpret_cast<uint32_t*>(OrderHighs() + Capacity()); }
  const uint32_t* OrderLows() const { return reinterpret_cast<const uint32_t*>(OrderHighs() + Capacity()); }
  uint32_t* Sites() { return OrderLows() + Capacity(); }
  const uint32_t* Sites() const { return OrderLows() + Capacity(); }

  uint64_t OrderAt(uint32_t index) const { return uint64_t{OrderHighs()[index]} << 32 | OrderLows()[index]; }

  void Set(uint32_t index, uint16_t lane, uint32_t site, uint64_t order) {
    const uint32_t capacity = Capacity();
    uint16_t* lanes = Lanes();
    uint16_t* highs = lanes + tracking::Lanes(capacity);
    uint32_t* lows = reinterpret_cast<uint32_t*>(highs + capacity);
    lanes[index] = lane;
    highs[index] = static_cast<uint16_t>(order >> 32);
    lows[index] = static_cast<uint32_t>(order);
    lows[capacity + index] = site;
  }

  void Move(uint32_t to, uint32_t from) { Set(to, Lanes()[from], Sites()[from], OrderAt(from)); }

  // The index of the registration whose lane, masked, is wanted; or -1.
  // Whole groups of lanes are compared at once, from the start, where a
  // release is most likely to be; lanes outside start to end are masked off
  // rather than cleared, so that a release stores nothing a later search
  // would have to wait for.
  int Find(uint16_t wanted, uint16_t mask) const {
    const uint16_t* lanes = Lanes();
#if defined(__SSE2__)
    const __m128i wantedLanes = _mm_set1_epi16(static_cast<short>(wanted));
    const __m128i maskLanes = _mm_set1_epi16(static_cast<short>(mask));
    unsigned inRange = ~0u << (2 * (start % kLane));  // two bits a lane
    for (uint32_t i = start / kLane * kLane; i < end; i += kLane) {
      __m128i group = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + i)), maskLanes);
      unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(group, wantedLanes))) & inRange;
      if (end - i < kLane) hits &= (1u << (2 * (end - i))) - 1;
      if (hits != 0) return static_cast<int>(i + __builtin_ctz(hits) / 2);
      inRange = ~0u;
    }
#else
    for (uint32_t i = start; i < end; ++i) {
      if ((lanes[i] & mask) == wanted) return static_cast<int>(i);
    }
#endif
    return -1;
  }

  // The last registration or the first fills the gap.
  void Erase(uint32_t index) {
    if (index == start) {
      ++start;
    } else {
      const uint32_t last = end - 1u;
      if (index != last) Move(index, last);
      end = static_cast<uint16_t>(last);
    }
    if (start == end) start = end = highestOffset = 0;
  }
};

// Buckets of each size come from large chunks; a freed one waits for the
// next bucket of its size. Nothing goes back to the system: a process that
// loaded a big page once is likely to load another.
class BucketPool {
public:
  static unsigned SizeClassFor(uint32_t count);

  Bucket* Take(unsigned sizeClass);  // empty
  void Give(Bucket* bucket);

private:
  void* Carve(size_t bytes);

  std::vector<void*> _chunks;
  char* _unused = nullptr;  // the rest of the newest chunk
  size_t _unusedBytes = 0;
  size_t _nextChunkBytes = 0;
  std::array<void*, kSizeClassCount> _free{};  // per size class, linked through the buckets' first bytes
};

// Open addressing by region number, with linear probing and no tombstones.
class RegionDirectory {
public:
  RegionDirectory();
  RegionDirectory(const RegionDirectory&) = delete;
  RegionDirectory& operator=(const RegionDirectory&) = delete;
  ~RegionDirectory();

  Bucket* Find(uint64_t region) const {
    for (size_t index = Home(region);; index = (index + 1) & _mask) {
      const Slot& slot = _slots[index];
      if (slot.bucket == nullptr || slot.region == region) return slot.bucket;
    }
  }
  void Add(uint64_t region, Bucket* bucket);  // region has none yet
  void Replace(uint64_t region, Bucket* bucket);
  void Remove(uint64_t region);

  template <typename Visit>
  void ForEach(Visit visit) const {
    for (size_t i = 0; i <= _mask; ++i) {
      if (_slots[i].bucket != nullptr) visit(_slots[i].region, *_slots[i].bucket);
    }
  }

private:
  struct Slot {
    uint64_t region;
    Bucket* bucket;  // null: the slot is free
  };

  // Eight neighbouring regions have neighbouring slots, two cache lines for
  // a stretch of heap filled in turn; the groups of eight lie scattered.
  size_t Home(uint64_t region) const {
    size_t group = static_cast<size_t>(((region >> 3) * 0x9E3779B97F4A7C15ull) >> _shift);
    return (group & ~size_t{7}) | static_cast<size_t>(region & 7);
  }
  Slot& SlotOf(uint64_t region);
  void Grow();

  Slot* _slots = nullptr;
  size_t _mask = 0;
  unsigned _shift = 0;
  size_t _count = 0;
};

class RegistrationTable {
public:
  size_t Size() const { return _count; }

  // Registers p, of kind 0 or 1; when p is live already, whatever its kind,
  // the new registration replaces the old one and the result is true.
  bool Put(const void* p, unsigned kind, uint32_t site, uint64_t order) {
    const uint64_t region = RegionOf(p);
    const uint16_t offset = OffsetOf(p);
    const uint16_t lane = static_cast<uint16_t>(offset | (kind != 0 ? kKindBit : 0));
    Bucket* bucket = BucketFor(region, true);
    if (offset <= bucket->highestOffset) {
      int index = bucket->Find(offset, kOffsetMask);
      if (index >= 0) {
        bucket->Set(static_cast<uint32_t>(index), lane, site, order);
        return true;
      }
    }
    if (bucket->end == bucket->Capacity()) bucket = MakeRoom(region, bucket);
    bucket->Set(bucket->end++, lane, site, order);
    bucket->highestOffset = std::max(bucket->highestOffset, offset);
    ++_count;
    return false;
  }

  // Releases p if it is registered as that kind.
  bool Remove(const void* p, unsigned kind) {
    Bucket* bucket = BucketFor(RegionOf(p), false);
    if (bucket == nullptr) return false;
    int index = bucket->Find(static_cast<uint16_t>(OffsetOf(p) | (kind != 0 ? kKindBit : 0)), 0xFFFF);
    if (index < 0) return false;
    bucket->Erase(static_cast<uint32_t>(index));
    --_count;
    return true;
  }

  bool Contains(const void* p) {
    Bucket* bucket = BucketFor(RegionOf(p), false);
    return bucket != nullptr && bucket->Find(OffsetOf(p), kOffsetMask) >= 0;
  }

  // visit(p, site, order) for every live registration, in no particular order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    _directory.ForEach([&](uint64_t region, const Bucket& bucket) {
      for (uint32_t i = bucket.start; i < bucket.end; ++i) {
        uintptr_t address = (static_cast<uintptr_t>(region) << kRegionBits) | (bucket.Lanes()[i] & kOffsetMask);
        visit(reinterpret_cast<const void*>(address), bucket.Sites()[i], bucket.OrderAt(i));
      }
    });
  }

private:
  static uint64_t RegionOf(const void* p) { return reinterpret_cast<uintptr_t>(p) >> kRegionBits; }
  static uint16_t OffsetOf(const void* p) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p) & kOffsetMask);
  }

  // Searches make a region the most recent one too.
  Bucket* BucketFor(uint64_t region, bool create) {
    if (region == _recent[0].region) return _recent[0].bucket;
    if (region == _recent[1].region) {
      std::swap(_recent[0], _recent[1]);
      return _recent[0].bucket;
    }
    return MoveTo(region, create);
  }
  Bucket* MoveTo(uint64_t region, bool create);
  Bucket* NewBucket(uint64_t region);
  Bucket* MakeRoom(uint64_t region, Bucket* bucket);

  RegionDirectory _directory;
  BucketPool _pool;
  // Most calls in a row touch one or two regions (objects of two sizes come
  // from two stretches of heap in turn), most recent first. A bucket stays
  // even when it empties, so that an object made and dropped over and over
  // costs no bucket each time; it goes when the calls move on.
  struct Recent {
    uint64_t region = ~uint64_t{0};  // no region: addresses have fewer bits
    Bucket* bucket = nullptr;
  };
  Recent _recent[2];
  size_t _count = 0;
};

}  // namespace wexo::tracking
