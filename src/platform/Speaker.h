/*
 * Declares the tone interface a host implements, with starting, waiting and stopping as separate
 * calls.
 */
#pragma once

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void StartTone(int frequency_hz) = 0;
  virtual void StopTone() = 0;
  virtual void WaitMilliseconds(int duration_ms) = 0;
};
