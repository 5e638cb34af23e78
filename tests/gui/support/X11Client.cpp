/*
 * Finds, closes, resizes and photographs windows of other programs through Xlib. The constructor
 * opens the connection that all methods share, and the public ones check it first, directly or
 * through FindWindows, so a client without a display reports failure instead of crashing.
 * WaitForWindow polls FindWindows, which walks the window tree with Collect and compares titles
 * from TitleOf. The window id it returns is what the closing, resizing and grabbing methods take.
 */
#include "X11Client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>

namespace {
// Windows of other clients come and go while we walk the tree; a query on one
// that just went must not end the test process (Xlib's default handler exits).
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

X11Client::X11Client() {
  // A busy server may turn a connection away for a moment (while the viewer starts).
  for (int attempt = 0; attempt < 50 && _display == nullptr; ++attempt) {
    // With no server at all, the 50 attempts of 100 ms each hold the constructor up for about 5
    // seconds.
    _display = XOpenDisplay(nullptr);
    if (_display == nullptr) usleep(100000);
  }
  // The handler applies to the whole process, not just this connection. Failed requests then show
  // up only in the return values of the Xlib calls.
  XSetErrorHandler(IgnoreXError);
}

X11Client::~X11Client() {
  if (_display != nullptr) XCloseDisplay(_display);
}

namespace {

std::string TitleOf(Display* display, Window window) {
  // GTK writes the UTF-8 title to _NET_WM_NAME and a legacy copy to WM_NAME.
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length limit of 1024 counts 32-bit units, so up to 4096 bytes of title are read. If the
  // property is missing, the call still succeeds but data stays null, and the older name below is
  // used.
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

}  // namespace

// Depth 0 is the root, which is never a match itself. Its children and grandchildren are tested,
// because a window manager may put a program's window inside a frame window of its own.
void X11Client::Collect(unsigned long window, const std::string& title, std::vector<unsigned long>& found,
                        int depth) {
  XWindowAttributes attributes;
  if (depth > 0 && XGetWindowAttributes(_display, window, &attributes) && attributes.map_state == IsViewable &&
      TitleOf(_display, window) == title) {
    found.push_back(window);
  }
  if (depth >= 2) return;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // The window may have gone since its parent was listed; its branch is then simply skipped.
  if (!XQueryTree(_display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) Collect(children[i], title, found, depth + 1);
  if (children != nullptr) XFree(children);
}

std::string X11Client::DescribeTopLevels() {
  std::string text;
  if (_display == nullptr) return "no display";
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(_display, DefaultRootWindow(_display), &root, &parent, &children, &count)) return "no tree";
  for (unsigned int i = 0; i < count; ++i) {
    // Zeroed so that a window that vanishes before the query prints map 0 rather than leftover
    // memory. A viewable window prints 2.
    XWindowAttributes attributes = {};
    XGetWindowAttributes(_display, children[i], &attributes);
    text += std::to_string(children[i]) + " map " + std::to_string(attributes.map_state) + " '" +
            TitleOf(_display, children[i]) + "'\n";
  }
  if (children != nullptr) XFree(children);
  return text;
}

std::vector<unsigned long> X11Client::FindWindows(const std::string& title) {
  std::vector<unsigned long> found;
  if (_display == nullptr) return found;
  Collect(DefaultRootWindow(_display), title, found, 0);
  return found;
}

// Looks every 50 ms and returns the first match in tree order. A timeout of 0 returns 0 without
// looking, and without a display the full timeout passes first.
unsigned long X11Client::WaitForWindow(const std::string& title, int timeoutMilliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::vector<unsigned long> found = FindWindows(title);
    if (!found.empty()) return found.front();
    usleep(50000);
  }
  return 0;
}

// Sends the WM_PROTOCOLS message by which a window manager asks a program to close its window; the
// program itself decides what to do. True means the event was sent, not that the window has
// closed.
bool X11Client::SendDeleteWindow(unsigned long window) {
  if (_display == nullptr) return false;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(_display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(_display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  const bool sent = XSendEvent(_display, window, False, NoEventMask, &event) != 0;
  XFlush(_display);
  return sent;
}

bool X11Client::Resize(unsigned long window, int width, int height) {
  if (_display == nullptr) return false;
  XResizeWindow(_display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Sends the buffered request out now. Nothing waits for the new size, so a caller must allow
  // time before relying on it.
  XFlush(_display);
  return true;
}

bool X11Client::Grab(unsigned long window, Image& image) {
  if (_display == nullptr) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(_display, window, &attributes)) return false;
  // The server refuses this for a window that isn't viewable or lies partly off the screen; the
  // result is then null. On every failure path image is left as it was.
  XImage* shot = XGetImage(_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (shot == nullptr) return false;
  image.width = attributes.width;
  image.height = attributes.height;
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      uint8_t* out = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      // The shifts fit the usual 24-bit layout with red in bits 16 to 23, green in 8 to 15 and
      // blue in 0 to 7: pixel 0x3366CC gives 0x33, 0x66, 0xCC.
      out[0] = static_cast<uint8_t>((pixel & shot->red_mask) >> 16);
      out[1] = static_cast<uint8_t>((pixel & shot->green_mask) >> 8);
      out[2] = static_cast<uint8_t>(pixel & shot->blue_mask);
    }
  }
  XDestroyImage(shot);
  return true;
}
