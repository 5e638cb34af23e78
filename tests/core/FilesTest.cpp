// Files and the executable's own path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "wexo/core.h"

namespace {

// Checks which paths count as existing files, how wide names map to bytes on disk, and which path
// the process reports as its own. Expected answers come from the system: files made in a fresh
// temporary folder and the link /proc/self/exe. Widen turns each char into one wchar_t, so it
// suits only ASCII paths, and the data folder and executable path both pass through it.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

TEST(FileExists, TellsRegularFilesFromEverythingElse) {
  const std::string data = VISTREL_TEST_DATA_DIR;
  struct Case {
    std::wstring path;
    BOOL exists;
  } cases[] = {
      {Widen(data + "/present.txt"), TRUE},
      {Widen(data + "/absent.txt"), FALSE},
      {Widen(data), FALSE},  // a directory is not a file
      {L"", FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(CFile_Exists(c.path.c_str()), c.exists) << std::string(c.path.begin(), c.path.end());
  EXPECT_EQ(CFile_Exists(nullptr), FALSE);
}

// Wide names reach the file system as UTF-8, and undecodable bytes survive as U+DC00 + byte.
TEST(FileExists, FindsNonAsciiNames) {
  char folder[] = "/tmp/vistrel-files-XXXXXX";
  // mkdtemp replaces the X's in place, so folder must be a writable array.
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The literal is split before the e, which would otherwise be read as one more hex digit of
  // \x9F.
  const std::string utf8Name = std::string(folder) + "/Gr\xC3\xBC\xC3\x9F" "e.txt";
  const std::string rawName = std::string(folder) + "/raw\xFF.txt";
  std::ofstream(utf8Name) << "x";
  std::ofstream(rawName) << "x";
  const std::wstring dir = Widen(folder);
  EXPECT_EQ(CFile_Exists((dir + L"/Gr\u00FC\u00DFe.txt").c_str()), TRUE);
  EXPECT_EQ(CFile_Exists((dir + L"/raw" + static_cast<wchar_t>(0xDCFF) + L".txt").c_str()), TRUE);
  EXPECT_EQ(CFile_Exists((dir + L"/raw\u00FF.txt").c_str()), FALSE);  // that would be C3 BF
  // Both files go first, because rmdir removes only an empty folder.
  std::remove(utf8Name.c_str());
  std::remove(rawName.c_str());
  rmdir(folder);
}

TEST(DirectorySeparator, IsTheSlash) { EXPECT_EQ(CPath_DirectorySeparatorChar(), L'/'); }

std::wstring ExecutablePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no terminator, so the length must come from n.
  return n > 0 ? Widen(std::string(buffer, static_cast<size_t>(n))) : std::wstring();
}

TEST(ModuleFileName, AnswersTheExecutablePath) {
  const std::wstring expected = ExecutablePath();
  wchar_t buffer[4096];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, 4096);
  EXPECT_EQ(n, expected.size());
  EXPECT_EQ(std::wstring(buffer), expected);
}

TEST(ModuleFileName, CutsAndTerminatesWhenTheBufferIsSmall) {
  const std::wstring expected = ExecutablePath();
  wchar_t buffer[8];
  // A cut answers the full buffer size, 8, though only 7 characters fit before the terminator.
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 8), 8u);
  EXPECT_EQ(std::wstring(buffer), expected.substr(0, 7));
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 0), 0u);
  EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 8), 0u);
}

}  // namespace
