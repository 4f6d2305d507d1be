#pragma once

#include <string_view>

// Runs the keys as one whole session on the headless machine and aborts, with a
// message on standard error, when an invariant breaks: a parameter out of its
// range, the screen's size lost, or a session that ends other than by Q on the
// title screen or at the end of its keys, after reading every one of them.
//
// So that one input cannot run for minutes, the rest of the keys is dropped (the
// session ends as at the end of its input) once Invis exceeds 300 or Visible 40,
// or once the screen has made about 260,000 drawing operations.
void RunBoundedSession(std::string_view keys);
