// A url attribute read as a list of urls, what a url says about its file, and
// where the file of a texture url is found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "X3D/TextureFile.h"
#include "X3D/UrlList.h"

namespace {

struct SplitCase {
  // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  const wchar_t* value;
  std::vector<std::wstring> urls;
};

// googletest prints a parameter through this operator, so a failing case shows its name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }

class SplitUrlList : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitUrlList, GivesTheEntriesInOrder) {
  // The X3D:: is needed, because plain SplitUrlList names the fixture class here.
  EXPECT_EQ(GetParam().urls, X3D::SplitUrlList(GetParam().value));
}

// A value whose first non-blank character is no quote is one url, kept whole with its inner
// blanks, commas and quotes. One that starts with a quote is a list: blanks and commas separate
// entries, and a quote also ends a bare word, so 'a.png'b.png"c.png" gives three. A backslash is
// dropped before the entry's own quote or another backslash and stays elsewhere, as in
// C:\textures.
INSTANTIATE_TEST_SUITE_P(
    Values, SplitUrlList,
    testing::Values(
        SplitCase{"Bare", L"tex/a.png", {L"tex/a.png"}},
        SplitCase{"BareIsTrimmedAndKeepsItsSpaces", L" \tmy pictures/a b.png\r\n", {L"my pictures/a b.png"}},
        SplitCase{"BareKeepsQuotesInside", L"Bob's \"best\".png", {L"Bob's \"best\".png"}},
        SplitCase{"BareKeepsCommas", L"a,b.png", {L"a,b.png"}},
        SplitCase{"DoubleQuoted", L"\"a.png\"", {L"a.png"}},
        SplitCase{"SingleQuoted", L"'a.png'", {L"a.png"}},
        SplitCase{"SeveralWithBlanks", L" \"a.png\"  \"b.jpg\"\n\t\"c.bmp\" ", {L"a.png", L"b.jpg", L"c.bmp"}},
        SplitCase{"BothQuotesAndCommas", L"\"a.png\", 'b.png',\"c.png\"", {L"a.png", L"b.png", L"c.png"}},
        SplitCase{"OtherQuoteInsideAnEntry", L"\"Bob's.png\" 'say \"hi\".png'", {L"Bob's.png", L"say \"hi\".png"}},
        SplitCase{"EscapedQuoteAndBackslash", L"\"a\\\"b.png\" 'c\\'d\\\\e.png'", {L"a\"b.png", L"c'd\\e.png"}},
        SplitCase{"OtherBackslashesStay", L"\"C:\\textures\\a.bmp\"", {L"C:\\textures\\a.bmp"}},
        SplitCase{"BlanksInsideAnEntryStay", L"\"my pictures/a b.png\"", {L"my pictures/a b.png"}},
        SplitCase{"EmptyEntriesAreLeftOut", L"\"\" ,, 'a.png' '' \"b.png\" \"\"", {L"a.png", L"b.png"}},
        SplitCase{"WordBetweenEntries", L"\"a.png\" b.png,c.png 'd.png'", {L"a.png", L"b.png", L"c.png", L"d.png"}},
        SplitCase{"WordTouchingAQuote", L"'a.png'b.png\"c.png\"", {L"a.png", L"b.png", L"c.png"}},
        SplitCase{"UnterminatedQuoteRunsToTheEnd", L"\"a.png\" \"b c.png", {L"a.png", L"b c.png"}},
        SplitCase{"UnterminatedAfterAnEscape", L"'a.png\\", {L"a.png\\"}},
        SplitCase{"LoneQuote", L"  \"", {}},
        SplitCase{"Empty", L"", {}},
        SplitCase{"OnlyBlanks", L" \t\r\n", {}},
        SplitCase{"OnlyEmptyEntries", L"\"\" ''", {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// A null pointer is accepted and counts as an empty value.
TEST(SplitUrlListNull, GivesNoEntries) { EXPECT_TRUE(X3D::SplitUrlList(nullptr).empty()); }

struct FileUrlCase {
  const wchar_t* url;
  bool local;
  const wchar_t* path;  // for local urls
};

TEST(FileUrls, SchemesHostsAndEscapes) {
  // Percent signs are decoded in file: urls alone, and where two hex digits follow: %2B becomes +,
  // while %zz and %4. stay as written. Decoded bytes are read as UTF-8, so %C3%A9 is the one
  // character U+00E9. Of the hosts, an empty one and localhost are local; a drive letter such as
  // C: is not.
  const FileUrlCase cases[] = {
      {L"a.png", true, L"a.png"},
      {L"/abs/a.png", true, L"/abs/a.png"},
      {L"www.example.org/a.png", true, L"www.example.org/a.png"},  // no scheme: a folder's name
      {L"a%20b.png", true, L"a%20b.png"},                          // a path keeps its percent signs
      {L"file:rel/a.png", true, L"rel/a.png"},
      {L"file:/abs/a.png", true, L"/abs/a.png"},
      {L"file:///abs/a.png", true, L"/abs/a.png"},
      {L"FILE:///abs/a.png", true, L"/abs/a.png"},
      {L"file://localhost/abs/a.png", true, L"/abs/a.png"},
      {L"file:///my%20pictures/a%2Bb%zz%4.png", true, L"/my pictures/a+b%zz%4.png"},
      {L"file:///caf%C3%A9.png", true, L"/caf\u00e9.png"},
      {L"file://", true, L""},
      {L"file://server/a.png", false, nullptr},
      {L"http://example.org/a.png", false, nullptr},
      {L"https://example.org/a.png", false, nullptr},
      {L"data:image/png;base64,AAAA", false, nullptr},
      {L"C:\\textures\\a.bmp", false, nullptr},
  };
  for (const FileUrlCase& c : cases) {
    EXPECT_EQ(c.local, X3D::IsLocalFileUrl(c.url)) << c.url;
    // path is null for urls that are not local, and comparing a null pointer with a std::wstring
    // is undefined.
    if (c.local) {
      EXPECT_EQ(c.path, X3D::FileUrlToPath(c.url)) << c.url;
    }
  }
}

TEST(TextureFile, PathsAreMadeAbsoluteAndNormalWithoutFollowingLinks) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"/a/b/c.png", L"/a/b/c.png"},     {L"/a/./b//c.png", L"/a/b/c.png"}, {L"/a/sub/../c.png", L"/a/c.png"},
      {L"/a/b/", L"/a/b"},                {L"/../../c.png", L"/c.png"},      {L"/", L"/"},
      {L"/a/b/../..", L"/"},
  };
  // The work is done on the text: a ".." at the root is dropped, so /../../c.png gives /c.png, and
  // a trailing slash goes unless the path is the root itself.
  for (const auto& c : cases) EXPECT_EQ(c.second, X3D::NormalAbsolutePath(c.first)) << c.first;
  char here[4096];
  ASSERT_NE(nullptr, getcwd(here, sizeof here));
  const std::string cwd(here);
  // A relative path starts from the current directory, and sub need not exist there since it is
  // cancelled by the ".." after it.
  EXPECT_EQ(std::wstring(cwd.begin(), cwd.end()) + L"/x.png", X3D::NormalAbsolutePath(L"./sub/../x.png"));
}

TEST(TextureFile, ARelativeUrlIsBesideThePageWhenThereElseBesideTheProgram) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path page = fs::path(testing::TempDir()) / ("vistrel_url_page_" + std::to_string(getpid()));
  fs::create_directories(page / "tex");
  // The temporary stream is closed at the end of the statement, so the file is on disk before the
  // first lookup.
  std::ofstream(page / "tex" / "here.png") << "x";
  const std::string pageText = page.string();  // ASCII
  const std::wstring pageFolder(pageText.begin(), pageText.end());
  const std::wstring module = L"/opt/vistrel/bin";
  EXPECT_EQ(pageFolder + L"/tex/here.png", X3D::ResolveTextureFile(L"tex/here.png", pageFolder, module));
  EXPECT_EQ(pageFolder + L"/tex/here.png", X3D::ResolveTextureFile(L"file:tex/./here.png", pageFolder, module));
  // The page folder is chosen when the file exists there; otherwise the path beside the program is
  // returned, whether or not a file is found at it.
  EXPECT_EQ(L"/opt/vistrel/bin/tex/gone.png", X3D::ResolveTextureFile(L"tex/gone.png", pageFolder, module));
  EXPECT_EQ(L"/opt/vistrel/bin/tex/here.png", X3D::ResolveTextureFile(L"tex/here.png", L"", module));
  EXPECT_EQ(L"/elsewhere/a.png", X3D::ResolveTextureFile(L"file:///elsewhere/x/../a.png", pageFolder, module));
  // An empty result stands for no file: here the url is not local, and in the next check it is
  // local but has an empty path.
  EXPECT_EQ(L"", X3D::ResolveTextureFile(L"https://example.org/tex/here.png", pageFolder, module));
  EXPECT_EQ(L"", X3D::ResolveTextureFile(L"file://", pageFolder, module));
  // The checks above are EXPECT and not ASSERT, so the folder is removed even after one of them
  // fails.
  fs::remove_all(page);
}

}  // namespace
