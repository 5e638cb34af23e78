// The bitmap reader behind LoadImageW / GetDIBits / DeleteObject and the header
// query for tools, over the fixture corpus in data/ (see data/make_corpus.py).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "wexo/bitmap.h"
#include "wexo/windows_subset.h"

namespace {

// Asks for the header alone: zero lines and a null pixel pointer. biSize has to be set before the
// call, since GetDIBits checks it. A failed query is recorded as a test failure, but the caller
// still gets the structure back.
BITMAPINFO HeaderOf(HBITMAP bitmap) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  EXPECT_NE(0, GetDIBits(AnyDc(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS));
  return info;
}

// The rows make_corpus.py writes for every 3 x 2 image: bottom row first,
// 9 bytes of BGR and 3 of padding each.
const std::vector<uint8_t> kRows3x2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};

class Readable24BitFile : public testing::TestWithParam<const char*> {};

TEST_P(Readable24BitFile, GivesBottomUpRowsPaddedToFourBytes) {
  HBITMAP bitmap = Load(Fixture(GetParam()));
  ASSERT_NE(nullptr, bitmap);
  BITMAPINFO info = HeaderOf(bitmap);
  EXPECT_EQ(3, info.bmiHeader.biWidth);
  EXPECT_EQ(2, info.bmiHeader.biHeight);
  EXPECT_EQ(24, info.bmiHeader.biBitCount);

  // A row is 3 * 3 = 9 bytes padded to 12, so two rows fill 24 bytes. The 8 bytes of 0xEE behind
  // them must survive, which shows that GetDIBits writes no further than the last row.
  std::vector<uint8_t> rows(kRows3x2.size() + 8, 0xEE);  // guard bytes after the rows
  EXPECT_EQ(2, GetDIBits(AnyDc(), bitmap, 0, 2, rows.data(), &info, DIB_RGB_COLORS));
  EXPECT_EQ(kRows3x2, std::vector<uint8_t>(rows.begin(), rows.begin() + 24));
  EXPECT_EQ(std::vector<uint8_t>(8, 0xEE), std::vector<uint8_t>(rows.begin() + 24, rows.end()));
  EXPECT_TRUE(DeleteObject(bitmap));
}

// Each of these files must give the very same rows, whatever its header type or stored row order.
// For the top-down file this means that the reader has to turn the rows over.
INSTANTIATE_TEST_SUITE_P(StoredForms, Readable24BitFile,
                         testing::Values("rgb24_3x2.bmp", "rgb24_3x2_topdown.bmp", "rgb24_core_3x2.bmp",
                                         "rgb24_3x2_v5.bmp"));

TEST(BitmapReader, RowsFromAStartLineAreClippedToTheImage) {
  HBITMAP bitmap = Load(Fixture("rgb24_3x2.bmp"));
  ASSERT_NE(nullptr, bitmap);
  BITMAPINFO info = HeaderOf(bitmap);
  std::vector<uint8_t> row(12, 0);
  EXPECT_EQ(1, GetDIBits(AnyDc(), bitmap, 1, 5, row.data(), &info, DIB_RGB_COLORS));
  EXPECT_EQ(std::vector<uint8_t>(kRows3x2.begin() + 12, kRows3x2.end()), row);
  // A start line equal to the height leaves nothing to copy and gives 0.
  EXPECT_EQ(0, GetDIBits(AnyDc(), bitmap, 2, 1, row.data(), &info, DIB_RGB_COLORS));
  DeleteObject(bitmap);
}

struct OtherBitCount {
  const char* file;
  WORD bitCount;
};

class LoadableOtherBitCount : public testing::TestWithParam<OtherBitCount> {};

// These load, so their real bit count can be reported, but give no pixels.
TEST_P(LoadableOtherBitCount, ReportsItsBitCountAndRefusesPixels) {
  HBITMAP bitmap = Load(Fixture(GetParam().file));
  ASSERT_NE(nullptr, bitmap);
  BITMAPINFO info = HeaderOf(bitmap);
  EXPECT_EQ(GetParam().bitCount, info.bmiHeader.biBitCount);
  EXPECT_EQ(2, info.bmiHeader.biWidth);
  EXPECT_EQ(2, info.bmiHeader.biHeight);
  // The request is changed to 24 bits, the format the reader does hand out, to show that it does
  // not convert other formats either.
  info.bmiHeader.biBitCount = 24;
  std::vector<uint8_t> rows(64, 0);
  EXPECT_EQ(0, GetDIBits(AnyDc(), bitmap, 0, 2, rows.data(), &info, DIB_RGB_COLORS));
  EXPECT_TRUE(DeleteObject(bitmap));
}

INSTANTIATE_TEST_SUITE_P(Corpus, LoadableOtherBitCount,
                         testing::Values(OtherBitCount{"indexed8_2x2.bmp", 8}, OtherBitCount{"rgba32_2x2.bmp", 32},
                                         OtherBitCount{"bitfields32_2x2.bmp", 32}));

class RefusedFile : public testing::TestWithParam<const char*> {};

TEST_P(RefusedFile, DoesNotLoadAndHasNoFileInfo) {
  EXPECT_EQ(nullptr, Load(Fixture(GetParam())));
  // The odd starting values show that a refused file leaves the outputs untouched, not merely
  // zeroed.
  LONG width = -7, height = -7;
  WORD bits = 7;
  EXPECT_FALSE(CBitmap_ReadFileInfo(Fixture(GetParam()).c_str(), &width, &height, &bits));
  EXPECT_EQ(-7, width);
  EXPECT_EQ(-7, height);
  EXPECT_EQ(7, bits);
}

INSTANTIATE_TEST_SUITE_P(Corpus, RefusedFile,
                         testing::Values("rle8_2x2.bmp", "truncated_24_4x4.bmp", "huge_24.bmp", "overflow_24.bmp",
                                         "zero_width_24.bmp", "zero_height_24.bmp", "negative_width_24.bmp",
                                         "min_height_24.bmp", "offset_past_end_24.bmp", "header_cut.bmp",
                                         "not_bitmap.bmp", "empty.bmp", "no_such_file.bmp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // googletest allows only letters, digits and underscores in a test
                           // name, so the extension is cut off: "rle8_2x2.bmp" becomes "rle8_2x2".
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST(BitmapReader, LargestAcceptedSizeIsTheLimitItself) {
  // 16384 x 1 at 24 bits: a complete file at the limit loads.
  const std::string path = testing::TempDir() + "/vistrel_limit_16384x1.bmp";
  // 16384 * 3 = 49152 is already a multiple of 4, so the row needs no padding. The 54 bytes before
  // it are the 14-byte file header and the 40-byte info header, 49206 in all.
  const uint32_t rowBytes = 16384 * 3, fileSize = 54 + rowBytes;
  std::vector<uint8_t> file(fileSize, 0);
  // The fields lie at offsets such as 2, 10 and 14 that are not aligned for a uint32_t, so they
  // are copied as bytes and not written through a cast pointer. The copy keeps the machine's byte
  // order, and a BMP file is little-endian.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&file[at], &v, 2); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, fileSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, 16384);
  put32(22, 1);
  put16(26, 1);
  put16(28, 24);
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, out);
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);

  LONG width = 0, height = 0;
  WORD bits = 0;
  // Widens the path character by character, which is right only while the temporary directory's
  // name is plain ASCII.
  const std::wstring wide(path.begin(), path.end());
  EXPECT_TRUE(CBitmap_ReadFileInfo(wide.c_str(), &width, &height, &bits));
  EXPECT_EQ(16384, width);
  EXPECT_EQ(1, height);
  EXPECT_EQ(24, bits);

  put32(18, 16385);  // one pixel wider than the limit
  out = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  EXPECT_FALSE(CBitmap_ReadFileInfo(wide.c_str(), &width, &height, &bits));
  std::remove(path.c_str());
}

TEST(BitmapReader, FileInfoNamesTheHeaderWithoutReadingPixels) {
  LONG width = 0, height = 0;
  WORD bits = 0;
  EXPECT_TRUE(CBitmap_ReadFileInfo(Fixture("rgb24_3x2_topdown.bmp").c_str(), &width, &height, &bits));
  EXPECT_EQ(3, width);
  EXPECT_EQ(2, height);  // positive whatever the stored order
  EXPECT_EQ(24, bits);
  // Each output pointer may be null when the caller does not want that value. The 8-bit file
  // answers here although its pixels cannot be fetched.
  EXPECT_TRUE(CBitmap_ReadFileInfo(Fixture("indexed8_2x2.bmp").c_str(), nullptr, nullptr, &bits));
  EXPECT_EQ(8, bits);
  EXPECT_FALSE(CBitmap_ReadFileInfo(nullptr, &width, &height, &bits));
}

TEST(BitmapReader, LoadImageOnlyReadsBitmapFiles) {
  const std::wstring path = Fixture("rgb24_3x2.bmp");
  // Only the address is used, as an instance handle that is not null; the value is never read.
  int module;
  EXPECT_EQ(nullptr, LoadImageW(reinterpret_cast<HINSTANCE>(&module), path.c_str(), IMAGE_BITMAP, 0, 0,
                                LR_LOADFROMFILE));                                               // resources
  EXPECT_EQ(nullptr, LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));  // not a file
  // The image is 3 x 2, so asking for 8 x 8 would need scaling.
  EXPECT_EQ(nullptr, LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 8, 8, LR_LOADFROMFILE));     // scaling
  EXPECT_EQ(nullptr, LoadImageW(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  EXPECT_EQ(nullptr, LoadImageW(nullptr, Fixture("").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));  // a folder
}

TEST(BitmapReader, GetDIBitsRefusesMissingArguments) {
  HBITMAP bitmap = Load(Fixture("rgb24_3x2.bmp"));
  ASSERT_NE(nullptr, bitmap);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  EXPECT_EQ(0, GetDIBits(nullptr, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS));
  EXPECT_EQ(0, GetDIBits(AnyDc(), bitmap, 0, 0, nullptr, nullptr, DIB_RGB_COLORS));
  // 12 is the size of the older BITMAPCOREHEADER. A file may carry that header, as
  // rgb24_core_3x2.bmp does, but the caller's structure may not.
  info.bmiHeader.biSize = 12;
  EXPECT_EQ(0, GetDIBits(AnyDc(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS));
  DeleteObject(bitmap);
}

TEST(BitmapReader, DeleteObjectRefusesHandlesItDidNotIssue) {
  // The address of a local variable is a valid pointer that no load returned, so DeleteObject
  // cannot take a handle's word for it and must know which ones it issued.
  int foreign = 0;
  EXPECT_FALSE(DeleteObject(&foreign));
  EXPECT_FALSE(DeleteObject(nullptr));
  HBITMAP bitmap = Load(Fixture("rgb24_3x2.bmp"));
  ASSERT_NE(nullptr, bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  // The variable still holds the old pointer after the deletion. Both this call and the GetDIBits
  // call below must recognise it as gone, so a handle has to be checked before what it points to
  // is used.
  EXPECT_FALSE(DeleteObject(bitmap));  // already gone
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  EXPECT_EQ(0, GetDIBits(AnyDc(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS));
}

}  // namespace
