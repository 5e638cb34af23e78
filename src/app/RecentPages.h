// The pages opened last, newest first, kept between runs in the user's
// configuration folder: $XDG_CONFIG_HOME/vistrel/recent, or
// ~/.config/vistrel/recent, one absolute path per line in UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class RecentPages {
public:
  static constexpr size_t capacity = 8;

  // The list file's path; empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
  static std::string FilePath();

  // Reads the file; a missing or damaged one (a line that is no absolute path,
  // a zero byte, more than a few kilobytes) leaves the list empty.
  void Load();
  // Moves path to the front (it appears once), keeps the newest `capacity`, and
  // writes the file atomically; false when it could not be written.
  bool Add(const std::wstring& path);
  const std::vector<std::wstring>& Paths() const { return paths; }

private:
  bool Save() const;

  std::vector<std::wstring> paths;
};
