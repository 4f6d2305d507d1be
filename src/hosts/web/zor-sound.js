// The beep: a square wave through Web Audio.

// Sound may start only once the user has used the page, so the context is made or
// resumed on a key. Making it holds the page's thread for tens of milliseconds, so
// after a key it is made when the page is idle; a beep before then makes it at once.
let audio = null;
let tone = null;
let coming = false;

function makeAudio() {
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  if (!audio && AudioContextType) audio = new AudioContextType();
}

export function startAudio() {
  if (audio) {
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    return;
  }
  if (coming) return;
  coming = true;
  if (window.requestIdleCallback) requestIdleCallback(makeAudio, { timeout: 1000 });
  else setTimeout(makeAudio, 100);
}

export function toneOn(frequencyHz) {
  if (coming) makeAudio();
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
