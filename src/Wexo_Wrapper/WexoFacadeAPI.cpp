/*
 * Builds the texts for failed null checks and either throws them or writes them to wexo's error
 * console. The Throw functions do not return, which RequireMember and RequireArgument rely on.
 * Texts are composed as narrow strings, as the standard exceptions need, and widened for the
 * console.
 */
#include "Wexo_Wrapper/WexoFacadeAPI.h"

#include <stdexcept>
#include <string>

#include "wexo/core.h"

namespace Facade {

namespace {
std::string Compose(const char* cls, const char* op, const char* middle, const char* name, const char* ending) {
  std::string text = cls;
  text += "::";
  text += op;
  text += middle;
  text += name;
  text += ending;
  return text;
}

std::wstring Widen(const std::string& text) {
  std::wstring wide;
  // Reading bytes as unsigned char keeps 0xE9 at 0x00E9; a signed char would be sign-extended. One
  // byte gives one wide character, with no decoding.
  for (unsigned char c : text) wide += static_cast<wchar_t>(c);
  return wide;
}
}  // namespace

void ThrowMemberNull(const char* cls, const char* op, const char* member) {
  throw std::domain_error(Compose(cls, op, "() Member '", member, "' must not be NULL!"));
}

void ThrowArgumentNull(const char* cls, const char* op, const char* argument) {
  throw std::invalid_argument(Compose(cls, op, "() Argument '", argument, "' must not be NULL!"));
}

void ThrowDomain(const char* text) { throw std::domain_error(text); }

void ThrowParameterNull(const char* cls, const char* parameter) {
  // The class name goes in twice because a constructor is named after its class: "Icon" gives
  // "Icon::Icon: Parameter '".
  throw std::invalid_argument(Compose(cls, cls, ": Parameter '", parameter, "' must not be NULL!"));
}

void ThrowConstructedMemberNull(const char* cls, const char* member) {
  throw std::domain_error(Compose(cls, cls, ": Member '", member, "' must not be NULL!"));
}

void LogMemberNull(const char* cls, const char* op, const char* member) {
  CConsole_WriteError(Widen(Compose(cls, op, "() Member '", member, "' must not be NULL!\n")).c_str());
}

void LogDestructMemberNull(const char* cls, const char* dtor, const char* member, const char* ending) {
  std::string text = Compose(cls, dtor, "() Member '", member, "' must not be NULL");
  text += ending;
  CConsole_WriteError(Widen(text).c_str());
}

void LogDestructionFailed(const char* cls, const char* dtor, const char* ending) {
  std::string text = std::string(cls) + "::" + dtor + "() Destruction failed" + ending;
  CConsole_WriteError(Widen(text).c_str());
}

void LogLibraryText(const wchar_t* text) {
  std::wstring line = text != nullptr ? text : L"(no text)";
  // empty() must come first, since back() on an empty string is undefined. "abc" gains a newline,
  // "abc\n" stays as it is.
  if (line.empty() || line.back() != L'\n') line += L'\n';
  CConsole_WriteError(line.c_str());
}

}  // namespace Facade
