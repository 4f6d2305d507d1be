#pragma once

struct Zor;

// ITERATE: checks the window, draws the diagram, shows it until a key, prints on request.
void RunDiagram(Zor& zor);
