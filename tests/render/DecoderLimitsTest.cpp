// The decoders' size limits below the C interface, which fixes the memory
// ceiling at 1 GiB: the arithmetic on crafted sizes, and a progressive JPEG
// whose coefficients need more memory than its rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gdi/ImageLimits.h"
#include "gdi/JpegFile.h"

namespace {

struct SizeCase {
  uint64_t width, height;
  int32_t maxSide;
  bool fits;
};

TEST(DecoderLimits, SizesAreCheckedWithoutOverflow) {
  const SizeCase cases[] = {
      {16384, 16384, 16384, true},         // 768 MiB of rows
      {16385, 1, 16384, false},            // a side past the caller's
      {18919, 18919, 32768, false},        // sides allowed, rows past 1 GiB
      {0xFFFFFFFFu, 0xFFFFFFFFu, INT32_MAX, false},  // the product would overflow 32 bits many times
      {0, 5, 16384, false},
  };
  for (const SizeCase& size : cases) {
    wexo::ImageLimits limits;
    limits.maxSide = size.maxSide;
    EXPECT_EQ(size.fits, wexo::FitsLimits(size.width, size.height, wexo::RowBytes24(size.width), limits))
        << size.width << " x " << size.height;
  }
}

TEST(DecoderLimits, AProgressiveJpegsCoefficientsCountAgainstTheCeiling) {
  // 512 x 512: 768 KiB of rows, but about 1.5 MiB of coefficients until the last scan.
  for (const uint64_t ceiling : {uint64_t{1} << 20, uint64_t{8} << 20}) {
    FILE* file = std::fopen(VISTREL_TEST_DATA_DIR "/progressive_512x512.jpg", "rb");
    ASSERT_NE(nullptr, file);
    wexo::ImageLimits limits;
    limits.maxBytes = ceiling;
    wexo::bmp::BmpHeader header;
    std::vector<uint8_t> rows;
    std::string reason;
    const bool loaded = wexo::jpeg::ReadStream(file, limits, header, &rows, reason);
    std::fclose(file);
    if (ceiling == (uint64_t{1} << 20)) {
      EXPECT_FALSE(loaded);
      EXPECT_EQ("is a progressive JPEG file that needs more memory than the largest image that can be loaded", reason);
    } else {
      ASSERT_TRUE(loaded) << reason;
      EXPECT_EQ(512, header.height);
      EXPECT_EQ(size_t{512} * 1536, rows.size());
    }
  }
}

}  // namespace
