#pragma once

#include <optional>
#include <string>

// What a desktop's window manager and panel make of an X display, as the window tests
// read it and set it up.
struct XRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Inside(const XRect& outer) const {
    return X >= outer.X && Y >= outer.Y && X + Width <= outer.X + outer.Width && Y + Height <= outer.Y + outer.Height;
  }
};

// Whether a window manager has said that it runs (_NET_SUPPORTING_WM_CHECK on the root).
bool WindowManagerRuns(const std::string& display);
// The usable area the window manager gives (_NET_WORKAREA, the first desktop's).
std::optional<XRect> WorkArea(const std::string& display);
// The window on the root with the frame the window manager put round it (_NET_FRAME_EXTENTS);
// nothing until the frame is known.
std::optional<XRect> FramedWindow(const std::string& display, unsigned long window);
// A title property of a window (WM_NAME, _NET_WM_NAME) as its bytes; nothing when it has none.
std::optional<std::string> TitleBytes(const std::string& display, unsigned long window, const char* name);
// A window on the root whose title (_NET_WM_NAME) is `title`; nothing when there is none.
std::optional<unsigned long> WindowTitled(const std::string& display, const std::string& title);

// A panel along the display's top edge, as a desktop's is: a dock window that keeps
// its height out of the usable area (_NET_WM_STRUT_PARTIAL), for as long as it lives.
class XPanel {
 public:
  XPanel(const std::string& display, int height);
  ~XPanel();
  XPanel(const XPanel&) = delete;
  XPanel& operator=(const XPanel&) = delete;
  bool Shown() const { return Connection != nullptr; }

 private:
  void* Connection = nullptr;
};
