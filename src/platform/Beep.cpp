/*
 * Sounds a 200 Hz tone for a wait of 200 ms.
 */
#include "platform/Beep.h"

#include "platform/Speaker.h"

void Beep(Speaker& speaker) {
  speaker.StartTone(200);
  speaker.WaitMilliseconds(200);
  speaker.StopTone();
}
