/*
 * Reads what a window manager has published about an X display, and puts up a dock window that
 * reserves a strip along the top edge. Each query opens its own connection to the named display
 * and closes it before returning, so no state is shared between calls. A display that cannot be
 * opened gives false or nothing. The panel alone keeps its connection, because the X server
 * destroys a client's windows when that client disconnects.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace {

// Closes the display on every way out of a query, early returns included. Held is null when the
// display could not be opened; copying is deleted because two copies would close the same display
// twice.
struct Connection {
  explicit Connection(const std::string& name) : Held(XOpenDisplay(name.c_str())) {}
  ~Connection() {
    if (Held) XCloseDisplay(Held);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* Held;
};

// A property of 32-bit items (CARDINAL, WINDOW), as longs.
std::vector<long> Longs(Display* display, Window window, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // Xlib hands over items of format 32 as C longs, even where a long has 64 bits, hence the cast
  // to long. At most 64 items are read, and a property that is absent or of another type gives an
  // empty vector.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actual, &format,
                         &count, &after, &data) == Success &&
      data && format == 32)
    values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data) XFree(data);
  return values;
}

}  // namespace

bool WindowManagerRuns(const std::string& display) {
  const Connection x(display);
  return x.Held && !Longs(x.Held, DefaultRootWindow(x.Held), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

std::optional<XRect> WorkArea(const std::string& display) {
  const Connection x(display);
  if (!x.Held) return std::nullopt;
  // The property holds four numbers for each desktop, so the first four are the first desktop's.
  const std::vector<long> area = Longs(x.Held, DefaultRootWindow(x.Held), "_NET_WORKAREA", XA_CARDINAL);
  if (area.size() < 4) return std::nullopt;
  return XRect{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
               static_cast<int>(area[3])};
}

std::optional<XRect> FramedWindow(const std::string& display, unsigned long window) {
  const Connection x(display);
  if (!x.Held) return std::nullopt;
  const std::vector<long> frame = Longs(x.Held, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  XWindowAttributes attributes{};
  int root_x = 0, root_y = 0;
  Window child = None;
  // The attributes' own position is relative to the parent, which may be the manager's frame, so
  // the window's origin is translated to the root. An origin of (105, 130), a size of 400 x 300
  // and extents 5, 5, 30, 5 give (100, 100) and 410 x 335.
  if (frame.size() != 4 || !XGetWindowAttributes(x.Held, window, &attributes) ||
      !XTranslateCoordinates(x.Held, window, DefaultRootWindow(x.Held), 0, 0, &root_x, &root_y, &child))
    return std::nullopt;
  // The extents: left, right, top, bottom.
  return XRect{root_x - static_cast<int>(frame[0]), root_y - static_cast<int>(frame[2]),
               attributes.width + static_cast<int>(frame[0] + frame[1]),
               attributes.height + static_cast<int>(frame[2] + frame[3])};
}

std::optional<std::string> TitleBytes(const std::string& display, unsigned long window, const char* name) {
  const Connection x(display);
  if (!x.Held) return std::nullopt;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> text;
  // Any type is accepted, since title properties differ in their text type; the bytes are not
  // converted. The length counts 4-byte units, so up to 16384 bytes are read.
  if (XGetWindowProperty(x.Held, window, XInternAtom(x.Held, name, False), 0, 4096, False, AnyPropertyType, &actual,
                         &format, &count, &after, &data) == Success &&
      data && format == 8)
    text = std::string(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return text;
}

XPanel::XPanel(const std::string& display_name, int height) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return;
  const int width = DisplayWidth(display, DefaultScreen(display));
  const Window panel = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                           static_cast<unsigned>(height), 0, 0, 0);
  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
  // left, right, top, bottom, then the start and end of each edge's part.
  const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
  // The type and the struts are set before the window is mapped, so a window manager finds them
  // when it first handles the panel. With a height of 40 on a display 1920 wide, the top strut is
  // 40 from x 0 to 1919.
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
  // The older form of the property is just the first four of those values.
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 4);
  XMapWindow(display, panel);
  // Sends the buffered requests and waits until the server has processed them.
  XSync(display, False);
  Connection = display;
}

XPanel::~XPanel() {
  if (Connection) XCloseDisplay(static_cast<Display*>(Connection));
}

std::optional<unsigned long> WindowTitled(const std::string& display_name, const std::string& title) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return std::nullopt;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<unsigned long> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    // Only direct children of the root are looked at, from the bottom of the stack up, so the
    // lowest of several equal titles wins. A child without a title never matches.
    for (unsigned int i = 0; i < count && !found; ++i)
      if (TitleBytes(display_name, children[i], "_NET_WM_NAME") == title) found = children[i];
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return found;
}
