#pragma once

struct Zor;

// The command screen: shows the parameters, reads typed lines and carries them out until QUIT.
void CommandLoop(Zor& zor);
