/*
 * Draws the title screen and returns without waiting for a key.
 */
#pragma once

struct Zor;

void ShowTitleScreen(Zor& zor);
