// An ordered sequence of owned Strings, as String::Split answers it.
#pragma once

#include <cstddef>
#include <vector>

#include "Wexo_Wrapper/String.h"

class StringArray {
public:
  StringArray() = default;
  StringArray(const StringArray&) = delete;
  StringArray& operator=(const StringArray&) = delete;
  StringArray(StringArray&&) noexcept = default;
  // Deletes the items held so far, then takes the other's.
  StringArray& operator=(StringArray&& other) noexcept;
  ~StringArray();

  size_t Count() const { return _items.size(); }
  String* operator[](size_t index) const;  // throws std::range_error past the end
  void Add(String&& text);
  // Room for items before the list grows again: at least Count(), doubling as it fills.
  size_t Capacity() const;

private:
  std::vector<String*> _items;
};
