#pragma once

struct Platform;
struct Zor;

// The program entry: start-up, then the title screen and command screen in turn
// until the user quits. Returns the program's exit code.
int RunZor(Platform& pc);

void MainLoop(Zor& zor);
