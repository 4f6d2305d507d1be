/*
 * Writes a notice's line to standard error, flushed at once, then hands its title to the window
 * and the whole notice to the notifications.
 */
#include "hosts/desktop/DesktopReport.h"

#include <ostream>

#include "hosts/desktop/DesktopNotice.h"
#include "hosts/desktop/DesktopNotifications.h"
#include "hosts/desktop/DesktopWindow.h"

void DesktopReport::Tell(const DesktopNotice& notice) {
  Err << "zor: " << notice.Line << '\n' << std::flush;
  Window.ShowNotice(notice.Title);
  Notifications.Send(notice);
}
