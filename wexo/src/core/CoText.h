// Owned texts for the "Co" functions: a CoTaskMemAlloc copy the caller frees.
#pragma once

#include <string>

#include "wexo/core.h"

namespace wexo {

// null when the allocation fails.
wchar_t* CoTaskCopy(const wchar_t* text, size_t length);

// {TRUE, copy} on success, {FALSE, null} when memory runs out.
WEXO_CO_TEXT MakeCoText(const std::wstring& text);

}  // namespace wexo
