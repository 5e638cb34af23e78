// The properties of one scene node: names with their values, read like a
// sorted map (find, size, iteration in name order) but kept compactly. A name
// from the property catalogue is kept as the catalogue's own text; any other
// name is copied once. Each value lives in a block of its own that never
// moves, so a PropertyValue keeps its address while the entry exists; only
// the small array that orders the entries grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "X3D/PropertyValue.h"

// A property's name: a catalogue text, or a copy the store owns.
class PropertyKey {
public:
  const wchar_t* c_str() const { return reinterpret_cast<const wchar_t*>(_bits & ~kOwnedBit); }
  operator std::wstring() const { return c_str(); }  // NOLINT: reads like the wide key it replaces

private:
  friend class PropertyStore;
  static constexpr uintptr_t kOwnedBit = 1;  // texts are aligned to wchar_t, so the bit is free
  bool IsOwned() const { return (_bits & kOwnedBit) != 0; }

  uintptr_t _bits = 0;
};

struct PropertyEntry {
  PropertyKey first;
  PropertyValue second;
};

class PropertyStore {
public:
  // Walks the entries in name order.
  template <typename Entry>
  class Iterator {
  public:
    explicit Iterator(PropertyEntry* const* at) : _at(at) {}
    Entry& operator*() const { return **_at; }
    Entry* operator->() const { return *_at; }
    Iterator& operator++() {
      ++_at;
      return *this;
    }
    bool operator==(const Iterator& other) const { return _at == other._at; }
    bool operator!=(const Iterator& other) const { return _at != other._at; }

  private:
    PropertyEntry* const* _at;
  };
  using iterator = Iterator<PropertyEntry>;
  using const_iterator = Iterator<const PropertyEntry>;

  PropertyStore() = default;
  PropertyStore(const PropertyStore&) = delete;
  PropertyStore& operator=(const PropertyStore&) = delete;
  // Frees the entries and the copied names; Text payloads are the node's to release.
  ~PropertyStore() { clear(); }
  // Frees every entry, as the destructor does, and leaves the store empty.
  void clear();
  // Frees the entry named name, if any; every other entry keeps its address.
  void erase(const wchar_t* name);

  size_t size() const { return static_cast<size_t>(_word >> kCountShift); }
  bool empty() const { return size() == 0; }
  iterator begin() { return iterator(First()); }
  iterator end() { return iterator(First() + size()); }
  const_iterator begin() const { return const_iterator(First()); }
  const_iterator end() const { return const_iterator(First() + size()); }

  // The entry whose name equals name exactly, or end().
  iterator find(const wchar_t* name) { return iterator(First() + IndexOf(name)); }
  const_iterator find(const wchar_t* name) const { return const_iterator(First() + IndexOf(name)); }
  // The value stored under name, inserted as a zeroed Vector when absent.
  // Throws std::length_error past 65,535 names.
  PropertyValue& operator[](const wchar_t* name);

private:
  // One word: the address of the block of the entries' addresses in name
  // order, and above it their count, from which the block's room follows
  // (CapacityFor): a node's properties cost one pointer in its record and a
  // block without a header. User-space addresses leave the top bits free.
  static constexpr unsigned kCountShift = 48;
  static constexpr uint64_t kAddressMask = (uint64_t{1} << kCountShift) - 1;
  PropertyEntry** First() const { return reinterpret_cast<PropertyEntry**>(_word & kAddressMask); }
  // The index of the entry named name, or size() when there is none.
  uint32_t IndexOf(const wchar_t* name) const;
  PropertyEntry* Insert(const wchar_t* name, uint32_t at);
  void Grow();

  uint64_t _word = 0;
};
