// The beep: a square wave through Web Audio.

// Sound may start only after a gesture, so the context is made or resumed on a key.
let audio = null;
let tone = null;

export function startAudio() {
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextType) return;
  if (!audio) audio = new AudioContextType();
  if (audio.state === 'suspended') audio.resume().catch(() => {});
}

export function toneOn(frequencyHz) {
  if (!audio || tone) return;
  tone = audio.createOscillator();
  tone.type = 'square';
  tone.frequency.value = frequencyHz;
  tone.connect(audio.destination);
  tone.start();
}

export function toneOff() {
  if (!tone) return;
  tone.stop();
  tone.disconnect();
  tone = null;
}
