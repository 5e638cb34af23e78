// Safe saving: what a failed save leaves (the page as it was, no temporary
// file, the scene still able to save), and what a successful one keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "EditPages.h"
#include "PageFiles.h"
#include "edit/EditablePage.h"

namespace {

// Saves an edited page through Edit::EditablePage in a real temporary folder and checks both the
// returned outcome and what is left on disk. Each test builds an EditedPage, which writes a
// generated page, reads a scene from the same bytes, opens the file and changes one colour, so a
// save has something to write. Failures are provoked by the VISTREL_TEST_SAVE_FAULT variable, by
// the choice of target, or by changing the file after it was opened. FilesIn sorts its names
// because directory iteration has no fixed order, which lets the tests compare whole listings and
// notice a leftover file.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A page opened for saving, with one edit made in its scene.
struct EditedPage {
  // Members are initialised in this order: the folder must exist before the page is written into
  // it, and the original bytes must be there before path and scene use them.
  TemporaryDirectory folder{"vistrel-save"};
  std::string original = GeneratedPage(Xml::Encoding::EncodingUtf8, L'\u00E9', false);
  std::string path = folder.Write("page.htm", original);
  ReadPage scene = ReadFromBytes(original);
  Edit::EditablePage page;

  EditedPage() {
    std::string reason;
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed open
    // is recorded and the test goes on.
    EXPECT_TRUE(page.Open(path, reason)) << reason;
    // This blue is what the tests later look for in the file as diffuseColor='0 0 1'.
    FirstNodeOfType(*scene.scene, "Material")->SetColorProperty(L"DiffuseColor", 0, 0, 1);
  }
  Edit::SaveOutcome Save(bool overwrite = false) { return page.Save(*scene.scene, path, overwrite); }
};

struct FaultCase {
  // Goes into the environment variable and also becomes the test's name suffix, so it may hold
  // only letters, digits and underscores.
  const char* step;
  const char* reason;  // how the reason begins
};

class InjectedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InjectedFault, LeavesThePageAsItWasAndNoTemporaryFile) {
  EditedPage edited;
  ::setenv("VISTREL_TEST_SAVE_FAULT", GetParam().step, 1);
  // The fault is set around this one save only, because the second save below has to succeed.
  const Edit::SaveOutcome failed = edited.Save();
  ::unsetenv("VISTREL_TEST_SAVE_FAULT");
  EXPECT_FALSE(failed.saved);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // reason has this prefix.
  EXPECT_EQ(failed.reason.rfind(GetParam().reason, 0), 0u) << failed.reason;
  EXPECT_EQ(ReadFileBytes(edited.path), edited.original);
  EXPECT_EQ(FilesIn(edited.folder.Path()), std::vector<std::string>{"page.htm"});
  // Nothing was lost: the next save writes the edit.
  ASSERT_TRUE(edited.Save().saved);
  EXPECT_NE(ReadFileBytes(edited.path).find("diffuseColor='0 0 1'"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Steps, InjectedFault,
                         ::testing::Values(FaultCase{"write", "cannot write"}, FaultCase{"sync", "cannot flush"},
                                           FaultCase{"rename", "cannot replace"}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.step); });

TEST(SaveFailures, AFullDiskIsNamed) {
  EditedPage edited;
  ::setenv("VISTREL_TEST_SAVE_FAULT", "write", 1);
  const Edit::SaveOutcome failed = edited.Save();
  ::unsetenv("VISTREL_TEST_SAVE_FAULT");
  EXPECT_NE(failed.reason.find("No space left on device"), std::string::npos) << failed.reason;
}

TEST(SaveFailures, AFolderThatTakesNoNewFileIsRefused) {
  EditedPage edited;
  // The superuser writes into any folder by its permissions; /proc takes no new file from anyone.
  std::string folder = edited.folder.Path() + "/locked";
  // Permission bits do not stop root, so the refusing folder depends on who runs the test.
  if (::geteuid() == 0) {
    folder = "/proc";
  } else {
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0555);
  }
  const Edit::SaveOutcome failed = edited.page.Save(*edited.scene.scene, folder + "/copy.htm", false);
  EXPECT_FALSE(failed.saved);
  // The text after the colon is left open, since the system's reason may differ between the two
  // folders.
  EXPECT_EQ(failed.reason.rfind("cannot create a file in " + folder + ": ", 0), 0u) << failed.reason;
  EXPECT_FALSE(std::filesystem::exists(folder + "/copy.htm"));
  ::chmod(folder.c_str(), 0755);
}

TEST(SaveFailures, APageRemovedSinceItWasReadIsNotWrittenAgain) {
  EditedPage edited;
  std::filesystem::remove(edited.path);
  const Edit::SaveOutcome failed = edited.Save();
  EXPECT_FALSE(failed.saved);
  EXPECT_EQ(failed.reason, "'" + edited.path + "' was removed since it was read");
  EXPECT_TRUE(FilesIn(edited.folder.Path()).empty());
}

TEST(SaveFailures, APageReplacedSinceItWasReadIsOverwrittenOnlyWhenAsked) {
  EditedPage edited;
  edited.folder.Write("page.htm", "someone else's page");
  EXPECT_TRUE(edited.page.ChangedOnDisk());
  const Edit::SaveOutcome refused = edited.Save();
  EXPECT_FALSE(refused.saved);
  EXPECT_EQ(refused.reason, "'" + edited.path + "' changed on disk since it was read");
  EXPECT_EQ(ReadFileBytes(edited.path), "someone else's page");
  ASSERT_TRUE(edited.Save(true).saved);
  EXPECT_NE(ReadFileBytes(edited.path).find("diffuseColor='0 0 1'"), std::string::npos);
  // A successful save makes the written file the new state to compare with.
  EXPECT_FALSE(edited.page.ChangedOnDisk());
}

TEST(SaveFailures, ALinkIsNotFollowed) {
  EditedPage edited;
  const std::string link = edited.folder.Path() + "/link.htm";
  std::filesystem::create_symlink(edited.path, link);
  // The link points at the page itself, so a save that followed it would change the original bytes
  // checked below.
  const Edit::SaveOutcome failed = edited.page.Save(*edited.scene.scene, link, false);
  EXPECT_FALSE(failed.saved);
  EXPECT_NE(failed.reason.find("is a symbolic link"), std::string::npos) << failed.reason;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(edited.path), edited.original);
}

TEST(SavedPages, KeepThePagesPermissions) {
  EditedPage edited;
  ::chmod(edited.path.c_str(), 0640);
  ASSERT_TRUE(edited.Save().saved);
  struct stat info {};
  ASSERT_EQ(::stat(edited.path.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and leaves the permission bits, here 0640.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FilesIn(edited.folder.Path()), std::vector<std::string>{"page.htm"});
}

}  // namespace
