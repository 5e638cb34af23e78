// The shared names: one table for the process, guarded by a mutex, with a
// cache per thread in front of it for the loader's UTF-8 names, so that a
// name met before costs a hash and no lock. Entries are never removed, so a
// pointer handed out stays valid until the process ends, whichever document
// or thread made it; they are deliberately not tracked objects.
#include "XML/XmlName.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "wexo/core.h"

namespace Xml {

namespace {

// Beyond this many distinct names, further ones are copied per node.
constexpr size_t kMostSharedNames = 1u << 16;
// Names longer than this are rare and copied per node.
constexpr size_t kLongestSharedName = 256;

struct SharedNames {
  std::mutex mutex;
  std::unordered_map<std::wstring, const String*> byText;
};

SharedNames& Shared() {
  static auto* names = new SharedNames;  // never destroyed: names outlive every node
  return *names;
}

const wchar_t* TextOf(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

// The shared String equal to text, or null when the table is full.
const String* Share(const String& text) {
  SharedNames& names = Shared();
  std::wstring key(TextOf(text), text.GetLength());
  std::lock_guard<std::mutex> hold(names.mutex);
  auto found = names.byText.find(key);
  if (found != names.byText.end()) return found->second;
  if (names.byText.size() >= kMostSharedNames) return nullptr;
  const String* shared = new String(text);
  names.byText.emplace(std::move(key), shared);
  return shared;
}

// The loader's names by their bytes, for this thread: an open table with a
// quick hash, since every element and attribute the loader makes looks here.
class Utf8NameCache {
public:
  const String* Find(const std::string& bytes, uint64_t hash) const {
    if (_slots.empty()) return nullptr;
    for (size_t at = hash & _mask;; at = (at + 1) & _mask) {
      const Slot& slot = _slots[at];
      if (slot.shared == nullptr) return nullptr;
      if (slot.hash == hash && slot.bytes == bytes) return slot.shared;
    }
  }

  void Add(const std::string& bytes, uint64_t hash, const String* shared) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    for (size_t at = hash & _mask;; at = (at + 1) & _mask) {
      Slot& slot = _slots[at];
      if (slot.shared != nullptr) continue;
      slot = {hash, shared, bytes};
      ++_count;
      return;
    }
  }

  size_t Count() const { return _count; }

  static uint64_t Hash(const std::string& bytes) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ bytes.size();
    const char* at = bytes.data();
    size_t left = bytes.size();
    for (; left >= 8; at += 8, left -= 8) {
      uint64_t word;
      std::memcpy(&word, at, 8);
      hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, at, left);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 29);
  }

private:
  struct Slot {
    uint64_t hash = 0;
    const String* shared = nullptr;  // null: the slot is free
    std::string bytes;
  };

  void Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? 256 : old.size() * 2, Slot{});
    _mask = _slots.size() - 1;
    _count = 0;
    for (Slot& slot : old) {
      if (slot.shared != nullptr) Add(slot.bytes, slot.hash, slot.shared);
    }
  }

  std::vector<Slot> _slots;
  size_t _mask = 0;
  size_t _count = 0;
};

thread_local Utf8NameCache cachedUtf8Names;

}  // namespace

XmlName::XmlName() : _bits(reinterpret_cast<uintptr_t>(String::Empty())) {}

XmlName::XmlName(const String& name) : _bits(0) {
  const String* shared = name.GetLength() <= kLongestSharedName ? Share(name) : nullptr;
  Take(shared, shared != nullptr ? String() : String(name));
}

XmlName::XmlName(const std::string& utf8) : _bits(0) {
  const uint64_t hash = Utf8NameCache::Hash(utf8);
  if (const String* cached = cachedUtf8Names.Find(utf8, hash)) {
    _bits = reinterpret_cast<uintptr_t>(cached);
    return;
  }
  String decoded;
  decoded.AssignUtf8(utf8.data(), utf8.size());
  const String* shared = utf8.size() <= kLongestSharedName ? Share(decoded) : nullptr;
  if (shared != nullptr && cachedUtf8Names.Count() < kMostSharedNames) cachedUtf8Names.Add(utf8, hash, shared);
  Take(shared, std::move(decoded));
}

XmlName::XmlName(const char* bytes) : _bits(0) {
  String widened;
  widened = bytes;
  Take(widened.GetLength() <= kLongestSharedName ? Share(widened) : nullptr, std::move(widened));
}

void XmlName::Take(const String* shared, String&& text) {
  if (shared != nullptr) {
    _bits = reinterpret_cast<uintptr_t>(shared);
    return;
  }
  // The copy is part of the name, as a text's buffer is part of its String:
  // a block of the task heap, not an object of its own for the tracker.
  void* block = CoTaskMemAlloc(sizeof(String));
  if (block == nullptr) throw std::bad_alloc();
  auto* own = new (block) String(std::move(text));
  _bits = reinterpret_cast<uintptr_t>(own) | kOwnedBit;
}

XmlName::~XmlName() {
  if (!IsOwned()) return;
  auto* own = reinterpret_cast<String*>(_bits & ~kOwnedBit);
  own->~String();
  CoTaskMemFree(own);
}

}  // namespace Xml
