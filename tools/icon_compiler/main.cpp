// vistrel_icon_compiler: turns pixel-art sources into icon files.
//
//   vistrel_icon_compiler embed OUT.cpp ART...   one single-image icon per art file,
//                                                embedded in a C++ source
//   vistrel_icon_compiler ico OUT.ico ART...     one icon file holding every art file
//                                                as one of its images
//   vistrel_icon_compiler png OUT.png SIZE ART... a SIZE x SIZE desktop icon, scaled
//                                                from the fitting art
//   vistrel_icon_compiler svg OUT.svg ART...     the largest art as an SVG
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CppEmitter.h"
#include "IcoWriter.h"
#include "IconArt.h"
#include "IconRaster.h"
#include "PngFile.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vistrel_icon_compiler embed OUT.cpp ART...\n"
                       "       vistrel_icon_compiler ico OUT.ico ART...\n"
                       "       vistrel_icon_compiler png OUT.png SIZE ART...\n"
                       "       vistrel_icon_compiler svg OUT.svg ART...\n");
  return 2;
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  file.close();
  if (!file) std::fprintf(stderr, "vistrel_icon_compiler: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string mode = argv[1];
  const std::string output = argv[2];
  if (mode != "embed" && mode != "ico" && mode != "png" && mode != "svg") return Usage();
  int firstArt = 3;
  int size = 0;
  if (mode == "png") {
    if (argc < 5) return Usage();
    size = std::atoi(argv[3]);
    if (size < 1 || size > 1024) return Usage();
    firstArt = 4;
  }

  std::vector<IconArt::Image> images;
  for (int i = firstArt; i < argc; ++i) {
    IconArt::Image image;
    std::string error;
    if (!IconArt::Load(argv[i], image, error)) {
      std::fprintf(stderr, "vistrel_icon_compiler: %s\n", error.c_str());
      return 1;
    }
    images.push_back(std::move(image));
  }

  if (mode == "png") {
    const std::vector<uint8_t> rgba = IconRaster::ScaleToRgba(IconRaster::ArtFor(images, size), size);
    std::string error;
    if (PngFile::Write(output, rgba, size, size, PngFile::Channels::Rgba, error)) return 0;
    std::fprintf(stderr, "vistrel_icon_compiler: %s\n", error.c_str());
    return 1;
  }
  if (mode == "svg") {
    const std::string svg = IconRaster::Svg(IconRaster::ArtFor(images, 1 << 30));
    return WriteFile(output, svg.data(), svg.size()) ? 0 : 1;
  }
  if (mode == "ico") {
    const std::vector<uint8_t> bytes = IcoWriter::Write(images);
    return WriteFile(output, bytes.data(), bytes.size()) ? 0 : 1;
  }
  std::vector<CppEmitter::Embedded> icons;
  for (const IconArt::Image& image : images) {
    for (const CppEmitter::Embedded& other : icons) {
      if (other.name == image.name) {
        std::fprintf(stderr, "vistrel_icon_compiler: icon %s is defined twice\n", image.name.c_str());
        return 1;
      }
    }
    icons.push_back({image.name, IcoWriter::Write({image})});
  }
  const std::string source = CppEmitter::Emit(icons);
  return WriteFile(output, source.data(), source.size()) ? 0 : 1;
}
