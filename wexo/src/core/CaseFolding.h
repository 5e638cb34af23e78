// Simple, locale-independent case folding for case-insensitive comparison:
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic capitals fold to their
// small letters. The process locale must not matter (wxWidgets changes it).
#pragma once

namespace wexo {

wchar_t FoldCase(wchar_t c);

}  // namespace wexo
