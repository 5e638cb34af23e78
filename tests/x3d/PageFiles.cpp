/*
 * Gives the reader tests real files to load: the constructor creates a directory, Write() puts
 * pages such as those from PageWithScene() into it, and the destructor removes it all.
 */
#include "PageFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

TemporaryDirectory::TemporaryDirectory(const std::string& nameStem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (nameStem + "-XXXXXX")).string();
  // mkdtemp() replaces the X characters in place, so it needs a writable copy with a terminator.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  _path = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error code remove_all() reports failures without throwing, which in a destructor would
  // end the program.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::string TemporaryDirectory::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = _path + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  return path;
}

std::string PageWithScene(const std::string& sceneContent) {
  return "<html><head><title>t</title></head><body><x3d width=\"400px\" height=\"300px\"><scene>" + sceneContent +
         "</scene></x3d></body></html>\n";
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
