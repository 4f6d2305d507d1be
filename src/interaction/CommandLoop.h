#pragma once

#include <string_view>

struct ParameterSet;
struct Zor;

// The command screen: shows the parameters, reads typed lines and carries them out until QUIT.
void CommandLoop(Zor& zor);

// What a typed line does to the parameters, as the command screen takes it: a value is
// entered, DEFAULT and the switches change them, ITERATE and QUIT leave them. False for
// a line the command screen answers with an entry error.
bool EnterCommandLine(ParameterSet& params, std::string_view line);
