// Internal: the directory part of a module file name as GetModulePath answers
// it, apart from the system call so that every branch can be tested.
#pragma once

#include "Wexo_Wrapper/String.h"
#include "wexo/windows_subset.h"

namespace PathEx {
namespace Detail {

constexpr DWORD kModulePathChars = 260;

// buffer holds kModulePathChars characters; length is what GetModuleFileNameW answered.
String DirectoryOfModuleFile(wchar_t* buffer, DWORD length, wchar_t separator);

}  // namespace Detail
}  // namespace PathEx
