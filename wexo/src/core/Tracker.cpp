// The allocation tracker: every registration is keyed by its pointer and
// remembers where it was made, so the leak report at exit can name the source
// line of each object or global block still alive. Misuse (a pointer freed
// twice, or never registered) is reported as a warning and otherwise ignored.
//
// A page load registers millions of objects, most of them blocks of the task
// heap: those are recorded beside their blocks (BlockRegistrations.h), with
// no lock, the site found in a cache of the thread's own. Any other address
// costs an uncontended lock, a look into a small cache for its site and an
// entry in the registration table (RegistrationTable.h), which takes its
// memory in large chunks. Both keep the same facts, so the report, the
// warnings and the observer see no difference.
#include <link.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/BlockRegistrations.h"
#include "core/RegistrationTable.h"
#include "core/Utf8.h"
#include "wexo/core.h"

namespace {

using wexo::tracking::RegistrationTable;

enum class Kind { Object, GlobalBlock };

unsigned KindBit(Kind kind) { return kind == Kind::GlobalBlock ? 1 : 0; }

const char kUnknownFile[] = "(unknown)";

// True when text lies wholly in a read-only segment of a loaded image, as a
// string literal such as __FILE__ does. Callers pass __FILE__, and such a
// text cannot change while its image stays loaded: only unloading the image
// and mapping other text at the very same address could, and the program's
// images stay loaded. So a site cached for such an address needs no look at
// the text. Buffers on the heap, the stack or in writable data can be
// refilled with another name, so those are compared whenever they come.
// (dl_iterate_phdr calls back only into the lambda, which takes no lock.)
bool IsLastingText(const char* text) {
  struct Search {
    const char* text;
    bool lasting;
  };
  Search search{text, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        Search& search = *static_cast<Search*>(data);
        const uintptr_t address = reinterpret_cast<uintptr_t>(search.text);
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          if (segment.p_type != PT_LOAD || address - start >= segment.p_memsz) continue;
          const size_t room = static_cast<size_t>(start + segment.p_memsz - address);
          search.lasting = (segment.p_flags & PF_W) == 0 && strnlen(search.text, room) < room;
          return 1;
        }
        return 0;
      },
      &search);
  return search.lasting;
}

// Where registrations are made: a program registers millions of objects from
// a few hundred sites, so a registration keeps just the site's index.
struct Site {
  uint32_t file;
  int line;
  Kind kind;
};

// Sites and the file names they name, each kept once. The caller holds the
// tracker's lock.
class SiteTable {
public:
  // lasting, when given, tells whether file is a text that cannot change.
  uint32_t Intern(const char* file, int line, Kind kind, bool* lasting = nullptr) {
    const char* key = file != nullptr ? file : kUnknownFile;
    const uint64_t lineAndKind = LineAndKind(line, kind);
    CacheEntry& cached = _cache[CacheIndex(key, lineAndKind)];
    if (cached.file != key || cached.lineAndKind != lineAndKind ||
        !(cached.lasting || std::strcmp(key, FileName(_sites[cached.site].file).c_str()) == 0)) {
      InternUncached(key, line, kind, lineAndKind, cached);
    }
    if (lasting != nullptr) *lasting = cached.lasting && file != nullptr;
    return cached.site;
  }

  static uint64_t LineAndKind(int line, Kind kind) {
    return uint64_t{static_cast<uint32_t>(line)} << 1 | (kind == Kind::GlobalBlock ? 1 : 0);
  }

  const Site& operator[](uint32_t site) const { return _sites[site]; }
  const std::string& FileName(uint32_t file) const { return _fileNames[file]; }

private:
  // The file's address, the line and the kind, so that a hit needs no text.
  struct CacheEntry {
    const char* file = nullptr;
    uint64_t lineAndKind = 0;
    uint32_t site = 0;
    bool lasting = false;
  };
  struct FileAddress {
    uint32_t file;
    bool lasting;
  };
  static constexpr unsigned kCacheBits = 6;

  static size_t CacheIndex(const char* file, uint64_t lineAndKind) {
    return static_cast<size_t>(((reinterpret_cast<uintptr_t>(file) ^ lineAndKind) * 0x9E3779B97F4A7C15ull) >>
                               (64 - kCacheBits));
  }

  __attribute__((noinline)) uint32_t InternUncached(const char* file, int line, Kind kind, uint64_t lineAndKind,
                                                    CacheEntry& cached) {
    const FileAddress address = FileAt(file);
    auto [entry, inserted] =
        _siteByKey.emplace(uint64_t{address.file} << 33 | lineAndKind, static_cast<uint32_t>(_sites.size()));
    if (inserted) _sites.push_back({address.file, line, kind});
    cached = {file, lineAndKind, entry->second, address.lasting};
    return entry->second;
  }

  FileAddress FileAt(const char* file) {
    auto known = _fileByAddress.find(file);
    if (known == _fileByAddress.end()) {
      return _fileByAddress.emplace(file, FileAddress{InternFileName(file), IsLastingText(file)}).first->second;
    }
    FileAddress& address = known->second;
    if (!address.lasting && std::strcmp(FileName(address.file).c_str(), file) != 0) {
      address.file = InternFileName(file);
    }
    return address;
  }

  uint32_t InternFileName(const char* file) {
    auto [entry, inserted] = _fileIndexByName.emplace(file, static_cast<uint32_t>(_fileNames.size()));
    if (inserted) _fileNames.push_back(entry->first);
    return entry->second;
  }

  std::array<CacheEntry, size_t{1} << kCacheBits> _cache{};
  std::vector<Site> _sites;
  std::unordered_map<uint64_t, uint32_t> _siteByKey;  // file index, line and kind
  std::deque<std::string> _fileNames;
  std::unordered_map<std::string, uint32_t> _fileIndexByName;
  std::unordered_map<const char*, FileAddress> _fileByAddress;
};

// Held for a few dozen instructions at a time: a spin that yields costs one
// atomic exchange to take, where a mutex costs two atomic operations.
class SpinLock {
public:
  void lock() noexcept {
    while (_held.exchange(true, std::memory_order_acquire)) {
      while (_held.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() noexcept { _held.store(false, std::memory_order_release); }

private:
  std::atomic<bool> _held{false};
};

struct TrackerState {
  SpinLock lock;
  RegistrationTable live;
  SiteTable sites;
  // The report lists leaks in the order they were made: every registration
  // takes the next number. Blocks' registrations are counted by looking at
  // their words (only tests and tools ask), so releasing one costs no count.
  std::atomic<uint64_t> nextOrder{0};
  std::atomic<WexoTrackerObserver> observer{nullptr};
  void* observerContext = nullptr;  // under the lock
};

// Never destroyed: static objects may unregister while the process ends.
TrackerState& State() {
  static TrackerState* state = new TrackerState;
  return *state;
}

std::string SourceName(const char* file) { return file != nullptr ? file : kUnknownFile; }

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

// The warnings stay out of line, so that the calls that need none are short.
__attribute__((noinline, cold)) void WarnNullRegistration(const wchar_t* operation, const char* file, int line) {
  CConsole_WriteWarning((std::wstring(operation) + L"(): Null pointer registered at " +
                         Location(SourceName(file), line) + L".\n").c_str());
}

__attribute__((noinline, cold)) void WarnPointer(const wchar_t* operation, const void* p, const wchar_t* problem,
                                                 const char* file, int line) {
  CConsole_WriteWarning((std::wstring(operation) + L"(): Pointer " + PointerText(p) + problem +
                         Location(SourceName(file), line) + L").\n").c_str());
}

// The sites of lasting file names this thread registered at, so that most
// registrations of blocks find their site without the lock.
struct LocalSite {
  const char* file;
  uint64_t lineAndKind;
  uint32_t site;
};
constexpr unsigned kLocalSiteBits = 7;
[[gnu::tls_model("initial-exec")]] thread_local LocalSite localSites[size_t{1} << kLocalSiteBits];

uint32_t SiteOf(TrackerState& state, const char* file, int line, Kind kind) {
  const uint64_t lineAndKind = SiteTable::LineAndKind(line, kind);
  LocalSite& local = localSites[((reinterpret_cast<uintptr_t>(file) ^ lineAndKind) * 0x9E3779B97F4A7C15ull) >>
                                (64 - kLocalSiteBits)];
  if (file != nullptr && local.file == file && local.lineAndKind == lineAndKind) return local.site;
  bool lasting = false;
  uint32_t site;
  {
    std::lock_guard<SpinLock> hold(state.lock);
    site = state.sites.Intern(file, line, kind, &lasting);
  }
  if (lasting) local = {file, lineAndKind, site};
  return site;
}

// Observers are for tests and tools: with none, a call reads one word.
void NotifyObserver(TrackerState& state, const void* p, BOOL registered, const char* file, int line) {
  if (state.observer.load(std::memory_order_acquire) == nullptr) return;
  WexoTrackerObserver observer;
  void* context;
  {
    std::lock_guard<SpinLock> hold(state.lock);
    observer = state.observer.load(std::memory_order_relaxed);
    context = state.observerContext;
  }
  Notify(observer, context, p, registered, file, line);
}

bool WordKindIs(uint64_t word, Kind kind) {
  return wexo::tracking::BlockWordIsGlobalBlock(word) == (kind == Kind::GlobalBlock);
}

void Register(Kind kind, const wchar_t* operation, const void* p, const char* file, int line) {
  if (p == nullptr) {
    WarnNullRegistration(operation, file, line);
    return;
  }
  TrackerState& state = State();
  bool twice = false;
  uint64_t* word = wexo::tracking::BlockWordFor(p, true);
  const uint32_t site = word != nullptr ? SiteOf(state, file, line, kind) : 0;
  if (word != nullptr && site < wexo::tracking::kMostBlockSites) {
    const uint64_t order = state.nextOrder.fetch_add(1, std::memory_order_relaxed);
    // The word is this object's alone while it lives: no read-modify-write needed.
    // A second registration replaces the first: the newer site is the one to blame.
    twice = __atomic_load_n(word, __ATOMIC_RELAXED) != 0;
    __atomic_store_n(word, wexo::tracking::BlockWord(site, kind == Kind::GlobalBlock, order), __ATOMIC_RELAXED);
  } else {
    std::lock_guard<SpinLock> hold(state.lock);
    twice = state.live.Put(p, KindBit(kind), state.sites.Intern(file, line, kind),
                           state.nextOrder.fetch_add(1, std::memory_order_relaxed));
  }
  if (twice) WarnPointer(operation, p, L" is already registered (", file, line);
  NotifyObserver(state, p, TRUE, file, line);
}

// Releases a block's registration of that kind; false when it holds none.
bool ReleaseBlockWord(Kind kind, const void* p) {
  uint64_t* word = wexo::tracking::BlockWordFor(p, false);
  if (word == nullptr) return false;
  const uint64_t held = __atomic_load_n(word, __ATOMIC_RELAXED);
  if (held == 0 || !WordKindIs(held, kind)) return false;
  __atomic_store_n(word, uint64_t{0}, __ATOMIC_RELAXED);
  return true;
}

void Unregister(Kind kind, const wchar_t* operation, const void* p, const char* file, int line) {
  if (p == nullptr) return;  // like delete, forgetting nothing is harmless
  TrackerState& state = State();
  bool known = ReleaseBlockWord(kind, p);
  if (!known) {
    std::lock_guard<SpinLock> hold(state.lock);
    known = state.live.Remove(p, KindBit(kind));
  }
  if (!known) {
    WarnPointer(operation, p, L" was never registered (", file, line);
    return;
  }
  NotifyObserver(state, p, FALSE, file, line);
}

size_t LiveBlockRegistrations() {
  size_t live = 0;
  wexo::tracking::ForEachBlockRegistration([&live](const void*, uint64_t) { ++live; });
  return live;
}

struct Leak {
  const void* p;
  Kind kind;
  const std::string* file;
  int line;
  uint64_t order;
};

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
  std::vector<Leak> leaks;
  {
    TrackerState& state = State();
    std::lock_guard<SpinLock> hold(state.lock);
    leaks.reserve(state.live.Size());
    state.live.ForEach([&](const void* p, uint32_t siteIndex, uint64_t order) {
      const Site& site = state.sites[siteIndex];
      leaks.push_back({p, site.kind, &state.sites.FileName(site.file), site.line, order});
    });
    wexo::tracking::ForEachBlockRegistration([&](const void* p, uint64_t word) {
      const Site& site = state.sites[wexo::tracking::BlockWordSite(word)];
      leaks.push_back({p, site.kind, &state.sites.FileName(site.file), site.line, wexo::tracking::BlockWordOrder(word)});
    });
  }
  if (leaks.empty()) {
    CConsole_WriteInformation(L"CheckForMemoryLeaks(): No memory leaks detected.\n");
    return;
  }
  std::sort(leaks.begin(), leaks.end(), [](const Leak& a, const Leak& b) { return a.order < b.order; });
  for (const Leak& leak : leaks) {
    CConsole_WriteError((L"CheckForMemoryLeaks(): Leaked " + std::wstring(KindName(leak.kind)) + L" " +
                         PointerText(leak.p) + L" registered at " + Location(*leak.file, leak.line) + L".\n")
                            .c_str());
  }
  CConsole_WriteError((L"CheckForMemoryLeaks(): " + std::to_wstring(leaks.size()) + L" memory leak(s) detected.\n")
                          .c_str());
}

WEXO_API size_t CMemoryTracker_GetLiveCount(void) {
  TrackerState& state = State();
  size_t inTable;
  {
    std::lock_guard<SpinLock> hold(state.lock);
    inTable = state.live.Size();
  }
  return inTable + LiveBlockRegistrations();
}

WEXO_API BOOL CMemoryTracker_IsLive(const void* p) {
  if (p == nullptr) return FALSE;
  const uint64_t* word = wexo::tracking::BlockWordFor(p, false);
  if (word != nullptr && __atomic_load_n(word, __ATOMIC_RELAXED) != 0) return TRUE;
  TrackerState& state = State();
  std::lock_guard<SpinLock> hold(state.lock);
  return state.live.Contains(p) ? TRUE : FALSE;
}

WEXO_API void CMemoryTracker_SetObserver(WexoTrackerObserver observer, void* context) {
  TrackerState& state = State();
  std::lock_guard<SpinLock> hold(state.lock);
  state.observerContext = observer != nullptr ? context : nullptr;
  state.observer.store(observer, std::memory_order_release);
}

}  // extern "C"
