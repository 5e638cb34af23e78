// PathEx::GetModulePath and the directory rule behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "ConsoleCapture.h"
#include "Wexo_Wrapper/ModulePath.h"
#include "Wexo_Wrapper/PathEx.h"

namespace {

using PathEx::Detail::kModulePathChars;

// Exercises the rule that cuts a module file's path down to its directory, and GetModulePath
// itself. Table rows hand a buffer, a length and a separator to DirectoryOfModuleFile while a
// ConsoleCapture collects what it writes; because the separator is a parameter, Windows paths can
// be checked on Linux too. Separate tests cover a completely filled buffer and compare
// GetModulePath with the path the system reports for the running executable.
std::wstring Text(const String& s) { return s.GetBuffer() != nullptr ? s.GetBuffer() : L""; }

struct DirectoryCase {
  const char* name;
  std::wstring file;
  wchar_t separator;
  std::wstring expected;
  // When this is nullptr the test demands that nothing at all was written.
  const wchar_t* message;  // the console line it writes, if any
};

const std::wstring kError = L"PathEx::GetModulePath() Unable to determine the module path.\n";
const std::wstring kWarning = L"PathEx::GetModulePath() Probably too long module path to be combined with file name.\n";

// The warning depends on what the directory leaves of 260 characters. A slash and 235 letters make
// 236, leaving 24, which warns; with 234 letters 25 are left and the console stays silent.
const DirectoryCase kDirectoryCases[] = {
    {"Linux", L"/opt/vistrel/bin/vistrel", L'/', L"/opt/vistrel/bin", nullptr},
    {"Windows", L"C:\\Apps\\Viewer\\prog.exe", L'\\', L"C:\\Apps\\Viewer", nullptr},
    {"NoSeparator", L"vistrel", L'/', L"vistrel", nullptr},
    // a file in the root: its directory is the root, not the file
    {"RootFile", L"/vistrel", L'/', L"/", nullptr},
    {"Relative", L"bin/vistrel", L'/', L"bin", nullptr},
    {"Empty", L"", L'/', L"", kError.c_str()},
    {"LongButFine", L"/" + std::wstring(200, L'a') + L"/v", L'/', L"/" + std::wstring(200, L'a'), nullptr},
    {"LongWarns", L"/" + std::wstring(240, L'a') + L"/v", L'/', L"/" + std::wstring(240, L'a'), kWarning.c_str()},
    {"WarnsAt24Left", L"/" + std::wstring(235, L'a') + L"/v", L'/', L"/" + std::wstring(235, L'a'), kWarning.c_str()},
    {"NoWarningAt25Left", L"/" + std::wstring(234, L'a') + L"/v", L'/', L"/" + std::wstring(234, L'a'), nullptr},
};

class ModuleDirectoryTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(ModuleDirectoryTest, CutsAtTheLastSeparator) {
  const DirectoryCase& c = GetParam();
  // The length must be strictly smaller than the buffer, because copy writes no terminator and
  // relies on a zeroed cell remaining after the text.
  ASSERT_LT(c.file.size(), kModulePathChars);
  wchar_t buffer[kModulePathChars] = {};
  c.file.copy(buffer, c.file.size());
  ConsoleCapture capture;
  const String directory = PathEx::Detail::DirectoryOfModuleFile(buffer, static_cast<DWORD>(c.file.size()), c.separator);
  EXPECT_EQ(Text(directory), c.expected);
  if (c.message != nullptr) {
    // Comparing the whole list also catches a second, unexpected line.
    EXPECT_EQ(capture.Texts(), std::vector<std::wstring>{c.message});
  } else {
    EXPECT_TRUE(capture.Lines().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ModuleDirectoryTest, ::testing::ValuesIn(kDirectoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleDirectory, AFullBufferIsAnError) {
  wchar_t buffer[kModulePathChars];
  std::wmemset(buffer, L'a', kModulePathChars);
  // A separator at index 10 would allow a ten-character directory, so the empty result shows that
  // a length equal to the buffer size is refused before any cutting.
  buffer[10] = L'/';
  buffer[kModulePathChars - 1] = L'\0';
  ConsoleCapture capture;
  EXPECT_EQ(PathEx::Detail::DirectoryOfModuleFile(buffer, kModulePathChars, L'/').GetLength(), 0u);
  EXPECT_EQ(capture.Count(WEXO_CONSOLE_ERROR), 1u);
  EXPECT_TRUE(capture.Contains(kError, WEXO_CONSOLE_ERROR));
}

TEST(GetModulePath, IsTheDirectoryOfThisExecutable) {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  ASSERT_GT(n, 0);
  // readlink adds no terminator, so the text has to be built from the returned length.
  std::string file(path, static_cast<size_t>(n));
  if (file.size() >= kModulePathChars) GTEST_SKIP() << "the build folder's path is too long for the 260-character rule";
  const std::string directory = file.substr(0, file.rfind('/'));
  EXPECT_EQ(Text(PathEx::GetModulePath()), std::wstring(directory.begin(), directory.end()));
  EXPECT_EQ(Text(PathEx::GetModulePath(nullptr)), Text(PathEx::GetModulePath()));
}

}  // namespace
