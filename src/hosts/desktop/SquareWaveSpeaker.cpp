/*
 * Produces tones by filling the audio device's buffers with a square wave in SDL's callback. The
 * program's thread opens the device at most once and then only stores a frequency, 0 standing for
 * silence; the audio thread loads it at the start of each buffer. The device therefore runs all
 * the time between Open and the destructor, and a tone starts or stops at a buffer's edge.
 */
#include "hosts/desktop/SquareWaveSpeaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "hosts/desktop/DesktopEvents.h"

namespace {

constexpr int16_t Amplitude = 4000;  // well below full scale: a beep, not a blast

// The sound libraries SDL tries (ALSA) write their own complaints to standard error
// while they look for a device; the program says what it found in a line of its own.
class StandardErrorMuted {
 public:
  StandardErrorMuted() {
    // Text buffered so far still goes to the real standard error.
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    // When no copy can be made, standard error is left alone and the destructor has nothing to
    // restore.
    Saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (Saved >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~StandardErrorMuted() {
    if (Saved < 0) return;
    // Flushed before the switch back, so that text buffered meanwhile goes to /dev/null as well.
    std::fflush(stderr);
    dup2(Saved, STDERR_FILENO);
    close(Saved);
  }
  StandardErrorMuted(const StandardErrorMuted&) = delete;
  StandardErrorMuted& operator=(const StandardErrorMuted&) = delete;

 private:
  int Saved = -1;
};

}  // namespace

SquareWaveSpeaker::~SquareWaveSpeaker() {
  // In the other states there is nothing to close: a failed OpenDevice has already undone its
  // SDL_InitSubSystem. Closing the device also ends the calls to Fill, which use this object.
  if (State != DeviceState::Playing) return;
  SDL_CloseAudioDevice(Device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SquareWaveSpeaker::Open() {
  if (State != DeviceState::NotOpened) return;
  // Set before the attempt, so that a failure is final and later tones neither try nor tell again.
  State = DeviceState::Missing;
  if (!OpenDevice()) {
    Tell(PlainNotice("no sound device: the beeps are silent"));
    return;
  }
  State = DeviceState::Playing;
  // SDL opens a device paused; Fill is called from here on, with the sample rate already stored.
  SDL_PauseAudioDevice(Device, 0);
}

bool SquareWaveSpeaker::OpenDevice() {
  const StandardErrorMuted muted;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the rate may differ from what was asked, so Fill can count on 16-bit mono samples.
  Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (Device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SampleRate_hz.store(obtained.freq, std::memory_order_release);
  return true;
}

void SquareWaveSpeaker::Fill(void* speaker, uint8_t* stream, int length_bytes) {
  auto& self = *static_cast<SquareWaveSpeaker*>(speaker);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const int count = length_bytes / static_cast<int>(sizeof(int16_t));
  const auto frequency_hz = static_cast<uint64_t>(self.Frequency_hz.load(std::memory_order_relaxed));
  const auto rate_hz = static_cast<uint64_t>(self.SampleRate_hz.load(std::memory_order_acquire));
  // At 1000 Hz and 48000 samples a second, samples 0 to 23 give 0 (high) and 24 to 47 give 1
  // (low). The count stands still during silence.
  for (int i = 0; i < count; ++i) {
    if (frequency_hz == 0 || rate_hz == 0) {
      samples[i] = 0;
      continue;
    }
    // Two half periods per cycle: high in the even ones, low in the odd ones.
    const bool high = (self.SamplesPlayed++ * frequency_hz * 2 / rate_hz) % 2 == 0;
    samples[i] = high ? Amplitude : static_cast<int16_t>(-Amplitude);
  }
}

void SquareWaveSpeaker::StartTone(int frequency_hz) {
  Open();
  Frequency_hz.store(frequency_hz, std::memory_order_relaxed);
}

void SquareWaveSpeaker::StopTone() { Frequency_hz.store(0, std::memory_order_relaxed); }

void SquareWaveSpeaker::WaitMilliseconds(int duration_ms) { Events.WaitMilliseconds(duration_ms); }
