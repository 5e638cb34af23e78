#include "gdi/JpegFile.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>

namespace wexo::jpeg {

namespace {

// The library reports fatal errors through error_exit, which must not return:
// it jumps back to Decode, whose frame holds nothing with a destructor.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings stay off standard error; data that ends early is fatal, since the
// rows past it would be made up.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JumpBack(info);
}

bool IsLoadableColourSpace(J_COLOR_SPACE space) {
  return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB;
}

enum class Outcome { Ok, LibraryError, Refused };

// Everything that may jump back happens here, after the caller has made every
// object with a destructor. The rows are sized before the first scanline.
Outcome Decode(jpeg_decompress_struct& info, ErrorManager& errors, FILE* file, const ImageLimits& limits,
               bmp::BmpHeader& parsed, std::vector<uint8_t>* rows24, std::string& reason) {
  if (setjmp(errors.jump) != 0) return Outcome::LibraryError;
  jpeg_create_decompress(&info);
  // Progressive files keep every coefficient in memory: bound it by the same ceiling.
  info.mem->max_memory_to_use = static_cast<long>(limits.maxBytes);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
    reason = "is a CMYK JPEG file; only grey and colour JPEG files load";
    return Outcome::Refused;
  }
  if (!IsLoadableColourSpace(info.jpeg_color_space)) {
    reason = "is a JPEG file with " + std::to_string(info.num_components) +
             " colour components; only grey and colour JPEG files load";
    return Outcome::Refused;
  }
  const uint64_t rowBytes = RowBytes24(info.image_width);
  if (!FitsLimits(info.image_width, info.image_height, rowBytes, limits)) {
    reason = "is " + std::to_string(info.image_width) + " x " + std::to_string(info.image_height) +
             " pixels, more than the largest image that can be loaded";
    return Outcome::Refused;
  }
  parsed.width = static_cast<int32_t>(info.image_width);
  parsed.height = static_cast<int32_t>(info.image_height);
  parsed.bitCount = 24;
  parsed.rowBytes = rowBytes;
  if (rows24 == nullptr) return Outcome::Ok;

  rows24->assign(static_cast<size_t>(rowBytes) * info.image_height, 0);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  // Scanlines come top-down; bitmaps store the bottom row first.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows24->data() + static_cast<size_t>(info.output_height - 1 - info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  // Not jpeg_finish_decompress: what follows the last row (a missing EOI) does not matter.
  return Outcome::Ok;
}

}  // namespace

bool ReadStream(FILE* file, const ImageLimits& limits, bmp::BmpHeader& header, std::vector<uint8_t>* rows24,
                std::string& reason) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpBack;
  errors.base.emit_message = OnMessage;
  std::vector<uint8_t> pixels;
  bmp::BmpHeader parsed;
  const Outcome outcome = Decode(info, errors, file, limits, parsed, rows24 != nullptr ? &pixels : nullptr, reason);
  jpeg_destroy_decompress(&info);
  if (outcome == Outcome::LibraryError && errors.base.msg_code == JERR_NO_BACKING_STORE) {
    reason = "is a progressive JPEG file that needs more memory than the largest image that can be loaded";
  } else if (outcome == Outcome::LibraryError) {
    reason = std::string("is a damaged JPEG file (") + errors.message + ")";
  }
  if (outcome != Outcome::Ok) return false;
  if (rows24 != nullptr) rows24->swap(pixels);
  header = parsed;
  return true;
}

}  // namespace wexo::jpeg
