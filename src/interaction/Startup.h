#pragma once

struct Platform;
struct Zor;

// The program entry: start-up, then the title screen and command screen in turn
// until the user quits. Returns the program's exit code.
int RunZor(Platform& pc);
// The same over a state made by the caller, so a test can watch it while it runs.
int RunZor(Zor& zor);

void MainLoop(Zor& zor);
