// The texture registry and bitmap loading, with their exact console messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GlTestSupport.h"
#include "render/Textures.h"

namespace {

// The tests compare these texts whole, so the leading space in two of them and the newline at the
// end of each are part of what is expected.
const std::wstring kInvalidName = L"OpenGL::LoadFile() Invalid file name!\n";
const std::wstring kInvalidDc = L"OpenGL::LoadFile() Invalid DC handle of the OpenGL window!\n";
const std::wstring kLoadFailed = L"OpenGL::LoadFile() Failed to load texture image file!\n";
const std::wstring kWrongBitCount = L" OpenGL::LoadFile() Texture image file has wrong bit count (not 24bpp)!\n";
const std::wstring kAssignFailed = L" OpenGL::AddTexture() Failed to assign bitmap to new texture (name/id)!\n";

// Widens byte by byte, which is right only while the data folder's path is ASCII. The tests that
// call LoadFile directly use it; those that go through AddTexture use TextureUrl instead.
std::wstring FixturePath(const char* name) {
  const std::string path = std::string(VISTREL_TEST_DATA_DIR) + "/" + name;
  return std::wstring(path.begin(), path.end());
}

class Textures : public GlTest {};

// loadMessage is the first of the two errors a refused file gives; the second, kAssignFailed, is
// the same for every case and so is not stored here.
struct BadBitmapCase {
  const char* file;
  std::wstring loadMessage;
};

class BadBitmap : public GlTest, public testing::WithParamInterface<BadBitmapCase> {};

// The order of the two errors is checked too: LoadFile's reason comes first, then AddTexture's
// report that no texture was made.
TEST_P(BadBitmap, IsRefusedWithItsMessageEveryTimeAndNothingIsRegistered) {
  const std::wstring url = TextureUrl(GetParam().file);
  ConsoleCapture console;
  EXPECT_EQ(0u, OpenGL::AddTexture(url.c_str(), dc));
  EXPECT_EQ((std::vector<std::wstring>{GetParam().loadMessage, kAssignFailed}), console.Texts(WEXO_CONSOLE_ERROR));
  EXPECT_EQ(0u, OpenGL::FindTexture(url.c_str()));
  EXPECT_EQ(0u, OpenGL::GetTextureCount());

  // Nothing is remembered for a failed url: the next frame tries (and logs) again.
  console.Clear();
  // The capture was emptied just above, so the 2 counts this attempt alone: one load message and
  // one assign message. Without the Clear it would be 4.
  EXPECT_EQ(0u, OpenGL::AddTexture(url.c_str(), dc));
  EXPECT_EQ(2u, console.Count(WEXO_CONSOLE_ERROR));
}

// Three files are expected to get as far as the bit count check; the other eleven, the missing
// file among them, must end with the general load message.
INSTANTIATE_TEST_SUITE_P(
    Corpus, BadBitmap,
    testing::Values(BadBitmapCase{"indexed8_2x2.bmp", kWrongBitCount}, BadBitmapCase{"rgba32_2x2.bmp", kWrongBitCount},
                    BadBitmapCase{"bitfields32_2x2.bmp", kWrongBitCount}, BadBitmapCase{"rle8_2x2.bmp", kLoadFailed},
                    BadBitmapCase{"truncated_24_4x4.bmp", kLoadFailed}, BadBitmapCase{"huge_24.bmp", kLoadFailed},
                    BadBitmapCase{"overflow_24.bmp", kLoadFailed}, BadBitmapCase{"zero_width_24.bmp", kLoadFailed},
                    BadBitmapCase{"zero_height_24.bmp", kLoadFailed}, BadBitmapCase{"min_height_24.bmp", kLoadFailed},
                    BadBitmapCase{"header_cut.bmp", kLoadFailed}, BadBitmapCase{"not_bitmap.bmp", kLoadFailed},
                    BadBitmapCase{"empty.bmp", kLoadFailed}, BadBitmapCase{"missing.bmp", kLoadFailed}),
    [](const testing::TestParamInfo<BadBitmapCase>& info) {
      // A gtest case name may hold only letters, digits and underscores, so it is cut at the first
      // dot: "rle8_2x2.bmp" becomes "rle8_2x2". Names must also be unique, so two files that
      // differ only in their extension can't both be listed.
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

TEST_F(Textures, LoadFileChecksItsArgumentsFirst) {
  int32_t width = 0, height = 0;
  HGLOBAL pixels = nullptr;
  ConsoleCapture console;
  EXPECT_FALSE(OpenGL::LoadFile(nullptr, dc, width, height, pixels));
  // Four characters are too few: the name is refused as invalid, not reported as a file that
  // failed to load.
  EXPECT_FALSE(OpenGL::LoadFile(L"a.bm", dc, width, height, pixels));
  // The file named here is one that loads elsewhere, so the null DC is the only thing left to
  // refuse.
  EXPECT_FALSE(OpenGL::LoadFile(FixturePath("rgb24_3x2.bmp").c_str(), nullptr, width, height, pixels));
  EXPECT_EQ((std::vector<std::wstring>{kInvalidName, kInvalidName, kInvalidDc}), console.Texts(WEXO_CONSOLE_ERROR));
  EXPECT_EQ(nullptr, pixels);
}

// The last argument goes both ways: LoadFile frees the block it finds there and puts a new one in
// its place, so a caller must never pass an uninitialised handle.
TEST_F(Textures, LoadFileGivesPaddedBottomUpRowsAndFreesTheBlockPassedIn) {
  int32_t width = 0, height = 0;
  HGLOBAL previous = GlobalAlloc(GPTR, 16);
  // The block is entered in the tracker by hand, so that IsLive can later tell that LoadFile
  // released it.
  RegisterGlobalAlloc(previous, __FILE__, __LINE__);
  HGLOBAL pixels = previous;
  ASSERT_TRUE(OpenGL::LoadFile(FixturePath("rgb24_3x2_topdown.bmp").c_str(), dc, width, height, pixels));
  EXPECT_FALSE(CMemoryTracker_IsLive(previous));
  ASSERT_NE(nullptr, pixels);
  EXPECT_TRUE(CMemoryTracker_IsLive(pixels));
  EXPECT_EQ(3, width);
  EXPECT_EQ(2, height);
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  // A row is 3 pixels of 3 bytes, 9 in all, padded with zeros to the next multiple of 4, which is
  // 12; two rows make 24 bytes.
  const std::vector<uint8_t> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,
                                         10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
  EXPECT_EQ(expected, std::vector<uint8_t>(bytes, bytes + expected.size()));
  // After a successful load the block belongs to the caller, who has to take it out of the tracker
  // as well as free it.
  UnregisterGlobalFree(pixels, __FILE__, __LINE__);
  GlobalFree(pixels);
}

// A url with a scheme other than file: is not fetched: said once, as a
// warning, and nothing is opened. Without a scheme "www" is a folder's name.
TEST_F(Textures, WebAddressesAreNotFetchedAndOtherNamesAreFilePaths) {
  ConsoleCapture console;
  for (const wchar_t* url : {L"http://example.org/a.bmp", L"https://example.org/a.png", L"ftp://example.org/a.bmp"}) {
    console.Clear();
    EXPECT_EQ(0u, OpenGL::AddTexture(url, dc)) << url;
    EXPECT_EQ((std::vector<std::wstring>{L"OpenGL::AddTexture() Texture url '" + std::wstring(url) +
                                         L"' is not a local file; textures are read only from files.\n"}),
              console.Texts(WEXO_CONSOLE_WARNING));
    // kAssignFailed stands alone here: with no kLoadFailed before it, the address was turned away
    // before any file was tried.
    EXPECT_EQ((std::vector<std::wstring>{kAssignFailed}), console.Texts(WEXO_CONSOLE_ERROR));
  }
  // Here kLoadFailed does come first, which shows that both names were tried as file paths. The
  // case relies on no such files existing.
  for (const wchar_t* url : {L"www.example.org/a.bmp", L"textures/www/a.bmp"}) {
    console.Clear();
    EXPECT_EQ(0u, OpenGL::AddTexture(url, dc)) << url;
    EXPECT_EQ((std::vector<std::wstring>{kLoadFailed, kAssignFailed}), console.Texts(WEXO_CONSOLE_ERROR));
  }
}

TEST_F(Textures, AUrlIsLoadedOnceRelativeToTheExecutableAndKeyedAsWritten) {
  const std::wstring url = TextureUrl("rgb24_3x2.bmp");
  ConsoleCapture console;
  const uint32_t name = OpenGL::AddTexture(url.c_str(), dc);
  ASSERT_NE(0u, name);
  // Count without a level takes in messages of every level, so a warning would fail this as well.
  EXPECT_EQ(0u, console.Count());  // mipmaps found, nothing to report
  EXPECT_EQ(name, OpenGL::FindTexture(url.c_str()));
  EXPECT_EQ(0u, OpenGL::FindTexture(L"RENDER_TEST_TEXTURES/rgb24_3x2.bmp"));  // case counts
  const std::wstring other = TextureUrl("red_blue_4x4.bmp");
  const uint32_t second = OpenGL::AddTexture(other.c_str(), dc);
  EXPECT_NE(0u, second);
  EXPECT_NE(name, second);
  EXPECT_EQ(2u, OpenGL::GetTextureCount());

  // Upload leaves texturing off and unbound.
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // Starts at -1 so that a query that wrote nothing could not pass for the expected 0.
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(0, bound);

  OpenGL::DeleteAllTextures();
  EXPECT_EQ(0u, OpenGL::GetTextureCount());
  EXPECT_EQ(0u, OpenGL::FindTexture(url.c_str()));
  // An empty registry would not prove that the GL objects are gone, so GL itself is asked about
  // both names.
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_FALSE(glIsTexture(second));
}

// If the upload took the rows as tightly packed, the second row would start with the three padding
// zeros instead of 10, 11, 12.
TEST_F(Textures, RowsThreePixelsWideUploadWithTheirPaddingSkipped) {
  const uint32_t name = OpenGL::AddTexture(TextureUrl("rgb24_3x2.bmp").c_str(), dc);
  ASSERT_NE(0u, name);
  glBindTexture(GL_TEXTURE_2D, name);
  GLint width = 0, height = 0, levelOneWidth = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  // Level one of a texture 3 wide is 3 / 2 rounded down, so 1; a level that was never made would
  // report 0.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
  EXPECT_EQ(3, width);
  EXPECT_EQ(2, height);
  EXPECT_EQ(1, levelOneWidth);  // glGenerateMipmap was found and ran
  std::vector<uint8_t> rgb(3 * 2 * 3);
  // The buffer holds 18 bytes with no padding. With GL's default alignment of 4 the second row
  // would start at byte 12 and end at byte 21, past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // Puts back GL's default, since the setting belongs to the context and would change later reads
  // there.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Stored blue, green, red: read back as red, green, blue, bottom row first.
  EXPECT_EQ((std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16}), rgb);
}

}  // namespace
