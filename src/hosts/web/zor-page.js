// The page around the program: canvas, keys, sound, printouts, links and the end of a run.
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
  const MappedScreenshot = -4;
  // On-screen keyboards send this key code and give the character only to the field.
  const ComposingKeyCode = 229;
  // Kept in the hidden field, so that a Backspace of an on-screen keyboard has
  // something to delete and is told to the page.
  const FieldText = ' ';

  const app = document.getElementById('app');
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const frame = context.createImageData(Width, Height);
  const typing = document.getElementById('typing');
  const endNotice = document.getElementById('ended');
  const restartButton = document.getElementById('restart');
  const printoutPanel = document.getElementById('printout');
  const printoutPage = document.getElementById('printout-page');
  const printSheet = document.getElementById('print-sheet');
  const helpPanel = document.getElementById('help');
  const helpButton = document.getElementById('help-button');
  const linkPanel = document.getElementById('link');
  const linkAddress = document.getElementById('link-address');
  const linkStatus = document.getElementById('link-status');
  const pointing = zorPointing.attach(canvas, paint);

  // Keys wait here in the order they were typed until the program reads them.
  const queued = [];
  let breakPending = false;
  let wakeReader = null;
  let ended = false;
  // Where keys go: the canvas, or the hidden field once the screen has been tapped.
  let keyTarget = canvas;
  // The title screen as first shown, to tell when a tap answers its "Press any key".
  let titleFrame = null;

  // Sound may start only after a gesture, so the context is made or resumed on a key.
  let audio = null;
  let tone = null;

  // The printout the panel shows: its name stem and its two files.
  let printout = null;
  const lastStamps = {};

  // ---- The program's module: loaded only from a server.

  function program() {
    return window.Module;
  }

  // Called directly: ccall, while the program waits, would take the call for one that waits.
  function withText(text, call) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    try {
      return call(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // ---- The screen's size: whole device pixels per screen pixel where that is sharp.

  function screenScale(cssWidth, cssHeight, ratio) {
    const whole = Math.floor(Math.min((cssWidth * ratio) / Width, (cssHeight * ratio) / Height));
    const unusedWidth = 1 - (whole * Width) / (cssWidth * ratio);
    const unusedHeight = 1 - (whole * Height) / (cssHeight * ratio);
    // Where pixels are this small, uneven ones cannot be seen, but a wasted third can.
    const tooSmall = ratio >= 2 && unusedWidth > 1 / 3 && unusedHeight > 1 / 3;
    if (whole >= 1 && !tooSmall) return { devicePixels: whole, exact: true };
    return { devicePixels: Math.min((cssWidth * ratio) / Width, (cssHeight * ratio) / Height), exact: false };
  }

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    watchPixelRatio(ratio);
    const box = stage.getBoundingClientRect();
    const scale = screenScale(box.width, box.height, ratio);
    const width = Width * scale.devicePixels;
    const height = Height * scale.devicePixels;
    // The stage's own corner in device pixels, so that the screen's starts on a whole one.
    const left = Math.round((box.width * ratio - width) / 2 + box.left * ratio) - box.left * ratio;
    const top = Math.round((box.height * ratio - height) / 2 + box.top * ratio) - box.top * ratio;
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    canvas.style.left = `${left / ratio}px`;
    canvas.style.top = `${top / ratio}px`;
    canvas.dataset.devicePixels = scale.exact ? String(scale.devicePixels) : 'fit';
  }

  // A change of the pixel ratio (zoom, another monitor) does not always resize the
  // window: a query of the present ratio tells when it stops being true.
  let ratioWatch = null;
  function watchPixelRatio(ratio) {
    if (ratioWatch && ratioWatch.ratio === ratio) return;
    if (ratioWatch) ratioWatch.query.removeEventListener('change', fitCanvas);
    ratioWatch = { ratio, query: window.matchMedia(`(resolution: ${ratio}dppx)`) };
    ratioWatch.query.addEventListener('change', fitCanvas);
  }

  // The screen, and over it what the pointer marks.
  function paint() {
    context.putImageData(frame, 0, 0);
    pointing.drawOver(context, frame);
  }

  // ---- Keys.

  function wake() {
    const reader = wakeReader;
    wakeReader = null;
    if (reader) reader();
  }

  function queueKeys(codes) {
    for (const code of codes) queued.push(code);
    wake();
  }

  // Key codes the program gives back as a string, none of them 0.
  function codesOfText(text) {
    return Array.from(text, (character) => character.charCodeAt(0));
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
    const mapped = withText(event.code, (name) =>
      Module._zor_map_key(name, letter, ctrl, alt, event.getModifierState('NumLock')));
    if (mapped !== NoCodes || ctrl || alt || event.metaKey || event.key.length !== 1) return mapped;
    const code = Module._zor_map_text(event.key.charCodeAt(0));
    return code < 0 ? NoCodes : (1 << 16) | code;
  }

  // Ctrl+V and Shift+Insert are left to the browser, whose paste types the clipboard.
  function isPasteKey(event) {
    return ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'v') ||
      (event.shiftKey && event.code === 'Insert');
  }

  function onKeyDown(event) {
    if (ended) {
      if (event.key === 'Enter') {
        event.preventDefault();
        restart();
      }
      return;
    }
    if (event.target !== canvas && event.target !== typing && event.target !== document.body) return;
    // An on-screen keyboard: its character comes as the field's input.
    if (event.isComposing || event.keyCode === ComposingKeyCode || event.key === 'Unidentified') return;
    if (!program() || !Module._zor_map_key || isPasteKey(event)) return;
    startAudio();
    const mapped = codesOf(event);
    if (mapped === NoCodes) return;
    event.preventDefault();
    if (mapped === MappedFullScreen) toggleFullScreen();
    else if (mapped === MappedScreenshot) takeScreenshot();
    else if (mapped === MappedBreak) {
      breakPending = true;
      wake();
    } else {
      const codes = [];
      for (let i = 0; i < mapped >> 16; ++i) codes.push((mapped >> (8 * i)) & 0xff);
      queueKeys(codes);
    }
  }

  function resetField() {
    typing.value = FieldText;
    typing.setSelectionRange(FieldText.length, FieldText.length);
  }

  // What an on-screen keyboard types reaches the field; it is passed on as keys and
  // the field kept as it was.
  function onFieldInput(event) {
    if (ended || event.isComposing || !program() || !Module._zor_map_text) return;
    startAudio();
    const kind = event.inputType || '';
    if (kind.startsWith('delete')) queueKeys([8]);
    else if (kind === 'insertLineBreak' || kind === 'insertParagraph') queueKeys([13]);
    else typeCharacters(event.data || '');
    resetField();
  }

  // A keyboard that composes words gives the word when it is done.
  function onFieldCompositionEnd(event) {
    if (ended || !program()) return;
    typeCharacters(event.data || '');
    resetField();
  }

  function typeCharacters(text) {
    const codes = [];
    for (const character of text) {
      const code = character.length === 1 ? Module._zor_map_text(character.charCodeAt(0)) : -1;
      if (code >= 0) codes.push(code);
    }
    queueKeys(codes);
  }

  function onPaste(event) {
    if (ended || !program() || !Module._zor_paste_keys) return;
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    event.preventDefault();
    queueKeys(codesOfText(withText(text, (pointer) => Module.UTF8ToString(Module._zor_paste_keys(pointer)))));
  }

  // Where the keys go after a click on the page's own buttons.
  function giveKeysBack() {
    keyTarget.focus({ preventScroll: true });
  }

  // ---- Pointer and touch on the screen. A tap opens the on-screen keyboard and
  // answers the title screen's "Press any key".

  function atTitleScreen() {
    if (!titleFrame || wakeReader === null) return false;
    for (let i = 0; i < titleFrame.length; ++i) if (titleFrame[i] !== frame.data[i]) return false;
    return true;
  }

  // On the click that ends a tap, after the mouse events a touch also gives, which
  // would put the focus back on the canvas.
  function onScreenTap(event) {
    if (event.pointerType === 'mouse' || !event.pointerType || ended) return;
    keyTarget = typing;
    resetField();
    typing.focus({ preventScroll: true });
    if (atTitleScreen()) queueKeys([32]);
  }

  function onTouchKey(event) {
    const code = Number(event.currentTarget.dataset.code);
    startAudio();
    if (!ended) queueKeys([code]);
    giveKeysBack();
  }

  function showTouchKeys() {
    const touch = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
    document.getElementById('touch-keys').hidden = !touch;
    fitCanvas();
  }

  // ---- Full screen: the whole page area, with its notices and panels.

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else app.requestFullscreen().catch(() => {});
    giveKeysBack();
  }

  // ---- Files.

  function saveFile(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function timeStamp(now) {
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
  }

  // As the desktop names them: a second file of a kind within the same second gets -1, -2, ...
  function stampedStem(kind) {
    const stamp = timeStamp(new Date());
    const last = lastStamps[kind];
    const count = last && last.stamp === stamp ? last.count + 1 : 0;
    lastStamps[kind] = { stamp, count };
    return `zor-${kind}-${stamp}${count > 0 ? `-${count}` : ''}`;
  }

  // ---- Indexed PNG files, as the desktop writes them: palette, comment, size in dpi.

  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function pngChunk(type, body) {
    const chunk = new Uint8Array(12 + body.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, body.length);
    for (let i = 0; i < 4; ++i) chunk[4 + i] = type.charCodeAt(i);
    chunk.set(body, 8);
    let crc = 0xffffffff;
    for (let i = 4; i < 8 + body.length; ++i) crc = crcTable[(crc ^ chunk[i]) & 0xff] ^ (crc >>> 8);
    view.setUint32(8 + body.length, (crc ^ 0xffffffff) >>> 0);
    return chunk;
  }

  function latin1(text) {
    return Uint8Array.from(text, (character) => character.charCodeAt(0) & 0xff);
  }

  async function indexedPng(picture) {
    const { width, height, pixels, palette, comment, dotsPerInch } = picture;
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([8, 3, 0, 0, 0], 8);
    const rows = new Uint8Array((width + 1) * height);
    for (let y = 0; y < height; ++y) rows.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    const stream = new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'));
    const compressed = new Uint8Array(await new Response(stream).arrayBuffer());
    const chunks = [pngChunk('IHDR', header), pngChunk('PLTE', palette)];
    if (comment) chunks.push(pngChunk('tEXt', latin1(`Comment\0${comment}`)));
    if (dotsPerInch > 0) {
      const physical = new Uint8Array(9);
      const perMetre = Math.round(dotsPerInch / 0.0254);
      new DataView(physical.buffer).setUint32(0, perMetre);
      new DataView(physical.buffer).setUint32(4, perMetre);
      physical[8] = 1;
      chunks.push(pngChunk('pHYs', physical));
    }
    chunks.push(pngChunk('IDAT', compressed), pngChunk('IEND', new Uint8Array(0)));
    return new Blob([new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), ...chunks], { type: 'image/png' });
  }

  // ---- The printout panel, beside the screen: the page, printed or saved on request.

  async function showPrintout(raw, picture) {
    const stem = stampedStem('print');
    const png = await indexedPng(picture);
    if (printout) URL.revokeObjectURL(printout.url);
    printout = { stem, png, prn: new Blob([raw], { type: 'application/octet-stream' }), url: URL.createObjectURL(png) };
    printoutPage.src = printout.url;
    printSheet.src = printout.url;
    printoutPanel.hidden = false;
    document.body.dataset.printouts = String(Number(document.body.dataset.printouts || 0) + 1);
    fitCanvas();
  }

  function closePrintout() {
    printoutPanel.hidden = true;
    fitCanvas();
    giveKeysBack();
  }

  function onPrintoutButton(action) {
    if (printout) action(printout);
    giveKeysBack();
  }

  // ---- Screenshots.

  // The program hands the screen and its parameter summary to saveScreenshot below.
  function takeScreenshot() {
    if (program() && Module._zor_take_screenshot) Module._zor_take_screenshot();
    giveKeysBack();
  }

  // ---- Help and links.

  function showPanel(panel, shown) {
    panel.hidden = !shown;
    fitCanvas();
    giveKeysBack();
  }

  // The fragment that gives back the program's values ('' for the defaults); null
  // when no program runs.
  function currentFragment() {
    const fragment = program() && Module._zor_link_fragment ? Module._zor_link_fragment() : 0;
    return fragment ? Module.UTF8ToString(fragment) : null;
  }

  function addressWith(fragment) {
    return `${location.origin}${location.pathname}${location.search}${fragment ? `#${fragment}` : ''}`;
  }

  // The address bar follows the values, so a reload gives them back.
  function keepValuesInAddress() {
    const fragment = currentFragment();
    if (fragment === null) return;
    const address = addressWith(fragment);
    if (address !== location.href) history.replaceState(history.state, '', address);
  }

  function copyLink() {
    const fragment = currentFragment();
    if (fragment === null) return;
    const address = addressWith(fragment);
    linkAddress.value = address;
    linkStatus.textContent = 'This address opens ZOR with the current values:';
    linkPanel.hidden = false;
    fitCanvas();
    if (navigator.clipboard) {
      navigator.clipboard.writeText(address).then(() => {
        linkStatus.textContent = 'Copied. This address opens ZOR with the current values:';
      }, () => {});
    }
    giveKeysBack();
  }

  // ---- What the program calls.

  window.zorPage = {
    showScreen(rgba) {
      frame.data.set(rgba);
      paint();
    },

    keyReadStarted(reads) {
      // The program starts on its title screen.
      if (reads === 1) titleFrame = frame.data.slice();
      // Not every browser tells of a new pixel ratio (an emulated one, say).
      if (ratioWatch && ratioWatch.ratio !== window.devicePixelRatio) fitCanvas();
      if (queued.length === 0) keepValuesInAddress();
      document.body.dataset.keyReads = String(reads);
      pointing.keyReadStarted();
    },

    startPointing(typist) {
      pointing.start(typist);
    },

    // Keys the host types for the user, after those already typed.
    typeKeys(codes) {
      queueKeys(codes);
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

    offerPrintout(raw, picture) {
      showPrintout(raw, picture);
    },

    saveScreenshot(picture) {
      const stem = stampedStem('screen');
      indexedPng(picture).then((png) => saveFile(`${stem}.png`, png));
    },

    programEnded(exitCode) {
      ended = true;
      this.toneOff();
      document.body.dataset.exitCode = String(exitCode);
      endNotice.hidden = false;
      restartButton.focus();
    },
  };

  // ---- Start.

  function startProgram() {
    window.Module = {
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      // Before main: the address's lines are typed after the title screen's key.
      onRuntimeInitialized() {
        queueKeys(codesOfText(withText(location.hash, (pointer) => Module.UTF8ToString(Module._zor_fragment_keys(pointer)))));
      },
    };
    const script = document.createElement('script');
    script.src = 'zor.js';
    document.body.appendChild(script);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('zor-sw.js').catch(() => {});
  }

  function connectPage() {
    window.addEventListener('resize', fitCanvas);
    new ResizeObserver(fitCanvas).observe(stage);
    document.addEventListener('fullscreenchange', fitCanvas);
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('paste', onPaste);
    typing.addEventListener('input', onFieldInput);
    typing.addEventListener('compositionend', onFieldCompositionEnd);
    canvas.addEventListener('click', onScreenTap);
    for (const button of document.querySelectorAll('#touch-keys button')) button.addEventListener('click', onTouchKey);
    document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
    restartButton.addEventListener('click', restart);
    helpButton.addEventListener('click', () => {
      showPanel(helpPanel, helpPanel.hidden);
      helpButton.setAttribute('aria-expanded', String(!helpPanel.hidden));
    });
    document.getElementById('help-close').addEventListener('click', () => {
      showPanel(helpPanel, false);
      helpButton.setAttribute('aria-expanded', 'false');
    });
    document.getElementById('link-button').addEventListener('click', copyLink);
    document.getElementById('link-close').addEventListener('click', () => showPanel(linkPanel, false));
    document.getElementById('screenshot-button').addEventListener('click', takeScreenshot);
    document.getElementById('print-button').addEventListener('click', () => onPrintoutButton(() => window.print()));
    document.getElementById('save-picture').addEventListener('click',
      () => onPrintoutButton((shown) => saveFile(`${shown.stem}.png`, shown.png)));
    document.getElementById('save-printer-file').addEventListener('click',
      () => onPrintoutButton((shown) => saveFile(`${shown.stem}.prn`, shown.prn)));
    document.getElementById('printout-close').addEventListener('click', closePrintout);
    // The page's buttons give the keys back to the program rather than keep the focus.
    for (const button of document.querySelectorAll('button')) button.addEventListener('mousedown', (event) => event.preventDefault());
  }

  connectPage();
  showTouchKeys();
  resetField();
  if (location.protocol === 'file:') {
    // The browser refuses the program's module to a page opened from a file.
    document.getElementById('served').hidden = false;
  } else {
    startProgram();
  }
  canvas.focus();
})();
