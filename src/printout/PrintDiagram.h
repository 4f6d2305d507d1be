#pragma once

struct Zor;

// Sends the whole screen to the printer as a raster image, then a summary of the parameters.
void PrintDiagram(Zor& zor);
