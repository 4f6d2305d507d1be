#pragma once

struct Zor;

// What the page reads of the running program (the link's values, the screenshot, the picture):
// the state while the program runs, nullptr before and after.
void ShowStateToPage(const Zor* zor);
// The program the page shows, or nullptr.
const Zor* ProgramOnPage();
// A printout of the diagram has been made, for the words that tell of the diagram.
void NotePrintout();
// Makes the picture the page asked for (zor_take_picture) while the program waited at
// its diagram, giving the page back to the browser between its bands; the program
// calls it from its key read, where it may.
void MakeAskedPicture();
