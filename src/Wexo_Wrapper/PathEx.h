#pragma once

#include "Wexo_Wrapper/String.h"
#include "wexo/windows_subset.h"

namespace PathEx {
// The directory of the module file (null: the executable), without a trailing
// separator; empty after logging an error when it cannot be found.
String GetModulePath(HMODULE module = nullptr);
}  // namespace PathEx
