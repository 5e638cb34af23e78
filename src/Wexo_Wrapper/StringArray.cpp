// The items are Strings in blocks of the task heap, like their texts: a split
// of a long number list makes one per number, and the tracker records such
// blocks without a lock.
#include "Wexo_Wrapper/StringArray.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "Wexo_Wrapper/Tracking.h"

namespace {

String* NewItem(String&& text) {
  void* block = CoTaskMemAlloc(sizeof(String));
  if (block == nullptr) throw std::bad_alloc();
  auto* item = new (block) String(std::move(text));
  VISTREL_TRACK(item);
  return item;
}

void DeleteItems(std::vector<String*>& items) {
  for (String* item : items) {
    VISTREL_UNTRACK(item);
    item->~String();
    CoTaskMemFree(item);
  }
  items.clear();
}

}  // namespace

StringArray::~StringArray() { DeleteItems(_items); }

StringArray& StringArray::operator=(StringArray&& other) noexcept {
  if (this == &other) return *this;
  DeleteItems(_items);
  _items = std::move(other._items);
  other._items.clear();
  return *this;
}

String* StringArray::operator[](size_t index) const {
  if (index >= _items.size()) throw std::range_error("StringArray[]: Index out of range.");
  return _items[index];
}

size_t StringArray::Capacity() const { return _items.capacity(); }

void StringArray::Add(String&& text) {
  // Room first, so push_back cannot throw after the String exists; doubling
  // keeps a split of n pieces linear.
  if (_items.size() == _items.capacity()) _items.reserve(_items.empty() ? 4 : _items.size() * 2);
  _items.push_back(NewItem(std::move(text)));
}
