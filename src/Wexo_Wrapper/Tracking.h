// Every object the program creates with new is registered with wexo's
// allocation tracker right after creation and unregistered right before
// deletion, with the source file and line of the call.
#pragma once

#include <type_traits>
#include <utility>

#include "wexo/core.h"

namespace Tracking {

// Polymorphic objects are tracked by their most-derived address, so deleting
// through any base pointer unregisters the same address.
template <typename T>
const void* AddressOf(const T* p) {
  if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<const void*>(p);
  } else {
    return static_cast<const void*>(p);
  }
}

template <typename T, typename... Args>
T* New(const char* file, int line, Args&&... args) {
  T* p = new T(std::forward<Args>(args)...);
  RegisterRecentAlloc(AddressOf(p), file, line);
  return p;
}

template <typename T>
void Delete(T* p, const char* file, int line) {
  if (p == nullptr) return;
  UnregisterRecentFree(AddressOf(p), file, line);
  delete p;
}

}  // namespace Tracking

#define VISTREL_NEW(T, ...) ::Tracking::New<T>(__FILE__, __LINE__, ##__VA_ARGS__)
#define VISTREL_DELETE(p) ::Tracking::Delete((p), __FILE__, __LINE__)
#define VISTREL_TRACK(p) RegisterRecentAlloc(::Tracking::AddressOf(p), __FILE__, __LINE__)
#define VISTREL_UNTRACK(p) UnregisterRecentFree(::Tracking::AddressOf(p), __FILE__, __LINE__)
