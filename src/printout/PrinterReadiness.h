#pragma once

class PrinterPort;
struct Zor;

// Each takes one fresh status reading of the given printer.
bool PrinterReady(PrinterPort& port, int printer);
bool PrinterOutOfPaper(PrinterPort& port, int printer);

// The gate before a printout: beeps and returns false when the first printer
// cannot take one. Nothing has been sent either way.
bool PrinterCanStart(Zor& zor);
