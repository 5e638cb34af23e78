// The recent-pages list file: where it lives, what it keeps, what it ignores.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PageFolder.h"
#include "app/RecentPages.h"

namespace {

// Returns the bytes unchanged, and an empty string if the file can't be opened.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(RecentPages, TheFileFollowsTheXdgRules) {
  PageFolder folder;  // sets XDG_CONFIG_HOME
  EXPECT_EQ(RecentPages::FilePath(), folder.RecentFile());
  const char* home = std::getenv("HOME");
  // HOME is copied here and put back by hand, since PageFolder restores XDG_CONFIG_HOME alone. The
  // checks are EXPECTs, so a failure still reaches that last line.
  const std::string savedHome = home != nullptr ? home : "";
  setenv("HOME", "/home/someone", 1);
  setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
  EXPECT_EQ(RecentPages::FilePath(), "/home/someone/.config/vistrel/recent");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RecentPages::FilePath(), "/home/someone/.config/vistrel/recent");
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(RecentPages, KeepsEightNewestFirstEachOnceAndWritesThemForTheNextRun) {
  PageFolder folder;
  RecentPages recent;
  recent.Load();  // no file yet
  EXPECT_TRUE(recent.Paths().empty());
  for (int i = 1; i <= 10; ++i) ASSERT_TRUE(recent.Add(L"/pages/" + std::to_wstring(i) + L".htm"));
  // After ten additions the list holds 10 down to 3. Adding 5 again moves it to the front without
  // pushing out 3, so eight remain.
  ASSERT_TRUE(recent.Add(L"/pages/5.htm"));  // moves to the front
  const std::vector<std::wstring> expected{L"/pages/5.htm", L"/pages/10.htm", L"/pages/9.htm", L"/pages/8.htm",
                                           L"/pages/7.htm", L"/pages/6.htm",  L"/pages/4.htm", L"/pages/3.htm"};
  EXPECT_EQ(recent.Paths(), expected);
  RecentPages nextRun;
  nextRun.Load();
  EXPECT_EQ(nextRun.Paths(), expected);
  // Only the list itself is left in the folder: the temporary file was renamed over it.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/config/vistrel")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(ReadFile(folder.RecentFile()).substr(0, 13), "/pages/5.htm\n");
}

TEST(RecentPages, NonAsciiPathsSurviveTheRoundTrip) {
  PageFolder folder;
  RecentPages recent;
  ASSERT_TRUE(recent.Add(L"/pages/\u00E9t\u00E9 & hiver.htm"));
  // Each U+00E9 is stored as the two UTF-8 bytes C3 A9, and the ampersand is written as it is.
  EXPECT_EQ(ReadFile(folder.RecentFile()), "/pages/\xC3\xA9t\xC3\xA9 & hiver.htm\n");
  RecentPages nextRun;
  nextRun.Load();
  EXPECT_EQ(nextRun.Paths(), std::vector<std::wstring>{L"/pages/\u00E9t\u00E9 & hiver.htm"});
}

TEST(RecentPages, ADamagedFileIsIgnored) {
  // One bad part condemns the whole file: the first two cases begin with a valid line, yet nothing
  // is kept. The explicit length 14 keeps the zero byte in the string. The last case is 71680
  // slashes, so it starts like an absolute path and has no zero byte.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a relative line", "/pages/a.htm\nb.htm\n"},
      {"a zero byte", std::string("/pages/a.htm\n\0", 14)},
      {"too long", std::string(70 * 1024, '/')},
  };
  for (const auto& c : cases) {
    PageFolder folder;
    // WriteInPlace doesn't create missing folders.
    std::filesystem::create_directories(folder.Path() + "/config/vistrel");
    PageFolder::WriteInPlace(folder.RecentFile(), c.bytes);
    RecentPages recent;
    recent.Load();
    EXPECT_TRUE(recent.Paths().empty()) << c.name;
    // The next page opened starts a fresh list.
    ASSERT_TRUE(recent.Add(L"/pages/new.htm")) << c.name;
    EXPECT_EQ(ReadFile(folder.RecentFile()), "/pages/new.htm\n") << c.name;
  }
}

TEST(RecentPages, AListThatCannotBeWrittenIsReportedAndKeptInMemory) {
  PageFolder folder;
  std::filesystem::create_directories(folder.Path() + "/config");
  // A plain file occupying the folder's name makes the write fail whatever the user's permissions
  // are.
  PageFolder::WriteInPlace(folder.Path() + "/config/vistrel", "a file where the folder should be");
  RecentPages recent;
  EXPECT_FALSE(recent.Add(L"/pages/a.htm"));
  EXPECT_EQ(recent.Paths(), std::vector<std::wstring>{L"/pages/a.htm"});
}

}  // namespace
