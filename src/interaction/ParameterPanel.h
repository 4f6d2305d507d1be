#pragma once

struct Zor;

// The left half of the command screen: every current parameter and the map's formula.
void ShowParameterPanel(Zor& zor);
