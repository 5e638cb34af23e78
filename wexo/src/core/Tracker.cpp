// The allocation tracker: every registration is keyed by its pointer and
// remembers where it was made, so the leak report at exit can name the source
// line of each object or global block still alive. Misuse (a pointer freed
// twice, or never registered) is reported as a warning and otherwise ignored.
//
// A page load registers millions of objects, so the registrations live in one
// open-addressing table of fixed-size slots: no heap allocation per
// registration, and a slot position that follows the address, so that the
// heap's mostly ascending addresses touch neighbouring slots.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Utf8.h"
#include "wexo/core.h"

namespace {

enum class Kind { Object, GlobalBlock };

struct Registration {
  Kind kind;
  const std::string* file;
  int line;
  uint64_t order;  // the report lists leaks in the order they were made
};

// One live registration. The kind rides in the top bit of the order, which a
// process never reaches by counting.
struct Slot {
  const void* key;  // null: the slot is free
  uint32_t fileIndex;
  int32_t line;
  uint64_t orderAndKind;
};
static_assert(sizeof(Slot) == 24, "slots stay small: there are millions of them");

constexpr uint64_t kGlobalBlockBit = uint64_t{1} << 63;

// Linear probing over a power-of-two table, kept at most 70% full; removal
// shifts the following entries back, so there are no tombstones.
class RegistrationTable {
public:
  size_t Size() const { return _count; }

  // The slot holding key, or the free slot where it belongs (key null then).
  Slot& Locate(const void* key) {
    if (_slots == nullptr) Grow();
    size_t index = Home(key);
    for (;;) {
      Slot& slot = _slots[index];
      if (slot.key == key || slot.key == nullptr) return slot;
      index = (index + 1) & _mask;
    }
  }

  const Slot* Find(const void* key) const {
    if (_slots == nullptr) return nullptr;
    size_t index = Home(key);
    for (;;) {
      const Slot& slot = _slots[index];
      if (slot.key == key) return &slot;
      if (slot.key == nullptr) return nullptr;
      index = (index + 1) & _mask;
    }
  }

  // Fills a free slot found by Locate; the slot may move when the table grows.
  void Insert(Slot& freeSlot, const Slot& entry) {
    freeSlot = entry;
    ++_count;
    if (_count * 10 > (_mask + 1) * 7) Grow();
  }

  void Erase(const Slot& found) {
    size_t hole = static_cast<size_t>(&found - _slots.get());
    size_t next = hole;
    for (;;) {
      next = (next + 1) & _mask;
      const Slot& candidate = _slots[next];
      if (candidate.key == nullptr) break;
      // The candidate may fill the hole only when its home does not lie
      // cyclically in (hole, next].
      size_t home = Home(candidate.key);
      bool homeInRange = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (homeInRange) continue;
      _slots[hole] = candidate;
      hole = next;
    }
    _slots[hole].key = nullptr;
    --_count;
  }

  template <typename Visit>
  void ForEach(Visit visit) const {
    if (_slots == nullptr) return;
    for (size_t i = 0; i <= _mask; ++i) {
      if (_slots[i].key != nullptr) visit(_slots[i]);
    }
  }

private:
  // Blocks are at least 16-byte aligned. Within one window of the table's
  // span the slot follows the address; each window starts at its own offset,
  // so that distant blocks do not pile onto the same stretch.
  size_t Home(const void* key) const {
    uint64_t unit = reinterpret_cast<uintptr_t>(key) >> 4;
    uint64_t window = unit >> _shift;
    return static_cast<size_t>(unit + window * 0x9E3779B97F4A7C15ull) & _mask;
  }

  // calloc hands large tables out as untouched zero pages, so growing costs
  // no clearing pass and unused capacity no memory.
  void Grow() {
    size_t capacity = _slots == nullptr ? kInitialCapacity : (_mask + 1) * 2;
    void* fresh = std::calloc(capacity, sizeof(Slot));
    if (fresh == nullptr) throw std::bad_alloc();
    SlotArray old = std::move(_slots);
    size_t oldCapacity = old == nullptr ? 0 : _mask + 1;
    _slots.reset(static_cast<Slot*>(fresh));
    _mask = capacity - 1;
    _shift = 0;
    while ((size_t{1} << _shift) < capacity) ++_shift;
    for (size_t i = 0; i < oldCapacity; ++i) {
      if (old[i].key == nullptr) continue;
      size_t index = Home(old[i].key);
      while (_slots[index].key != nullptr) index = (index + 1) & _mask;
      _slots[index] = old[i];
    }
  }

  struct FreeSlots {
    void operator()(Slot* slots) const { std::free(slots); }
  };
  using SlotArray = std::unique_ptr<Slot[], FreeSlots>;

  static constexpr size_t kInitialCapacity = 1 << 14;
  SlotArray _slots;
  size_t _mask = 0;
  unsigned _shift = 0;
  size_t _count = 0;
};

struct TrackerState {
  std::mutex mutex;
  RegistrationTable live;
  std::deque<std::string> fileNames;  // interned: a program registers millions of objects from a few dozen files
  std::unordered_map<std::string, uint32_t> fileIndexByName;
  std::unordered_map<const char*, uint32_t> fileIndexByAddress;  // callers pass __FILE__
  const char* lastFileAddress = nullptr;  // most registrations in a row come from one file
  uint32_t lastFileIndex = 0;
  uint64_t nextOrder = 0;
  WexoTrackerObserver observer = nullptr;
  void* observerContext = nullptr;
};

// Never destroyed: static objects may unregister while the process ends.
TrackerState& State() {
  static TrackerState* state = new TrackerState;
  return *state;
}

std::string SourceName(const char* file) { return file != nullptr ? file : "(unknown)"; }

// The index of the interned copy of a file name; the caller holds the state's
// mutex. The address caches are checked against the text, so a reused buffer
// is never misnamed.
uint32_t InternFileName(TrackerState& state, const char* file) {
  const char* key = file != nullptr ? file : "(unknown)";
  if (key == state.lastFileAddress && std::strcmp(state.fileNames[state.lastFileIndex].c_str(), key) == 0) {
    return state.lastFileIndex;
  }
  uint32_t index;
  auto cached = state.fileIndexByAddress.find(key);
  if (cached != state.fileIndexByAddress.end() && std::strcmp(state.fileNames[cached->second].c_str(), key) == 0) {
    index = cached->second;
  } else {
    auto [entry, inserted] = state.fileIndexByName.emplace(key, static_cast<uint32_t>(state.fileNames.size()));
    if (inserted) state.fileNames.push_back(entry->first);
    index = entry->second;
    state.fileIndexByAddress[key] = index;
  }
  state.lastFileAddress = key;
  state.lastFileIndex = index;
  return index;
}

Kind KindOf(const Slot& slot) { return (slot.orderAndKind & kGlobalBlockBit) != 0 ? Kind::GlobalBlock : Kind::Object; }

std::wstring Widen(const std::string& utf8) { return wexo::DecodeUtf8(utf8.data(), utf8.size()); }

std::wstring PointerText(const void* p) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  return Widen(buffer);
}

std::wstring Location(const std::string& file, int line) { return Widen(file) + L"(" + std::to_wstring(line) + L")"; }

const wchar_t* KindName(Kind kind) { return kind == Kind::Object ? L"object" : L"global block"; }

void Notify(WexoTrackerObserver observer, void* context, const void* p, BOOL registered, const char* file, int line) {
  if (observer != nullptr) observer(p, registered, file, line, context);
}

void Register(Kind kind, const wchar_t* operation, const void* p, const char* file, int line) {
  if (p == nullptr) {
    CConsole_WriteWarning((std::wstring(operation) + L"(): Null pointer registered at " +
                           Location(SourceName(file), line) + L".\n").c_str());
    return;
  }
  TrackerState& state = State();
  bool twice = false;
  WexoTrackerObserver observer;
  void* context;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    Slot entry{p, InternFileName(state, file), line, state.nextOrder++ | (kind == Kind::GlobalBlock ? kGlobalBlockBit : 0)};
    Slot& slot = state.live.Locate(p);
    twice = slot.key != nullptr;
    // A second registration replaces the first: the newer site is the one to blame.
    if (twice) {
      slot = entry;
    } else {
      state.live.Insert(slot, entry);
    }
    observer = state.observer;
    context = state.observerContext;
  }
  if (twice) {
    CConsole_WriteWarning((std::wstring(operation) + L"(): Pointer " + PointerText(p) + L" is already registered (" +
                           Location(SourceName(file), line) + L").\n").c_str());
  }
  Notify(observer, context, p, TRUE, file, line);
}

void Unregister(Kind kind, const wchar_t* operation, const void* p, const char* file, int line) {
  if (p == nullptr) return;  // like delete, forgetting nothing is harmless
  TrackerState& state = State();
  bool known = false;
  WexoTrackerObserver observer;
  void* context;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    const Slot* found = state.live.Find(p);
    known = found != nullptr && KindOf(*found) == kind;
    if (known) state.live.Erase(*found);
    observer = state.observer;
    context = state.observerContext;
  }
  if (!known) {
    CConsole_WriteWarning((std::wstring(operation) + L"(): Pointer " + PointerText(p) + L" was never registered (" +
                           Location(SourceName(file), line) + L").\n").c_str());
    return;
  }
  Notify(observer, context, p, FALSE, file, line);
}

}  // namespace

extern "C" {

WEXO_API void RegisterRecentAlloc(const void* p, const char* file, int line) {
  Register(Kind::Object, L"RegisterRecentAlloc", p, file, line);
}

WEXO_API void UnregisterRecentFree(const void* p, const char* file, int line) {
  Unregister(Kind::Object, L"UnregisterRecentFree", p, file, line);
}

WEXO_API void RegisterGlobalAlloc(const void* p, const char* file, int line) {
  Register(Kind::GlobalBlock, L"RegisterGlobalAlloc", p, file, line);
}

WEXO_API void UnregisterGlobalFree(const void* p, const char* file, int line) {
  Unregister(Kind::GlobalBlock, L"UnregisterGlobalFree", p, file, line);
}

WEXO_API void CheckForMemoryLeaks(void) {
  std::vector<std::pair<const void*, Registration>> leaks;
  {
    TrackerState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.live.ForEach([&](const Slot& slot) {
      leaks.emplace_back(slot.key, Registration{KindOf(slot), &state.fileNames[slot.fileIndex], slot.line,
                                                slot.orderAndKind & ~kGlobalBlockBit});
    });
  }
  if (leaks.empty()) {
    CConsole_WriteInformation(L"CheckForMemoryLeaks(): No memory leaks detected.\n");
    return;
  }
  std::sort(leaks.begin(), leaks.end(), [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
  for (const auto& [p, reg] : leaks) {
    CConsole_WriteError((L"CheckForMemoryLeaks(): Leaked " + std::wstring(KindName(reg.kind)) + L" " + PointerText(p) +
                         L" registered at " + Location(*reg.file, reg.line) + L".\n").c_str());
  }
  CConsole_WriteError((L"CheckForMemoryLeaks(): " + std::to_wstring(leaks.size()) + L" memory leak(s) detected.\n")
                          .c_str());
}

WEXO_API size_t CMemoryTracker_GetLiveCount(void) {
  TrackerState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.live.Size();
}

WEXO_API BOOL CMemoryTracker_IsLive(const void* p) {
  TrackerState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.live.Find(p) != nullptr ? TRUE : FALSE;
}

WEXO_API void CMemoryTracker_SetObserver(WexoTrackerObserver observer, void* context) {
  TrackerState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.observer = observer;
  state.observerContext = observer != nullptr ? context : nullptr;
}

}  // extern "C"
