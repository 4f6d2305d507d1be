#pragma once

struct ParameterSet;
struct Zor;

// The diagram needs Top above Bottom and Right above Left, both strictly.
bool WindowIsValid(const ParameterSet& params);

// Beeps, explains both window rules and waits for a key (kept in LastKey).
void ShowWindowWarning(Zor& zor);
