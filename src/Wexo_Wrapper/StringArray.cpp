#include "Wexo_Wrapper/StringArray.h"

#include <stdexcept>
#include <utility>

#include "Wexo_Wrapper/Tracking.h"

StringArray::~StringArray() {
  for (String* item : _items) VISTREL_DELETE(item);
}

StringArray& StringArray::operator=(StringArray&& other) noexcept {
  if (this == &other) return *this;
  for (String* item : _items) VISTREL_DELETE(item);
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
  _items.push_back(VISTREL_NEW(String, std::move(text)));
}
