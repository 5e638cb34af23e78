// Pages for the reader tests: a private temporary directory per test, and the
// usual page frame around a scene's content.
#pragma once

#include <string>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TemporaryDirectory {
public:
  explicit TemporaryDirectory(const std::string& nameStem = "vistrel-x3d");
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& Path() const { return _path; }
  // Writes bytes to Path()/name and answers the full path.
  std::string Write(const std::string& name, const std::string& bytes) const;

private:
  std::string _path;
};

// html > body > x3d > scene around sceneContent, every element with its end tag.
std::string PageWithScene(const std::string& sceneContent);

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
