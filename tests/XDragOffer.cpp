/*
 * Sends a window the first two messages of a drag and drop in the name of a source window that no
 * longer exists. True means only that both messages could be sent, not that the target took them.
 */
#include "XDragOffer.h"

#include <X11/Xlib.h>

bool OfferFromAGoneWindow(const std::string& display_name, unsigned long target, bool type_list) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return false;
  const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, source);
  // The server must have destroyed the source before the target can react to the offer.
  XSync(display, False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.format = 32;
  event.xclient.message_type = XInternAtom(display, "XdndEnter", False);
  event.xclient.data.l[0] = static_cast<long>(source);
  // The version sits in the top byte; bit 0 announces a longer type list.
  event.xclient.data.l[1] = 5L << 24 | (type_list ? 1 : 0);  // the protocol's version
  event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "text/uri-list", False));
  bool sent = XSendEvent(display, target, False, NoEventMask, &event) != 0;
  event.xclient.message_type = XInternAtom(display, "XdndPosition", False);
  event.xclient.data.l[1] = 0;
  event.xclient.data.l[2] = 20L << 16 | 20;  // the pointer on the root window
  event.xclient.data.l[3] = CurrentTime;
  event.xclient.data.l[4] = static_cast<long>(XInternAtom(display, "XdndActionCopy", False));
  // The source in the first item carries over from the first message.
  sent = sent && XSendEvent(display, target, False, NoEventMask, &event) != 0;
  XSync(display, False);
  XCloseDisplay(display);
  return sent;
}
