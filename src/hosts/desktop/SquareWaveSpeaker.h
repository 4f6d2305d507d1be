#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "hosts/desktop/DesktopNotice.h"
#include "platform/Speaker.h"

class DesktopEvents;

// The PC speaker as a square wave on the default audio device. The device is looked for
// when the window opens (or at the first tone); without one the tones are silent, waits
// still take their time, and the user is told so once, then.
class SquareWaveSpeaker final : public Speaker {
 public:
  SquareWaveSpeaker(DesktopEvents& events, DesktopTell tell) : Events(events), Tell(std::move(tell)) {}
  ~SquareWaveSpeaker() override;
  SquareWaveSpeaker(const SquareWaveSpeaker&) = delete;
  SquareWaveSpeaker& operator=(const SquareWaveSpeaker&) = delete;

  // Looks for the audio device, once.
  void Open();
  void StartTone(int frequency_hz) override;
  void StopTone() override;
  void WaitMilliseconds(int duration_ms) override;

 private:
  enum class DeviceState { NotOpened, Playing, Missing };
  static void Fill(void* speaker, uint8_t* stream, int length_bytes);
  // Quietly: the sound libraries' own complaints are not the user's business.
  bool OpenDevice();

  DesktopEvents& Events;
  DesktopTell Tell;
  DeviceState State = DeviceState::NotOpened;
  uint32_t Device = 0;
  // What the audio thread shares with the program: plain atomics.
  std::atomic<int> SampleRate_hz{0};
  std::atomic<int> Frequency_hz{0};  // 0: silence
  uint64_t SamplesPlayed = 0;        // touched by the audio thread only
};
