// The checks and error reports every facade class shares: the exact exception
// texts for a missing implementation handle or argument, the destructor log
// lines, and the guard that turns a wide C string thrown by wexo into a log line.
#pragma once

#include <utility>

namespace Facade {

// "<cls>::<op>() Member '<member>' must not be NULL!" as std::domain_error.
[[noreturn]] void ThrowMemberNull(const char* cls, const char* op, const char* member);
// "<cls>::<op>() Argument '<argument>' must not be NULL!" as std::invalid_argument.
[[noreturn]] void ThrowArgumentNull(const char* cls, const char* op, const char* argument);
// A domain error with a ready text.
[[noreturn]] void ThrowDomain(const char* text);
// A constructor's "<cls>::<cls>: Parameter '<p>' must not be NULL!" as std::invalid_argument.
[[noreturn]] void ThrowParameterNull(const char* cls, const char* parameter);
// A constructor's "<cls>::<cls>: Member '<m>' must not be NULL!" as std::domain_error.
[[noreturn]] void ThrowConstructedMemberNull(const char* cls, const char* member);

// "<cls>::<op>() Member '<member>' must not be NULL!" written as a console error
// (the frame's accelerator and icon operations report, they do not throw).
void LogMemberNull(const char* cls, const char* op, const char* member);
// Destructor lines: "<cls>::<dtor>() Member '<member>' must not be NULL.\n" and
// "<cls>::<dtor>() Destruction failed.\n"; `ending` replaces ".\n" (Icon uses "!").
void LogDestructMemberNull(const char* cls, const char* dtor, const char* member, const char* ending = ".\n");
void LogDestructionFailed(const char* cls, const char* dtor, const char* ending = ".\n");

void LogLibraryText(const wchar_t* text);

// Runs a wexo construct call; a wide C string it throws is logged as an error
// and the result is the value-initialised R (null for handles).
template <typename F>
auto CatchLibrary(F&& call) -> decltype(call()) {
  try {
    return std::forward<F>(call)();
  } catch (const wchar_t* text) {
    LogLibraryText(text);
  }
  return decltype(call()){};
}
template <typename P>
void RequireMember(P p, const char* cls, const char* op, const char* member) {
  if (p == nullptr) ThrowMemberNull(cls, op, member);
}
template <typename P>
void RequireArgument(P p, const char* cls, const char* op, const char* argument) {
  if (p == nullptr) ThrowArgumentNull(cls, op, argument);
}

}  // namespace Facade
