#pragma once

struct Zor;

// What the page reads of the running program (the link's values, the screenshot, the picture):
// the state while the program runs, nullptr before and after.
void ShowStateToPage(const Zor* zor);
// The program the page shows, or nullptr.
const Zor* ProgramOnPage();
// A printout of the diagram has been made, for the words that tell of the diagram.
void NotePrintout();
