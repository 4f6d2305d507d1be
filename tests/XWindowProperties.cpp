/*
 * Reads a window's icon and smallest size, and counts how often its title is set. The two readers
 * use a connection only for the call, while the title counter keeps its own open, because the
 * server reports changes to the connection that asked for them.
 */
#include "XWindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::optional<WindowIconImage> WindowIcon(const std::string& display_name, unsigned long window) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::optional<WindowIconImage> icon;
  // Width, height, then ARGB pixels, each in a long.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                         &type, &format, &count, &left, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count >= 2) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    const unsigned long width = values[0], height = values[1];
    // The size comes from the property itself, so it is checked against the items received before
    // any pixel is read: a 16 x 16 icon needs 258.
    if (width > 0 && height > 0 && count >= 2 + width * height) {
      icon = WindowIconImage{{static_cast<int>(width), static_cast<int>(height), {}}, {}};
      for (unsigned long i = 0; i < width * height; ++i) {
        // Opacity is in the top byte: 0x80FF4020 becomes the colour 255, 64, 32 with alpha 128.
        const unsigned long argb = values[2 + i];
        icon->Colours.Pixels.push_back(
            {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb)});
        icon->Alpha.push_back(static_cast<uint8_t>(argb >> 24));
      }
    }
  }
  if (data) XFree(data);
  XCloseDisplay(display);
  return icon;
}

std::optional<WindowSize> MinimumWindowSize(const std::string& display_name, unsigned long window) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return std::nullopt;
  XSizeHints hints{};
  long supplied = 0;
  std::optional<WindowSize> size;
  // The minimum fields mean something only when their flag is set.
  if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize))
    size = WindowSize{hints.min_width, hints.min_height};
  XCloseDisplay(display);
  return size;
}

TitleChanges::TitleChanges(const std::string& display_name, unsigned long window) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return;
  Connection = display;
  Name = XInternAtom(display, "_NET_WM_NAME", False);
  XSelectInput(display, window, PropertyChangeMask);
  // Once the constructor returns, the server has the selection, so later changes are reported.
  XSync(display, False);
}

TitleChanges::~TitleChanges() {
  if (Connection) XCloseDisplay(static_cast<Display*>(Connection));
}

int TitleChanges::Count() {
  auto* display = static_cast<Display*>(Connection);
  if (!display) return -1;
  // Brings in the events the server has already sent, so the loop can empty the queue without
  // blocking.
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    // Other properties and deletions of the title add nothing; the total carries on from call to
    // call.
    Changes +=
        event.type == PropertyNotify && event.xproperty.atom == Name && event.xproperty.state == PropertyNewValue;
  }
  return Changes;
}
