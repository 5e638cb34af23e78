// A private folder for the pages a test opens, with the user's configuration
// folder inside it (XDG_CONFIG_HOME points there while it lives), and small
// pages to write into it.
#pragma once

#include <string>

class PageFolder {
public:
  PageFolder();   // a fresh folder under the system's temporary directory
  ~PageFolder();  // removes it with everything in it, and restores XDG_CONFIG_HOME
  PageFolder(const PageFolder&) = delete;
  PageFolder& operator=(const PageFolder&) = delete;

  const std::string& Path() const { return path; }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::wstring WideFile(const std::string& name) const;
  // The recent-pages list the viewer keeps for this folder's user.
  std::string RecentFile() const { return path + "/config/vistrel/recent"; }

  // Writes bytes in place: the file keeps its inode, as an editor saving in place does.
  static void WriteInPlace(const std::string& file, const std::string& bytes);
  // Writes bytes to a new file beside it and renames that over the file.
  static void WriteByRename(const std::string& file, const std::string& bytes);

private:
  std::string path;
  std::string savedConfigHome;
  bool hadConfigHome = false;
};

// A page whose scene holds `shapes` spheres of the colour "r g b", each in its own transform.
std::string SpherePage(int shapes, const std::string& colour = "0.9 0.1 0.1");
// A page with one box textured by url.
std::string TexturedPage(const std::string& url);
// A 24-bit bitmap of 2 x 2 pixels in one colour.
std::string TinyBitmap();
