#pragma once

class PrinterChannel;
class Surface;

// Resets the printer and sends the whole screen as 40 bands of 24-pin bit image,
// every pixel a block of 2 x 2 dots, then sets the line spacing for text.
// False as soon as a write operation fails; nothing more is sent then.
bool SendRasterDump(const Surface& screen, PrinterChannel& channel);
