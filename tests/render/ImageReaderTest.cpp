// PNG and JPEG files behind LoadImageW / GetDIBits, the refusals every format
// shares (what is not a file, other formats, sizes) and the reasons they give,
// over the files data/make_images.py writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ImageFixtures.h"
#include "wexo/bitmap.h"
#include "wexo/windows_subset.h"

namespace {

// Image files are driven along two paths here. On the good path LoadRows turns a file into a
// header and bottom-up rows, which the parameterized tests compare with tables of expected bytes
// or colours. On the refusing path ExpectRefused loads a file that must fail, then checks the
// recorded error, its text and what the file information says. Both paths meet state that outlives
// a single call: the last load error, read straight after the load it belongs to, and the largest
// side, which tests change only through MaxSide so that later tests find the default.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
// Stays all zero with empty rows when the load fails, so callers must check the size before they
// index rows.
struct Decoded {
  LONG width = 0, height = 0;
  WORD bitCount = 0;
  std::vector<uint8_t> rows;
};

// Loads path and reads its header and every row the way the texture registry does.
Decoded LoadRows(const std::wstring& path) {
  Decoded decoded;
  HBITMAP bitmap = Load(path);
  EXPECT_NE(nullptr, bitmap);
  if (bitmap == nullptr) return decoded;
  // A zeroed header with only its size set, passed with a null buffer, asks GetDIBits to describe
  // the bitmap. The second call reuses the header as filled in, so the rows come in the bitmap's
  // own format.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  EXPECT_NE(0, GetDIBits(AnyDc(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS));
  decoded.width = info.bmiHeader.biWidth;
  decoded.height = info.bmiHeader.biHeight;
  decoded.bitCount = info.bmiHeader.biBitCount;
  // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes, (9 + 3) / 4 * 4 = 12, so two
  // rows need 24. The 0xEE filler makes any byte the reader leaves unwritten, padding included,
  // differ from the expected zeros.
  decoded.rows.assign(static_cast<size_t>((decoded.width * 3 + 3) / 4 * 4 * decoded.height), 0xEE);
  // GetDIBits returns the number of rows it copied, so anything but the full height is a failure.
  EXPECT_EQ(decoded.height, GetDIBits(AnyDc(), bitmap, 0, static_cast<UINT>(decoded.height), decoded.rows.data(),
                                      &info, DIB_RGB_COLORS));
  // The rows are copies by now, so the handle can be released before they are returned.
  EXPECT_TRUE(DeleteObject(bitmap));
  return decoded;
}

// The 3 x 2 picture every PNG variant holds (make_images.py), as bottom-up BGR
// rows of 12 bytes; where a variant makes the top row's middle pixel fully
// transparent, it is black (composited over black).
const std::vector<uint8_t> kRows3x2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
const std::vector<uint8_t> kRows3x2Transparent = {1,  2,  3,  4, 5, 6, 7,  8,  9,  0, 0, 0,
                                                  10, 11, 12, 0, 0, 0, 16, 17, 18, 0, 0, 0};
// A grey sample fills all three channels: the bottom row is 7, 128, 200 and the top row 0, 100,
// 255. The 8-bit, 16-bit and alpha files must all come down to these bytes.
const std::vector<uint8_t> kGreyRows3x2 = {7, 7, 7, 128, 128, 128, 200, 200, 200, 0, 0, 0,
                                           0, 0, 0, 100, 100, 100, 255, 255, 255, 0, 0, 0};

struct PngCase {
  const char* file;
  // Points at one of the tables above, so that several files can share one expectation.
  const std::vector<uint8_t>* rows;
};

class PngVariant : public testing::TestWithParam<PngCase> {};

TEST_P(PngVariant, GivesTheRowsOfA24BitBitmap) {
  const Decoded decoded = LoadRows(Fixture(GetParam().file));
  EXPECT_EQ(3, decoded.width);
  EXPECT_EQ(2, decoded.height);
  EXPECT_EQ(24, decoded.bitCount);
  // Compares the whole buffer, so the three padding bytes of each row must be zero too. After a
  // failed load the buffer is empty and this fails without reading out of range.
  EXPECT_EQ(*GetParam().rows, decoded.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngVariant,
    testing::Values(PngCase{"rgb8_3x2.png", &kRows3x2}, PngCase{"rgb8_3x2_interlaced.png", &kRows3x2},
                    PngCase{"rgb16_3x2.png", &kRows3x2}, PngCase{"palette_3x2.png", &kRows3x2},
                    PngCase{"png_named.bmp", &kRows3x2}, PngCase{"palette_trns_3x2.png", &kRows3x2Transparent},
                    PngCase{"rgba8_3x2.png", &kRows3x2Transparent}, PngCase{"grey8_3x2.png", &kGreyRows3x2},
                    PngCase{"grey16_3x2.png", &kGreyRows3x2}, PngCase{"grey_alpha_3x2.png", &kGreyRows3x2}),
    [](const testing::TestParamInfo<PngCase>& info) {
      // Test names must be unique and may not contain a dot, so the name is cut there. A PNG under
      // a .bmp name gets a suffix: png_named.bmp becomes png_named_named_bmp.
      std::string name = info.param.file;
      return name.substr(0, name.find('.')) + (name.find(".bmp") != std::string::npos ? "_named_bmp" : "");
    });

// 16 x 16 JPEGs: the top half one colour, the bottom half another (BGR).
struct JpegCase {
  const char* file;
  uint8_t top[3];
  uint8_t bottom[3];
};

class JpegVariant : public testing::TestWithParam<JpegCase> {};

TEST_P(JpegVariant, GivesTheRowsOfA24BitBitmapWithinTheCodingError) {
  const Decoded decoded = LoadRows(Fixture(GetParam().file));
  // The size checks are fatal because the loops below index rows on the strength of them.
  ASSERT_EQ(16, decoded.width);
  ASSERT_EQ(16, decoded.height);
  EXPECT_EQ(24, decoded.bitCount);
  for (int row = 0; row < 16; ++row) {
    const uint8_t* expected = row < 8 ? GetParam().bottom : GetParam().top;  // bottom row first
    for (int x = 0; x < 16; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        // 16 pixels of 3 bytes make 48, already a multiple of 4, so rows have no padding. The last
        // index is 15 * 48 + 15 * 3 + 2 = 767, the end of the 768 bytes.
        const int got = decoded.rows[static_cast<size_t>(row * 48 + x * 3 + channel)];
        ASSERT_NEAR(expected[channel], got, 3) << "row " << row << ", pixel " << x << ", channel " << channel;
      }
    }
  }
}

// In BGR order {0, 0, 255} is red and {255, 0, 0} blue. The JPEG under a .png name must load like
// the others, so the content decides the format and not the extension.
INSTANTIATE_TEST_SUITE_P(Files, JpegVariant,
                         testing::Values(JpegCase{"colour_16x16.jpg", {0, 0, 255}, {255, 0, 0}},
                                         JpegCase{"progressive_16x16.jpg", {0, 0, 255}, {255, 0, 0}},
                                         JpegCase{"jpeg_named.png", {0, 0, 255}, {255, 0, 0}},
                                         JpegCase{"grey_16x16.jpg", {200, 200, 200}, {50, 50, 50}}),
                         [](const testing::TestParamInfo<JpegCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.')) +
                                  (name.find(".png") != std::string::npos ? "_named_png" : "");
                         });

TEST(ImageReader, FileInfoNamesTheFormatAndTheBitmapItLoadsAs) {
  struct Expected {
    const char* file;
    int format;
    LONG width, height;
    WORD bitCount;
  };
  // PNG and JPEG files report the 24 bits they load as, while the indexed bitmap keeps its own 8.
  for (const Expected& expected : {Expected{"rgb8_3x2_interlaced.png", CBITMAP_FORMAT_PNG, 3, 2, 24},
                                   Expected{"progressive_16x16.jpg", CBITMAP_FORMAT_JPEG, 16, 16, 24},
                                   Expected{"png_named.bmp", CBITMAP_FORMAT_PNG, 3, 2, 24},
                                   Expected{"indexed8_2x2.bmp", CBITMAP_FORMAT_BMP, 2, 2, 8}}) {
    CBitmap_FileInfo info = {};
    ASSERT_TRUE(CBitmap_ReadImageFileInfo(Fixture(expected.file).c_str(), &info)) << expected.file;
    EXPECT_EQ(expected.format, info.format) << expected.file;
    EXPECT_EQ(expected.width, info.width) << expected.file;
    EXPECT_EQ(expected.height, info.height) << expected.file;
    EXPECT_EQ(expected.bitCount, info.bitCount) << expected.file;
    EXPECT_EQ(CBITMAP_ERROR_NONE, CBitmap_GetLastLoadError(nullptr));
    LONG width = 0, height = 0;
    WORD bits = 0;
    // The call without a format must agree with the fuller one.
    EXPECT_TRUE(CBitmap_ReadFileInfo(Fixture(expected.file).c_str(), &width, &height, &bits));
    EXPECT_EQ(expected.width, width);
    EXPECT_EQ(expected.bitCount, bits);
  }
}

// One file that must not load and how it is turned down. The reason is worded to follow the file's
// name, as in "is empty".
struct Refusal {
  std::string path;
  int error;
  std::wstring reason;       // the whole reason, or its start when prefixOnly
  bool prefixOnly;           // the rest is the library's own words
  bool headerIsSound;        // the file information still answers (the damage is in the data)
};

void ExpectRefused(const Refusal& refusal) {
  const std::wstring path = Wide(refusal.path);
  EXPECT_EQ(nullptr, Load(path)) << refusal.path;
  const wchar_t* text = nullptr;
  // Read before the file information is asked for, and copied into a string below, so the
  // comparison concerns this load alone.
  EXPECT_EQ(refusal.error, CBitmap_GetLastLoadError(&text)) << refusal.path;
  // Building a string from a null pointer is undefined, hence the fatal check. It leaves only this
  // function, so a caller's loop goes on to the next refusal.
  ASSERT_NE(nullptr, text);
  const std::wstring reason(text);
  if (refusal.prefixOnly) {
    EXPECT_EQ(refusal.reason, reason.substr(0, refusal.reason.size())) << refusal.path;
  } else {
    EXPECT_EQ(refusal.reason, reason) << refusal.path;
  }
  CBitmap_FileInfo info = {};
  EXPECT_EQ(refusal.headerIsSound, CBitmap_ReadImageFileInfo(path.c_str(), &info) != FALSE) << refusal.path;
}

std::string FixturePath(const char* name) { return std::string(VISTREL_TEST_DATA_DIR) + "/" + name; }

TEST(ImageReader, RefusalsGiveTheirReason) {
  const std::wstring tooLarge = L" pixels, more than the largest image that can be loaded";
  const std::wstring formats = L"; textures load from BMP, PNG and JPEG files";
  // Of the damaged files, only the truncated PNG and JPEG still answer for their header; the
  // truncated bitmap is refused there too.
  const Refusal refusals[] = {
      {FixturePath("truncated_3x2.png"), CBITMAP_ERROR_PNG, L"is a damaged PNG file (", true, true},
      {FixturePath("bad_crc_3x2.png"), CBITMAP_ERROR_PNG, L"is a damaged PNG file (", true, false},
      {FixturePath("signature_only.png"), CBITMAP_ERROR_PNG, L"is a damaged PNG file (", true, false},
      {FixturePath("huge_3x2.png"), CBITMAP_ERROR_PNG, L"is 20000 x 20000" + tooLarge, false, false},
      {FixturePath("wide_3x2.png"), CBITMAP_ERROR_PNG, L"is a damaged PNG file (", true, false},
      {FixturePath("truncated_16x16.jpg"), CBITMAP_ERROR_JPEG, L"is a damaged JPEG file (", true, true},
      {FixturePath("cmyk_16x16.jpg"), CBITMAP_ERROR_JPEG,
       L"is a CMYK JPEG file; only grey and colour JPEG files load", false, false},
      {FixturePath("tiny.gif"), CBITMAP_ERROR_UNSUPPORTED_FORMAT, L"is a GIF image" + formats, false, false},
      {FixturePath("not_bitmap.bmp"), CBITMAP_ERROR_NOT_AN_IMAGE, L"is not a BMP, PNG or JPEG file", false, false},
      {FixturePath("empty.bmp"), CBITMAP_ERROR_NOT_AN_IMAGE, L"is empty", false, false},
      {FixturePath("rle8_2x2.bmp"), CBITMAP_ERROR_BITMAP, L"is a compressed bitmap (RLE or another packed form)", false,
       false},
      {FixturePath("truncated_24_4x4.bmp"), CBITMAP_ERROR_BITMAP, L"is a bitmap that ends before its pixels do", false,
       false},
      {FixturePath("huge_24.bmp"), CBITMAP_ERROR_BITMAP,
       L"is a bitmap larger than the largest image that can be loaded", false, false},
      {FixturePath("no_such_file.png"), CBITMAP_ERROR_UNREADABLE, L"cannot be opened (No such file or directory)",
       false, false},
      {VISTREL_TEST_DATA_DIR, CBITMAP_ERROR_NOT_A_FILE, L"is a directory, not a file", false, false},
      {"/dev/zero", CBITMAP_ERROR_NOT_A_FILE, L"is a device, not a file", false, false},
  };
  for (const Refusal& refusal : refusals) ExpectRefused(refusal);
}

// Restores the default side however a test ends.
struct MaxSide {
  // Setting a limit returns the one it replaces, which is kept for the destructor.
  explicit MaxSide(LONG side) : previous(CBitmap_SetMaxSide(side)) {}
  ~MaxSide() { CBitmap_SetMaxSide(previous); }
  LONG previous;
};

TEST(ImageReader, TheLargestSideIsTheCallersAndMemoryIsBoundedWhateverItSays) {
  EXPECT_EQ(16384, CBitmap_SetMaxSide(0));  // the default, and 0 keeps it
  {
    // The limit is inclusive: a picture 3 wide loads at 3.
    MaxSide limit(3);
    EXPECT_EQ(3, LoadRows(Fixture("rgb8_3x2.png")).width);
  }
  {
    // At 2 the 3 x 2 pictures fail by their width alone, as their height still fits.
    MaxSide limit(2);
    for (const char* file : {"rgb8_3x2.png", "rgb24_3x2.bmp", "colour_16x16.jpg"}) {
      EXPECT_EQ(nullptr, Load(Fixture(file))) << file;
    }
    ExpectRefused({FixturePath("rgb8_3x2.png"), CBITMAP_ERROR_PNG,
                   L"is 3 x 2 pixels, more than the largest image that can be loaded", false, false});
    ExpectRefused({FixturePath("colour_16x16.jpg"), CBITMAP_ERROR_JPEG,
                   L"is 16 x 16 pixels, more than the largest image that can be loaded", false, false});
  }
  {
    // 20000 x 20000 at 3 bytes is past the 1 GiB ceiling, however large the side may be.
    MaxSide limit(65536);
    // 20000 * 20000 * 3 is 1,200,000,000 bytes against 1,073,741,824, while 20000 is well under
    // the side limit, so only the memory bound can refuse it.
    ExpectRefused({FixturePath("huge_3x2.png"), CBITMAP_ERROR_PNG,
                   L"is 20000 x 20000 pixels, more than the largest image that can be loaded", false, false});
    ExpectRefused({FixturePath("huge_24.bmp"), CBITMAP_ERROR_BITMAP,
                   L"is a bitmap larger than the largest image that can be loaded", false, false});
  }
  // The returned value shows that the guards above put the default back.
  EXPECT_EQ(16384, CBitmap_SetMaxSide(16384));
}

// A named pipe nobody writes to would block an open for reading for good. The
// load runs in a child process, so a regression fails the test instead of hanging it.
TEST(ImageReader, ANamedPipeIsRefusedAtOnce) {
  // The process id keeps parallel runs apart. A leftover of the same name is removed first, since
  // mkfifo fails on an existing path.
  const std::string pipe = testing::TempDir() + "/vistrel_pipe_" + std::to_string(getpid()) + ".png";
  std::remove(pipe.c_str());
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    const bool refused = Load(Wide(pipe)) == nullptr && CBitmap_GetLastLoadError(nullptr) == CBITMAP_ERROR_NOT_A_FILE;
    CBitmap_FileInfo info = {};
    const bool noInfo = !CBitmap_ReadImageFileInfo(Wide(pipe).c_str(), &info);
    // Leaves without running the exit handlers or flushing the output buffers copied from the
    // parent; the exit status alone carries the verdict.
    _exit(refused && noInfo ? 0 : 1);
  }
  int status = 0;
  pid_t done = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // With WNOHANG, waitpid returns 0 while the child is still running, so the loop ends when the
  // child does or after 20 seconds.
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    // A child still blocked is killed and then reaped. done stays 0, which the check below reports
    // as the hang.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  // Comes before the fatal checks, which would return and leave the pipe behind.
  std::remove(pipe.c_str());
  ASSERT_NE(0, done) << "the load blocked on the named pipe";
  // The exit status only has a meaning if the child ended normally, so this is checked first.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(0, WEXITSTATUS(status));

  // In this process too, for the reason's text (the pipe is made again).
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  ExpectRefused({pipe, CBITMAP_ERROR_NOT_A_FILE, L"is a named pipe, not a file", false, false});
  std::remove(pipe.c_str());
}

}  // namespace
