// A small X11 client for tests of the real executable: finds its top-level
// window by title, closes it as a window manager does (WM_DELETE_WINDOW) and
// takes a screenshot of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class X11Client {
public:
  X11Client();  // opens $DISPLAY
  ~X11Client();
  X11Client(const X11Client&) = delete;
  X11Client& operator=(const X11Client&) = delete;

  bool Connected() const { return _display != nullptr; }

  // Mapped windows whose title is exactly `title`.
  std::vector<unsigned long> FindWindows(const std::string& title);
  // Waits until at least one such window is mapped; 0 on timeout.
  unsigned long WaitForWindow(const std::string& title, int timeoutMilliseconds);

  // The root's children with map state and title, for failure messages.
  std::string DescribeTopLevels();

  bool SendDeleteWindow(unsigned long window);
  bool Resize(unsigned long window, int width, int height);

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top-down
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  };
  bool Grab(unsigned long window, Image& image);

private:
  void Collect(unsigned long window, const std::string& title, std::vector<unsigned long>& found, int depth);

  struct _XDisplay* _display = nullptr;
};
