/*
 * Gives each test a temporary directory and redirects XDG_CONFIG_HOME into it from construction to
 * destruction. The environment belongs to the whole process, so overlapping folders must be
 * destroyed in reverse order for the first saved value to come back. The free functions build page
 * and bitmap bytes as strings, which the static writers can put on disk.
 */
#include "PageFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "wexo/utf8.h"

namespace fs = std::filesystem;

PageFolder::PageFolder() {
  std::string pattern = (fs::temp_directory_path() / "vistrel-open-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated copy of the
  // pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = buffer.data();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  hadConfigHome = config != nullptr;
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (hadConfigHome) savedConfigHome = config;
  setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
}

PageFolder::~PageFolder() {
  if (hadConfigHome) {
    setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::error_code ignored;
  // Owner rights come back first, so a test that took them from the folder doesn't block the
  // removal. The error_code overloads keep file system errors from throwing out of the destructor.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path, ignored);
}

std::wstring PageFolder::WideFile(const std::string& name) const { return wexo::utf8::Decode(File(name)); }

void PageFolder::WriteInPlace(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void PageFolder::WriteByRename(const std::string& file, const std::string& bytes) {
  const std::string temporary = file + ".new";
  // The stream is closed when this returns, so the rename publishes a fully written file.
  WriteInPlace(temporary, bytes);
  fs::rename(temporary, file);
}

std::string SpherePage(int shapes, const std::string& colour) {
  std::string page = "<html><body><x3d><scene>\n";
  for (int i = 0; i < shapes; ++i) {
    page += "<transform translation=\"" + std::to_string(3 * i) +
            " 0 0\"><shape><appearance><material diffuseColor=\"" + colour +
            "\"></material></appearance><sphere></sphere></shape></transform>\n";
  }
  return page + "</scene></x3d></body></html>\n";
}

std::string TexturedPage(const std::string& url) {
  return "<html><body><x3d><scene><shape><appearance><material diffuseColor=\"1 1 1\"></material>"
         "<imageTexture url=\"" +
         url + "\"></imageTexture></appearance><box></box></shape></scene></x3d></body></html>\n";
}

std::string TinyBitmap() {
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  const std::string row = std::string("\x20\x80\xE0\x20\x80\xE0", 6) + std::string(2, '\0');  // padded to 8
  const std::string pixels = row + row;
  // The headers take 54 bytes and the two padded rows 16, giving a file size of 70.
  std::string bmp = "BM" + le32(54 + static_cast<uint32_t>(pixels.size())) + le32(0) + le32(54);
  bmp += le32(40) + le32(2) + le32(2) + le16(1) + le16(24) + le32(0) + le32(static_cast<uint32_t>(pixels.size())) +
         le32(2835) + le32(2835) + le32(0) + le32(0);
  return bmp + pixels;
}
