// The compact property store. A node has a handful of properties, set once
// when it registers them and looked up by the catalogue's own texts, so a
// lookup compares addresses first and texts only when none matches.
#include "X3D/PropertyStore.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "X3D/PropertyCatalog.h"
#include "wexo/core.h"

namespace {

void* Allocate(size_t bytes) {
  void* block = CoTaskMemAlloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// The catalogue's text equal to name, or null.
const wchar_t* CatalogueText(const wchar_t* name) {
  for (const PropertyCatalog::Entry& entry : PropertyCatalog::Entries) {
    if (entry.name == name) return entry.name;
  }
  for (const PropertyCatalog::Entry& entry : PropertyCatalog::Entries) {
    if (std::wcscmp(entry.name, name) == 0) return entry.name;
  }
  return nullptr;
}

}  // namespace

PropertyStore::~PropertyStore() {
  for (uint32_t i = 0; i < _count; ++i) {
    PropertyEntry* entry = _sorted[i];
    if (entry->first.IsOwned()) CoTaskMemFree(const_cast<wchar_t*>(entry->first.c_str()));
    entry->~PropertyEntry();
    CoTaskMemFree(entry);
  }
  CoTaskMemFree(_sorted);
}

uint32_t PropertyStore::IndexOf(const wchar_t* name) const {
  if (name == nullptr) return _count;
  for (uint32_t i = 0; i < _count; ++i) {
    if (_sorted[i]->first.c_str() == name) return i;
  }
  uint32_t low = 0, high = _count;
  while (low < high) {
    const uint32_t middle = (low + high) / 2;
    const int order = std::wcscmp(_sorted[middle]->first.c_str(), name);
    if (order == 0) return middle;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return _count;
}

PropertyValue& PropertyStore::operator[](const wchar_t* name) {
  const uint32_t found = IndexOf(name);
  if (found != _count) return _sorted[found]->second;
  uint32_t at = 0;
  while (at < _count && std::wcscmp(_sorted[at]->first.c_str(), name) < 0) ++at;
  return Insert(name, at)->second;
}

PropertyEntry* PropertyStore::Insert(const wchar_t* name, uint32_t at) {
  if (_count == _capacity) Grow();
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
  std::memmove(_sorted + at + 1, _sorted + at, sizeof(PropertyEntry*) * (_count - at));
  _sorted[at] = entry;
  ++_count;
  return entry;
}

void PropertyStore::Grow() {
  // Most nodes register two to six properties: four first, then half as many again.
  const uint32_t capacity = _capacity == 0 ? 4 : _capacity + _capacity / 2;
  auto** sorted = static_cast<PropertyEntry**>(Allocate(sizeof(PropertyEntry*) * capacity));
  if (_count > 0) std::memcpy(sorted, _sorted, sizeof(PropertyEntry*) * _count);
  CoTaskMemFree(_sorted);
  _sorted = sorted;
  _capacity = capacity;
}
