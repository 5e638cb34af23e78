// The allocation tracker: every registration is keyed by its pointer and
// remembers where it was made, so the leak report at exit can name the source
// line of each object or global block still alive. Misuse (a pointer freed
// twice, or never registered) is reported as a warning and otherwise ignored.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Utf8.h"
#include "wexo/core.h"

namespace {

enum class Kind { Object, GlobalBlock };

struct Registration {
  Kind kind;
  const std::string* file;  // interned: a program registers millions of objects from a few dozen files
  int line;
  uint64_t order;  // the report lists leaks in the order they were made
};

struct TrackerState {
  std::mutex mutex;
  std::unordered_map<const void*, Registration> live;
  std::unordered_set<std::string> fileNames;
  std::unordered_map<const char*, const std::string*> fileNameByAddress;  // callers pass __FILE__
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

// The interned copy of a file name; the caller holds the state's mutex. The
// address cache is checked against the text, so a reused buffer is never misnamed.
const std::string* InternFileName(TrackerState& state, const char* file) {
  const char* key = file != nullptr ? file : "(unknown)";
  auto cached = state.fileNameByAddress.find(key);
  if (cached != state.fileNameByAddress.end() && std::strcmp(cached->second->c_str(), key) == 0) {
    return cached->second;
  }
  const std::string* name = &*state.fileNames.insert(key).first;
  state.fileNameByAddress[key] = name;
  return name;
}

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
    auto found = state.live.find(p);
    twice = found != state.live.end();
    const std::string* source = InternFileName(state, file);
    // A second registration replaces the first: the newer site is the one to blame.
    state.live[p] = Registration{kind, source, line, state.nextOrder++};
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
    auto found = state.live.find(p);
    known = found != state.live.end() && found->second.kind == kind;
    if (known) state.live.erase(found);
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
    leaks.assign(state.live.begin(), state.live.end());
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
  return state.live.size();
}

WEXO_API BOOL CMemoryTracker_IsLive(const void* p) {
  TrackerState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.live.count(p) != 0 ? TRUE : FALSE;
}

WEXO_API void CMemoryTracker_SetObserver(WexoTrackerObserver observer, void* context) {
  TrackerState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.observer = observer;
  state.observerContext = observer != nullptr ? context : nullptr;
}

}  // extern "C"
