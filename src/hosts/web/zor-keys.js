// Keys and typing: the keyboard, an on-screen keyboard, paste and the touch keys, queued
// in the order they were typed until the program reads them.
import { codesOfText, program, withText } from './zor-program.js';
import { canvas, fitCanvas, frame } from './zor-screen.js';
import { startAudio } from './zor-sound.js';

// What the program's key read takes for Ctrl-Break, and for something the page asked
// of the program while it waited (a picture).
const CtrlBreak = -1;
const Asked = -2;
// What zor_map_key gives besides codes.
const NoCodes = -1;
const MappedBreak = -2;
const MappedFullScreen = -3;
const MappedScreenshot = -4;
const MappedPicture = -5;
const MappedOrbit = -6;
// On-screen keyboards send this key code and give the character only to the field.
const ComposingKeyCode = 229;
// Kept in the hidden field, so that a Backspace of an on-screen keyboard has
// something to delete and is told to the page.
const FieldText = ' ';

const typing = document.getElementById('typing');

const queued = [];
let breakPending = false;
let asked = false;
let wakeReader = null;
let ended = false;
// Where keys go: the canvas, or the hidden field once the screen has been tapped.
let keyTarget = canvas;
// The title screen as first shown, to tell when a tap answers its "Press any key".
let titleFrame = null;
// What the page does for the keys that are its own:
// { toggleFullScreen, takeScreenshot, askForPicture, toggleOrbit, restart }.
let pageKeys = null;

function wake() {
  const reader = wakeReader;
  wakeReader = null;
  if (reader) reader();
}

export function queueKeys(codes) {
  for (const code of codes) queued.push(code);
  wake();
}

// How many of the queued keys, from the front, the page typed for the user (a paste,
// the address, a gesture): while any wait, the program's screens are not shown.
let hostKeys = 0;

// Keys the page types for the user, after those already typed.
export function typeForUser(codes) {
  queueKeys(codes);
  hostKeys = queued.length;
}

export function hostTyping() {
  return hostKeys > 0;
}

export function keysWaiting() {
  return queued.length;
}

// Wakes the program's key read for what the page has asked of it.
export function askProgram() {
  asked = true;
  wake();
}

// Whether the program waits for a key now, with none queued.
export function awaitsKey() {
  return wakeReader !== null && queued.length === 0 && !breakPending;
}

// The next key code for the program if there is one now (CtrlBreak for Ctrl-Break), else null.
export function takeKey() {
  if (breakPending) {
    breakPending = false;
    return CtrlBreak;
  }
  if (asked) {
    asked = false;
    return Asked;
  }
  if (queued.length === 0) return null;
  if (hostKeys > 0) --hostKeys;
  return queued.shift();
}

// The next key code for the program, once there is one.
export function nextKey() {
  return new Promise((resolve) => {
    const take = () => {
      const code = takeKey();
      if (code === null) wakeReader = take;
      else resolve(code);
    };
    take();
  });
}

// The program starts on its title screen.
export function keepTitleScreen() {
  titleFrame = frame.data.slice();
}

// No key reaches the program after its end; Enter starts it again.
export function endKeys() {
  ended = true;
}

function codesOf(event) {
  const letter = /^[a-z]$/i.test(event.key) ? event.key.toLowerCase().charCodeAt(0) : 0;
  // AltGr types characters; some systems report it as Ctrl+Alt.
  const altGraph = event.getModifierState('AltGraph');
  const ctrl = event.ctrlKey && !altGraph;
  const alt = event.altKey && !altGraph;
  const mapped = withText(event.code, (name) =>
    Module._zor_map_key(name, letter, ctrl, alt, event.getModifierState('NumLock'), event.shiftKey));
  if (mapped !== NoCodes || ctrl || alt || event.metaKey || event.key.length !== 1) return mapped;
  const code = Module._zor_map_text(event.key.charCodeAt(0));
  return code < 0 ? NoCodes : (1 << 16) | code;
}

// Ctrl+V and Shift+Insert are left to the browser, whose paste types the clipboard.
function isPasteKey(event) {
  return ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'v') ||
    (event.shiftKey && event.code === 'Insert');
}

// The browser keeps its own keys: reload, full screen and every shortcut with Ctrl or
// Meta, except Ctrl+C and Ctrl+Break, which end the program; Tab moves the focus.
function isBrowserKey(event) {
  if (event.code === 'F5' || event.code === 'F11' || event.metaKey) return true;
  if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) return true;
  if (!event.ctrlKey || event.getModifierState('AltGraph')) return false;
  const breaks = event.code === 'Pause' || event.key === 'Cancel' ||
    (event.key.toLowerCase() === 'c' && !event.shiftKey && !event.altKey);
  return !breaks;
}

function onKeyDown(event) {
  if (ended) {
    if (event.key === 'Enter') {
      event.preventDefault();
      pageKeys.restart();
    }
    return;
  }
  if (event.target !== canvas && event.target !== typing && event.target !== document.body) return;
  // An on-screen keyboard: its character comes as the field's input.
  if (event.isComposing || event.keyCode === ComposingKeyCode || event.key === 'Unidentified') return;
  if (!program() || !Module._zor_map_key || isPasteKey(event) || isBrowserKey(event)) return;
  startAudio();
  const mapped = codesOf(event);
  if (mapped === NoCodes) return;
  event.preventDefault();
  if (mapped === MappedFullScreen) pageKeys.toggleFullScreen();
  else if (mapped === MappedScreenshot) pageKeys.takeScreenshot();
  else if (mapped === MappedPicture) pageKeys.askForPicture();
  else if (mapped === MappedOrbit) pageKeys.toggleOrbit();
  else if (mapped === MappedBreak) {
    breakPending = true;
    wake();
  } else {
    const codes = [];
    for (let i = 0; i < mapped >> 16; ++i) codes.push((mapped >> (8 * i)) & 0xff);
    queueKeys(codes);
  }
}

export function resetField() {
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
  typeForUser(codesOfText(withText(text, (pointer) => Module.UTF8ToString(Module._zor_paste_keys(pointer)))));
}

// Where the keys go after a click on the page's own buttons.
export function giveKeysBack() {
  keyTarget.focus({ preventScroll: true });
}

// ---- A click or a tap on the screen answers the title screen's "Press any key"; a
// tap also opens the on-screen keyboard.

export function atTitleScreen() {
  if (!titleFrame || wakeReader === null) return false;
  for (let i = 0; i < titleFrame.length; ++i) if (titleFrame[i] !== frame.data[i]) return false;
  return true;
}

// On the click that ends a tap, after the mouse events a touch also gives, which
// would put the focus back on the canvas.
function onScreenClick(event) {
  if (ended) return;
  startAudio();
  if (event.pointerType === 'touch' || event.pointerType === 'pen') {
    keyTarget = typing;
    resetField();
    typing.focus({ preventScroll: true });
  }
  if (atTitleScreen()) queueKeys([32]);
}

// After a click the keys go back to the program; a button worked from the keyboard
// keeps the focus, so that Tab goes on from there.
export function afterButton(event) {
  if (event.detail > 0) giveKeysBack();
}

function onTouchKey(event) {
  const code = Number(event.currentTarget.dataset.code);
  startAudio();
  if (!ended) queueKeys([code]);
  afterButton(event);
}

// Touch keys, a hint to turn a phone held upright, and targets large enough for fingers.
export function showTouchKeys() {
  const touch = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  document.getElementById('touch-keys').hidden = !touch;
  document.getElementById('turn-hint').hidden = !touch;
  if (touch) document.documentElement.dataset.touch = '';
  else delete document.documentElement.dataset.touch;
  fitCanvas();
}

export function connectKeys(keys) {
  pageKeys = keys;
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('paste', onPaste);
  typing.addEventListener('input', onFieldInput);
  typing.addEventListener('compositionend', onFieldCompositionEnd);
  canvas.addEventListener('click', onScreenClick);
  for (const button of document.querySelectorAll('#touch-keys button')) button.addEventListener('click', onTouchKey);
}
