// The bitmap behind an HBITMAP from LoadImageW: the file's header and, for
// 24-bit files, its pixel rows bottom-up. Other bit counts carry no pixels;
// their header still answers GetDIBits so callers can report the bit count.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/BmpFile.h"
#include "gdi/GdiObject.h"

namespace wexo {

class DibBitmap final : public GdiObject {
public:
  DibBitmap(const bmp::BmpHeader& header, std::vector<uint8_t> rows24)
      : _header(header), _rows(std::move(rows24)) {}

  const bmp::BmpHeader& Header() const { return _header; }
  bool HasPixels() const { return !_rows.empty(); }
  const uint8_t* Row(int32_t bottomUpIndex) const {
    return _rows.data() + static_cast<size_t>(bottomUpIndex) * static_cast<size_t>(_header.rowBytes);
  }

  // The handle callers see is the GdiObject subobject, so DeleteObject finds it.
  static DibBitmap* FromHandle(const void* handle) {
    return dynamic_cast<DibBitmap*>(GdiObject::FromHandle(handle));
  }

private:
  bmp::BmpHeader _header;
  std::vector<uint8_t> _rows;
};

}  // namespace wexo
