/*
 * Writes each line to standard error, flushed at once, then shows it in the window and
 * notifications.
 */
#include "hosts/desktop/DesktopReport.h"

#include <ostream>

#include "hosts/desktop/DesktopNotifications.h"
#include "hosts/desktop/DesktopWindow.h"

void DesktopReport::Line(const std::string& text) {
  Err << "zor: " << text << '\n' << std::flush;
  Window.ShowNotice(text);
  Notifications.Send(text);
}
