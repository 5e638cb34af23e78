// The compact property store. A node has a handful of properties, set once
// when it registers them and looked up by the catalogue's own texts, so a
// lookup compares addresses first and texts only when none matches.
#include "X3D/PropertyStore.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <stdexcept>

#include "X3D/PropertyCatalog.h"
#include "wexo/core.h"

namespace {

void* Allocate(size_t bytes) {
  void* block = CoTaskMemAlloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// wcscmp's order, inline: names are a dozen characters and most pairs
// differ within the first few.
int CompareNames(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (*a == L'\0') return 0;
  }
}

// The catalogue's text equal to name, or null.
const wchar_t* CatalogueText(const wchar_t* name) {
  for (const PropertyCatalog::Entry& entry : PropertyCatalog::Entries) {
    if (entry.name == name) return entry.name;
  }
  for (const PropertyCatalog::Entry& entry : PropertyCatalog::Entries) {
    if (CompareNames(entry.name, name) == 0) return entry.name;
  }
  return nullptr;
}

// The first of count sorted entries whose name is not less than name.
uint32_t LowerBound(PropertyEntry* const* sorted, uint32_t count, const wchar_t* name) {
  uint32_t low = 0, high = count;
  while (low < high) {
    const uint32_t middle = (low + high) / 2;
    if (CompareNames(sorted[middle]->first.c_str(), name) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// The room of a block that holds count entries: 2, 4, 6, 8, then half as
// much again each step, even, so that a block fills the heap's 16-byte steps.
uint32_t CapacityFor(uint32_t count) {
  uint32_t capacity = 2;
  while (capacity < count) capacity = capacity < 8 ? capacity + 2 : (capacity + capacity / 2 + 1) & ~1u;
  return capacity;
}

constexpr uint32_t kMostEntries = 0xFFFF;

}  // namespace

void PropertyStore::clear() {
  PropertyEntry** sorted = First();
  for (uint32_t i = 0; i < size(); ++i) {
    PropertyEntry* entry = sorted[i];
    if (entry->first.IsOwned()) CoTaskMemFree(const_cast<wchar_t*>(entry->first.c_str()));
    entry->~PropertyEntry();
    CoTaskMemFree(entry);
  }
  CoTaskMemFree(First());
  _word = 0;
}

uint32_t PropertyStore::IndexOf(const wchar_t* name) const {
  const uint32_t count = static_cast<uint32_t>(size());
  if (name == nullptr) return count;
  PropertyEntry* const* sorted = First();
  for (uint32_t i = 0; i < count; ++i) {
    if (sorted[i]->first.c_str() == name) return i;
  }
  const uint32_t at = LowerBound(sorted, count, name);
  return at < count && CompareNames(sorted[at]->first.c_str(), name) == 0 ? at : count;
}

PropertyValue& PropertyStore::operator[](const wchar_t* name) {
  const uint32_t count = static_cast<uint32_t>(size());
  PropertyEntry* const* sorted = First();
  for (uint32_t i = 0; i < count; ++i) {
    if (sorted[i]->first.c_str() == name) return sorted[i]->second;
  }
  const uint32_t at = LowerBound(sorted, count, name);
  if (at < count && CompareNames(sorted[at]->first.c_str(), name) == 0) return sorted[at]->second;
  return Insert(name, at)->second;
}

void PropertyStore::erase(const wchar_t* name) {
  const uint32_t count = static_cast<uint32_t>(size());
  const uint32_t at = IndexOf(name);
  if (at == count) return;
  if (count == 1) {
    clear();
    return;
  }
  PropertyEntry** sorted = First();
  PropertyEntry* entry = sorted[at];
  if (entry->first.IsOwned()) CoTaskMemFree(const_cast<wchar_t*>(entry->first.c_str()));
  entry->~PropertyEntry();
  CoTaskMemFree(entry);
  // The block stays as large as it was: it has room for every count below.
  std::memmove(sorted + at, sorted + at + 1, sizeof(PropertyEntry*) * (count - at - 1));
  _word -= uint64_t{1} << kCountShift;
}

PropertyEntry* PropertyStore::Insert(const wchar_t* name, uint32_t at) {
  const uint32_t count = static_cast<uint32_t>(size());
  if (count == kMostEntries) throw std::length_error("PropertyStore: too many properties.");
  if (count == 0 || count == CapacityFor(count)) Grow();
  PropertyKey key;
  if (const wchar_t* catalogued = CatalogueText(name)) {
    key._bits = reinterpret_cast<uintptr_t>(catalogued);
  } else {
    const size_t bytes = (std::wcslen(name) + 1) * sizeof(wchar_t);
    void* copy = Allocate(bytes);
    std::memcpy(copy, name, bytes);
    key._bits = reinterpret_cast<uintptr_t>(copy) | PropertyKey::kOwnedBit;
  }
  void* block;
  try {
    block = Allocate(sizeof(PropertyEntry));
  } catch (...) {
    if (key.IsOwned()) CoTaskMemFree(const_cast<wchar_t*>(key.c_str()));
    throw;
  }
  auto* entry = new (block) PropertyEntry{key, PropertyValue{}};
  PropertyEntry** sorted = First();
  std::memmove(sorted + at + 1, sorted + at, sizeof(PropertyEntry*) * (count - at));
  sorted[at] = entry;
  _word += uint64_t{1} << kCountShift;
  return entry;
}

void PropertyStore::Grow() {
  // Most nodes register two to six properties: blocks of 16 to 48 bytes.
  const uint32_t count = static_cast<uint32_t>(size());
  const uint32_t capacity = count == 0 ? CapacityFor(1) : CapacityFor(count + 1);
  auto** sorted = static_cast<PropertyEntry**>(Allocate(sizeof(PropertyEntry*) * capacity));
  const auto address = reinterpret_cast<uint64_t>(sorted);
  if ((address & ~kAddressMask) != 0) {  // no user-space address reaches so high
    CoTaskMemFree(sorted);
    throw std::bad_alloc();
  }
  if (count > 0) std::memcpy(sorted, First(), sizeof(PropertyEntry*) * count);
  CoTaskMemFree(First());
  _word = address | (uint64_t{count} << kCountShift);
}
