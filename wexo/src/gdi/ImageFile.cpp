/*
 * Turns a path into a header and pixel rows, or into an error code with a short reason.
 * ReadImageFile opens the path through OpenRegularFile, looks at the first bytes, rewinds and
 * hands the stream to the BMP, PNG or JPEG reader. One ImageReadResult passes through these steps,
 * and the step that fails leaves its error and reason there.
 */
#include "gdi/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "gdi/JpegFile.h"
#include "gdi/PngFile.h"

namespace wexo {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// What a path names when it is not a regular file.
const char* NotAFileReason(mode_t mode) {
  // These texts start with a verb, like the other reasons here, so a caller can put the path in
  // front.
  if (S_ISDIR(mode)) return "is a directory, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

// Opens only regular files. The type is checked before opening, so a pipe or a
// device is never opened for reading; the open itself does not block, and the
// type is checked again on the open file, in case the path changed meanwhile.
FilePtr OpenRegularFile(const std::string& path, uint64_t& size, ImageReadResult& result) {
  // stat follows symbolic links, so a link to a regular file is accepted and a link to a directory
  // is refused.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    result.error = CBITMAP_ERROR_UNREADABLE;
    result.reason = std::string("cannot be opened (") + std::strerror(errno) + ")";
    return nullptr;
  }
  if (!S_ISREG(status.st_mode)) {
    result.error = CBITMAP_ERROR_NOT_A_FILE;
    result.reason = NotAFileReason(status.st_mode);
    return nullptr;
  }
  // O_NONBLOCK keeps the open from waiting if a pipe has taken the file's place since stat.
  // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
  // descriptor out of programs started later.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.error = CBITMAP_ERROR_UNREADABLE;
    result.reason = std::string("cannot be opened (") + std::strerror(errno) + ")";
    return nullptr;
  }
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    // No stream owns the descriptor yet, so it has to be closed by hand here.
    close(fd);
    result.error = CBITMAP_ERROR_NOT_A_FILE;
    result.reason = NotAFileReason(status.st_mode);
    return nullptr;
  }
  // On success the stream owns fd and fclose closes both. On failure fd still belongs to this
  // function, hence the close below.
  FilePtr file(fdopen(fd, "rb"));
  if (!file) {
    close(fd);
    result.error = CBITMAP_ERROR_UNREADABLE;
    result.reason = "cannot be opened (out of memory)";
    return nullptr;
  }
  // This size comes from fstat on the open descriptor, so it describes the file being read even if
  // the path now names another one.
  size = static_cast<uint64_t>(status.st_size);
  return file;
}

const char* BitmapReason(bmp::BmpStatus status) {
  switch (status) {
    case bmp::BmpStatus::Ok: return "";
    case bmp::BmpStatus::Unreadable: return "cannot be read";
    case bmp::BmpStatus::NotBitmap: return "is a bitmap with an unknown header form";
    case bmp::BmpStatus::BadHeader: return "is a bitmap with a damaged header";
    case bmp::BmpStatus::BadDimensions: return "is a bitmap without pixels (a zero or negative side)";
    case bmp::BmpStatus::TooLarge: return "is a bitmap larger than the largest image that can be loaded";
    case bmp::BmpStatus::Compressed: return "is a compressed bitmap (RLE or another packed form)";
    case bmp::BmpStatus::Truncated: return "is a bitmap that ends before its pixels do";
  }
  // Reached only for a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new status lacks a text.
  return "cannot be read";
}

void ReadBitmap(FILE* file, uint64_t size, const ImageLimits& limits, bool withPixels, ImageReadResult& result) {
  // The BMP reader alone needs the file size, to check the pixel block against it. It returns a
  // status, which is translated here, whereas the PNG and JPEG readers write their reason
  // themselves.
  const bmp::BmpStatus status = bmp::ReadStream(file, size, limits, result.header, withPixels ? &result.rows : nullptr);
  if (status != bmp::BmpStatus::Ok) {
    result.error = CBITMAP_ERROR_BITMAP;
    result.reason = BitmapReason(status);
  }
}

}  // namespace

int DetectImageFormat(const uint8_t* bytes, size_t count) {
  auto startsWith = [&](const char* signature, size_t length, size_t at = 0) {
    // The length test comes first, so a short file is never compared past its bytes. WEBP at
    // offset 8 needs 8 + 4 = 12 bytes; a 10-byte file starting with RIFF therefore matches
    // nothing.
    return count >= at + length && std::memcmp(bytes + at, signature, length) == 0;
  };
  if (startsWith("BM", 2)) return CBITMAP_FORMAT_BMP;
  if (startsWith("\x89PNG\r\n\x1a\n", 8)) return CBITMAP_FORMAT_PNG;
  if (startsWith("\xff\xd8\xff", 3)) return CBITMAP_FORMAT_JPEG;
  if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return CBITMAP_FORMAT_GIF;
  if (startsWith("RIFF", 4) && startsWith("WEBP", 4, 8)) return CBITMAP_FORMAT_WEBP;
  // Both TIFF signatures contain a zero byte, which is why lengths are passed explicitly and
  // memcmp is used instead of a string comparison.
  if (startsWith("II*\0", 4) || startsWith("MM\0*", 4)) return CBITMAP_FORMAT_TIFF;
  return CBITMAP_FORMAT_NONE;
}

ImageReadResult ReadImageFile(const std::string& path, const ImageLimits& limits, bool withPixels) {
  ImageReadResult result;
  uint64_t size = 0;
  FilePtr file = OpenRegularFile(path, size, result);
  if (!file) return result;

  uint8_t signature[12] = {};
  // A file shorter than 12 bytes is no error here: count holds what was read, and detection works
  // with that many.
  const size_t count = std::fread(signature, 1, sizeof signature, file.get());
  result.format = DetectImageFormat(signature, count);
  // The decoders expect the stream at its signature, which the read above has consumed.
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) {
    result.error = CBITMAP_ERROR_UNREADABLE;
    result.reason = "cannot be read";
    return result;
  }
  std::vector<uint8_t>* rows = withPixels ? &result.rows : nullptr;
  switch (result.format) {
    case CBITMAP_FORMAT_BMP:
      ReadBitmap(file.get(), size, limits, withPixels, result);
      break;
    case CBITMAP_FORMAT_PNG:
      // The reader has already filled the reason when it returns false, so only the error code is
      // added.
      if (!png::ReadStream(file.get(), limits, result.header, rows, result.reason)) result.error = CBITMAP_ERROR_PNG;
      break;
    case CBITMAP_FORMAT_JPEG:
      if (!jpeg::ReadStream(file.get(), limits, result.header, rows, result.reason)) result.error = CBITMAP_ERROR_JPEG;
      break;
    case CBITMAP_FORMAT_GIF:
    case CBITMAP_FORMAT_WEBP:
    case CBITMAP_FORMAT_TIFF:
      // These formats are recognised only so that the message can name them; no decoder is called.
      result.error = CBITMAP_ERROR_UNSUPPORTED_FORMAT;
      result.reason = result.format == CBITMAP_FORMAT_GIF    ? "is a GIF image; textures load from BMP, PNG and JPEG files"
                      : result.format == CBITMAP_FORMAT_WEBP ? "is a WebP image; textures load from BMP, PNG and JPEG files"
                                                             : "is a TIFF image; textures load from BMP, PNG and JPEG files";
      break;
    default:
      result.error = CBITMAP_ERROR_NOT_AN_IMAGE;
      result.reason = count == 0 ? "is empty" : "is not a BMP, PNG or JPEG file";
      break;
  }
  // A failed read hands out no pixels. The format stays set, so a caller can still tell which kind
  // of file failed.
  if (result.error != CBITMAP_ERROR_NONE) result.rows.clear();
  return result;
}

}  // namespace wexo
