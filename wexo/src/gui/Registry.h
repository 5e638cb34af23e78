// Live objects of one kind by address, so every entry point can refuse a handle
// wexo never issued or has already destroyed instead of touching freed memory.
#pragma once

#include <unordered_set>

namespace wexo::gui {

template <typename T>
class Registry {
public:
  static void Add(T* p) { Live().insert(p); }
  static void Remove(T* p) { Live().erase(p); }
  static T* Find(const void* handle) {
    if (handle == nullptr || Live().count(handle) == 0) return nullptr;
    return static_cast<T*>(const_cast<void*>(handle));
  }
  static size_t Count() { return Live().size(); }

private:
  static std::unordered_set<const void*>& Live() {
    static std::unordered_set<const void*> live;
    return live;
  }
};

}  // namespace wexo::gui
