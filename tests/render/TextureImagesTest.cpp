// The texture registry over PNG and JPEG files, the console lines of the
// refusals that name the file, and the largest side taken from GL.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GlTestSupport.h"
#include "PngFile.h"
#include "Wexo_Wrapper/PathEx.h"
#include "render/Textures.h"
#include "wexo/bitmap.h"

namespace {

// Loads image files through OpenGL::AddTexture and checks what a caller gets: the texture's name
// and its contents in GL, or 0 and the console lines that explain the refusal. A refused file
// gives two errors, the loader's and then kAssignFailed. For some refusals the loader's error
// names the file; for others it is the general kLoadFailed and the reason follows as a warning.
// ResolvedPath builds the full path these messages contain, and the tests that create files write
// them to the same place.
const std::wstring kLoadFailed = L"OpenGL::LoadFile() Failed to load texture image file!\n";
// The leading space and the line break belong to the text, because whole messages are compared.
const std::wstring kAssignFailed = L" OpenGL::AddTexture() Failed to assign bitmap to new texture (name/id)!\n";

// Where the registry reads url from.
std::wstring ResolvedPath(const std::wstring& url) {
  return std::wstring(PathEx::GetModulePath().GetBuffer()) + L"/" + url;
}

// Test folders are ASCII.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::wstring NamedError(const std::wstring& url, const std::wstring& reason) {
  return L"OpenGL::LoadFile() Texture image file '" + ResolvedPath(url) + L"' " + reason + L"!\n";
}

std::vector<uint8_t> TextureRgb(uint32_t name, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows must come back without padding. A row of three pixels takes 9 bytes; the default
  // alignment of 4 would start the next one at byte 12 and write past the 18-byte buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // Back to GL's default, so later reads are not affected.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  return rgb;
}

GLint TextureSide(uint32_t name, GLenum which) {
  GLint side = 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &side);
  glBindTexture(GL_TEXTURE_2D, 0);
  return side;
}

class TextureImages : public GlTest {};

TEST_F(TextureImages, PngAndJpegFilesUploadAsTheirBitmapWould) {
  ConsoleCapture console;
  // Three encodings of the same picture, so one list of expected bytes serves them all.
  for (const char* file : {"rgb8_3x2.png", "rgb8_3x2_interlaced.png", "palette_3x2.png"}) {
    const uint32_t name = OpenGL::AddTexture(TextureUrl(file).c_str(), dc);
    ASSERT_NE(0u, name) << file;
    // Read back as red, green, blue, bottom row first: the rows of rgb24_3x2.bmp.
    EXPECT_EQ((std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16}),
              TextureRgb(name, 3, 2))
        << file;
  }
  const uint32_t jpeg = OpenGL::AddTexture(TextureUrl("progressive_16x16.jpg").c_str(), dc);
  ASSERT_NE(0u, jpeg);
  EXPECT_EQ(16, TextureSide(jpeg, GL_TEXTURE_WIDTH));
  const std::vector<uint8_t> rgb = TextureRgb(jpeg, 16, 16);
  EXPECT_NEAR(255, rgb[2], 3);              // bottom left: blue
  // Rows come bottom first and take 16 · 3 = 48 bytes, so the top one, number 15, starts at byte
  // 720. JPEG is lossy, hence the tolerance of 3.
  EXPECT_NEAR(255, rgb[15 * 48 + 0], 3);    // top left: red
  EXPECT_EQ(0u, console.Count());
  // Three PNG files and one JPEG, each with an entry of its own.
  EXPECT_EQ(4u, OpenGL::GetTextureCount());
}

struct NamedRefusal {
  const char* file;
  // The words between the quoted path and the closing exclamation mark, as NamedError puts them
  // together.
  std::wstring reason;
};

class NamedTextureRefusal : public GlTest, public testing::WithParamInterface<NamedRefusal> {};

TEST_P(NamedTextureRefusal, NamesTheFileInItsError) {
  const std::wstring url = TextureUrl(GetParam().file);
  ConsoleCapture console;
  EXPECT_EQ(0u, OpenGL::AddTexture(url.c_str(), dc));
  // Comparing the complete list fixes the order of the two errors and rules out a third.
  EXPECT_EQ((std::vector<std::wstring>{NamedError(url, GetParam().reason), kAssignFailed}),
            console.Texts(WEXO_CONSOLE_ERROR));
  EXPECT_EQ(0u, console.Count(WEXO_CONSOLE_WARNING));
  EXPECT_EQ(0u, OpenGL::GetTextureCount());
}

INSTANTIATE_TEST_SUITE_P(
    Files, NamedTextureRefusal,
    testing::Values(NamedRefusal{"cmyk_16x16.jpg", L"is a CMYK JPEG file; only grey and colour JPEG files load"},
                    NamedRefusal{"tiny.gif", L"is a GIF image; textures load from BMP, PNG and JPEG files"},
                    NamedRefusal{"huge_3x2.png", L"is 20000 x 20000 pixels, more than the largest image that can be "
                                                 L"loaded"}),
    [](const testing::TestParamInfo<NamedRefusal>& info) {
      // Test names may not contain a dot, so the extension is cut off: tiny.gif becomes tiny.
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

TEST_F(TextureImages, DamagedImagesNameTheFileAndTheLibrarysReason) {
  for (const char* file : {"truncated_3x2.png", "truncated_16x16.jpg"}) {
    const std::wstring url = TextureUrl(file);
    ConsoleCapture console;
    EXPECT_EQ(0u, OpenGL::AddTexture(url.c_str(), dc));
    const std::vector<std::wstring> errors = console.Texts(WEXO_CONSOLE_ERROR);
    // Has to stop the test, since both entries are indexed below.
    ASSERT_EQ(2u, errors.size()) << file;
    const std::wstring start = L"OpenGL::LoadFile() Texture image file '" + ResolvedPath(url) + L"' is a damaged ";
    // Just the beginning is compared; the rest is the image library's own wording.
    EXPECT_EQ(start, errors[0].substr(0, start.size())) << file;
    EXPECT_EQ(kAssignFailed, errors[1]);
  }
}

TEST_F(TextureImages, WhatIsNotAFileIsRefusedWithoutBeingOpened) {
  const std::wstring pipeUrl = TextureUrl("pipe.png");
  const std::string pipe = Narrow(ResolvedPath(pipeUrl));
  // A pipe left by an interrupted run would make mkfifo fail.
  std::remove(pipe.c_str());
  // Opening a pipe for reading blocks until somebody writes to it. A loader that opened the file
  // before looking at its type would hang here.
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  const struct {
    std::wstring url;
    std::wstring reason;
  } cases[] = {{pipeUrl, L"is a named pipe, not a file"}, {kTextureFolder, L"is a directory, not a file"}};
  for (const auto& refusal : cases) {
    ConsoleCapture console;
    EXPECT_EQ(0u, OpenGL::AddTexture(refusal.url.c_str(), dc));
    EXPECT_EQ((std::vector<std::wstring>{NamedError(refusal.url, refusal.reason), kAssignFailed}),
              console.Texts(WEXO_CONSOLE_ERROR));
  }
  std::remove(pipe.c_str());
}

TEST_F(TextureImages, BitmapRefusalsKeepTheirErrorAndGiveTheReasonAsAWarning) {
  const struct {
    const char* file;
    std::wstring reason;
  } cases[] = {{"not_bitmap.bmp", L"is not a BMP, PNG or JPEG file"},
               {"rle8_2x2.bmp", L"is a compressed bitmap (RLE or another packed form)"},
               {"missing.png", L"cannot be opened (No such file or directory)"}};
  for (const auto& refusal : cases) {
    const std::wstring url = TextureUrl(refusal.file);
    ConsoleCapture console;
    EXPECT_EQ(0u, OpenGL::AddTexture(url.c_str(), dc));
    // The general errors do not name the file; the path and the reason appear in the warning
    // checked next, which ends in a full stop.
    EXPECT_EQ((std::vector<std::wstring>{kLoadFailed, kAssignFailed}), console.Texts(WEXO_CONSOLE_ERROR));
    EXPECT_EQ((std::vector<std::wstring>{L"OpenGL::LoadFile() '" + ResolvedPath(url) + L"' " + refusal.reason + L".\n"}),
              console.Texts(WEXO_CONSOLE_WARNING));
  }
}

TEST_F(TextureImages, TheLargestSideIsTheImplementations) {
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  // 64 is the smallest limit GL permits an implementation to report.
  ASSERT_GE(maxSide, 64);
  const std::string at = Narrow(ResolvedPath(kTextureFolder));
  std::string error;
  // One pixel wide: a tall image at the side, and one pixel past it.
  for (const int height : {maxSide, maxSide + 1}) {
    const std::string file = "tall_" + std::to_string(height) + ".png";
    // At a width of one pixel the image stays small even at the limit: a height of 16384 needs
    // 49152 bytes.
    ASSERT_TRUE(PngFile::Write(at + "/" + file, std::vector<uint8_t>(static_cast<size_t>(height) * 3, 90), 1, height,
                               PngFile::Channels::Rgb, error))
        << error;
    ConsoleCapture console;
    const uint32_t name = OpenGL::AddTexture(TextureUrl(file.c_str()).c_str(), dc);
    if (height == maxSide) {
      ASSERT_NE(0u, name);
      EXPECT_EQ(maxSide, TextureSide(name, GL_TEXTURE_HEIGHT));
    } else {
      EXPECT_EQ(0u, name);
      // The first error has to give the real size, so the image one pixel over the limit was
      // refused for its height. Using at() makes an empty list fail the test instead of reading
      // past it.
      EXPECT_EQ(NamedError(TextureUrl(file.c_str()), L"is 1 x " + std::to_wstring(height) +
                                                          L" pixels, more than the largest image that can be loaded"),
                console.Texts(WEXO_CONSOLE_ERROR).at(0));
    }
    // Removed in each round, because the names depend on the GL limit and would otherwise pile up
    // in the texture folder.
    std::remove((at + "/" + file).c_str());
  }
  // The registry sets the limit only for its own loads.
  EXPECT_EQ(16384, CBitmap_SetMaxSide(16384));
}

}  // namespace
