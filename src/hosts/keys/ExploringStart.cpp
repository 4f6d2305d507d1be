/*
 * Keeps the window of a diagram on view if a key not typed for a gesture was taken since the last
 * one.
 */
#include "hosts/keys/ExploringStart.h"

#include "state/Zor.h"

void ExploringStart::Waiting() {
  // The flag is left alone here, so keys typed across several waits still count once a diagram
  // appears.
  if (!Program.DiagramOnView) return;
  if (UserTyped) Start = WindowOf(Program.Params);
  UserTyped = false;
}

void ExploringStart::Taken(bool for_gesture) { UserTyped = UserTyped || !for_gesture; }
