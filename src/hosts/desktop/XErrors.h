#pragma once

// On the X window system: a protocol error (a request about a window that is already
// gone, as answering a drag source that has died) is logged on standard error, the
// first of each kind once, and the program goes on; Xlib's own handler would end it.
// A display that goes away (an I/O error) still ends the program. Called once SDL's
// video runs on its X11 driver.
void LogXErrorsAndGoOn();
