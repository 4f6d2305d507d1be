#pragma once

struct Zor;

// The right half of the command screen: title, commands and the prompt.
void ShowCommandPanel(Zor& zor);
