// The page file as the shell sees it before reading: where it is and whether
// it can be read at all.
#pragma once

#include <string>

namespace PageFile {

// path made absolute against the current directory (an absolute path as it is).
std::wstring Absolute(const std::wstring& path);
// Why path cannot be read as a page ("No such file or directory", "it is a
// directory", "Permission denied" …); empty when it can be opened for reading.
std::wstring WhyUnreadable(const std::wstring& path);
// Writes one error line naming path and the reason when it cannot be read;
// answers the reason (empty: readable, nothing written).
std::wstring ReportUnreadable(const std::wstring& path);

// The folder a path's last part stands in ("." for a bare name) and that last part.
std::wstring FolderOf(const std::wstring& path);
std::wstring NameOf(const std::wstring& path);

}  // namespace PageFile
