// The page around the program: canvas, keys, sound, printouts and the end of a run.
// The program (zor.js) calls in through window.zorPage.
'use strict';

(() => {
  const Width = 640;
  const Height = 480;
  // What the program's key read takes for Ctrl-Break.
  const CtrlBreak = -1;
  // What zor_map_key gives besides codes.
  const NoCodes = -1;
  const MappedBreak = -2;
  const MappedFullScreen = -3;

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const frame = context.createImageData(Width, Height);
  const fullScreenButton = document.getElementById('full-screen');
  const endNotice = document.getElementById('ended');
  const restartButton = document.getElementById('restart');
  const pointing = zorPointing.attach(canvas, paint);

  // Keys wait here in the order they were typed until the program reads them.
  const queued = [];
  let breakPending = false;
  let wakeReader = null;
  let ended = false;

  // Sound may start only after a gesture, so the context is made or resumed on a key.
  let audio = null;
  let tone = null;

  let lastPrintStamp = '';
  let printsThisSecond = 0;

  // The largest whole scale that fits, so every screen pixel is a square of equal size.
  function fitCanvas() {
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / Width, stage.clientHeight / Height)));
    canvas.style.width = `${Width * scale}px`;
    canvas.style.height = `${Height * scale}px`;
  }

  // The screen, and over it what the pointer marks.
  function paint() {
    context.putImageData(frame, 0, 0);
    pointing.drawOver(context, frame);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
    canvas.focus();
  }

  function wake() {
    const reader = wakeReader;
    wakeReader = null;
    if (reader) reader();
  }

  function startAudio() {
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    if (!audio) audio = new AudioContextType();
    if (audio.state === 'suspended') audio.resume().catch(() => {});
  }

  function restart() {
    window.location.reload();
  }

  function codesOf(event) {
    const letter = /^[a-z]$/i.test(event.key) ? event.key.toLowerCase().charCodeAt(0) : 0;
    // AltGr types characters; some systems report it as Ctrl+Alt.
    const altGraph = event.getModifierState('AltGraph');
    const ctrl = event.ctrlKey && !altGraph;
    const alt = event.altKey && !altGraph;
    // Called directly: ccall, while the program waits, would take the call for one that waits.
    const size = Module.lengthBytesUTF8(event.code) + 1;
    const name = Module._malloc(size);
    Module.stringToUTF8(event.code, name, size);
    const mapped = Module._zor_map_key(name, letter, ctrl, alt, event.getModifierState('NumLock'));
    Module._free(name);
    if (mapped !== NoCodes || ctrl || alt || event.metaKey || event.key.length !== 1) return mapped;
    const code = Module._zor_map_text(event.key.charCodeAt(0));
    return code < 0 ? NoCodes : (1 << 16) | code;
  }

  function onKeyDown(event) {
    if (ended) {
      if (event.key === 'Enter') {
        event.preventDefault();
        restart();
      }
      return;
    }
    if (event.target !== canvas && event.target !== document.body) return;
    startAudio();
    const mapped = codesOf(event);
    if (mapped === NoCodes) return;
    event.preventDefault();
    if (mapped === MappedFullScreen) {
      toggleFullScreen();
      return;
    }
    if (mapped === MappedBreak) breakPending = true;
    else for (let i = 0; i < mapped >> 16; ++i) queued.push((mapped >> (8 * i)) & 0xff);
    wake();
  }

  function download(name, blob) {
    const link = document.getElementById(name.endsWith('.prn') ? 'printout-prn' : 'printout-png');
    URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.textContent = name;
    link.click();
  }

  function printStamp(now) {
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
  }

  window.zorPage = {
    showScreen(rgba) {
      frame.data.set(rgba);
      paint();
    },

    keyReadStarted(reads) {
      document.body.dataset.keyReads = String(reads);
      pointing.keyReadStarted();
    },

    startPointing(typist) {
      pointing.start(typist);
    },

    // Keys the host types for the user, after those already typed.
    typeKeys(codes) {
      queued.push(...codes);
      wake();
    },

    nextKey() {
      return new Promise((resolve) => {
        const take = () => {
          if (breakPending) {
            breakPending = false;
            resolve(CtrlBreak);
          } else if (queued.length > 0) {
            resolve(queued.shift());
          } else {
            wakeReader = take;
          }
        };
        take();
      });
    },

    // A message task, unlike a timer, is not held back to a few milliseconds; the
    // browser paints and dispatches input between tasks.
    yieldToBrowser() {
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
      });
    },

    toneOn(frequencyHz) {
      if (!audio || tone) return;
      tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = frequencyHz;
      tone.connect(audio.destination);
      tone.start();
    },

    toneOff() {
      if (!tone) return;
      tone.stop();
      tone.disconnect();
      tone = null;
    },

    offerPrintout(raw, rgba, width, height) {
      // As the desktop spool does: a second printout within the same second gets -1, -2, ...
      const stamp = printStamp(new Date());
      printsThisSecond = stamp === lastPrintStamp ? printsThisSecond + 1 : 0;
      lastPrintStamp = stamp;
      const stem = `zor-print-${stamp}${printsThisSecond > 0 ? `-${printsThisSecond}` : ''}`;
      download(`${stem}.prn`, new Blob([raw], { type: 'application/octet-stream' }));
      const page = document.createElement('canvas');
      page.width = width;
      page.height = height;
      page.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
      page.toBlob((png) => download(`${stem}.png`, png), 'image/png');
      document.getElementById('printout').hidden = false;
    },

    programEnded(exitCode) {
      ended = true;
      this.toneOff();
      document.body.dataset.exitCode = String(exitCode);
      endNotice.hidden = false;
      restartButton.focus();
    },
  };

  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  document.addEventListener('keydown', onKeyDown);
  fullScreenButton.addEventListener('click', toggleFullScreen);
  restartButton.addEventListener('click', restart);
  canvas.focus();
})();
