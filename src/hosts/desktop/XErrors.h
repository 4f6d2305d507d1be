#pragma once

// On the X window system: a protocol error (a request about a window that is already
// gone, as answering a drag source that has died) is logged on standard error, the
// first of each kind once, and the program goes on; Xlib's own handler would end it.
// A display that goes away (an I/O error) still ends the program. Called before SDL's
// video starts on its X11 driver.
void LogXErrorsAndGoOn();

struct SDL_Window;
// Waits until the X server has done every request made so far, on each connection. SDL
// wakes its own waits by sending the window an event on a second connection of its
// own; a window destroyed at once after a wait could be gone before that event reaches
// it, and the server answers that with an error. Nothing on other window systems.
void FinishXRequests(SDL_Window* window);
