// The name of an element or attribute. Pages repeat a few dozen names
// millions of times, so names are kept once per process, decoded once and
// never changed or freed: a node or attribute holds a pointer to the shared
// text. Past a bound on the shared names (a page of endless distinct names)
// a name is held as a copy of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Wexo_Wrapper/String.h"

namespace Xml {

class XmlName {
public:
  XmlName();  // the empty name
  // Code points, as given.
  explicit XmlName(const String& name);
  // UTF-8 bytes, decoded once per distinct name.
  explicit XmlName(const std::string& utf8);
  // Each byte one character.
  explicit XmlName(const char* bytes);
  XmlName(const XmlName&) = delete;
  XmlName& operator=(const XmlName&) = delete;
  ~XmlName();

  const String& Get() const { return *reinterpret_cast<const String*>(_bits & ~kOwnedBit); }
  // Whether the text is held by this name alone rather than shared.
  bool IsOwned() const { return (_bits & kOwnedBit) != 0; }

private:
  static constexpr uintptr_t kOwnedBit = 1;
  void Take(const String* shared, String&& text);

  uintptr_t _bits;
};

}  // namespace Xml
