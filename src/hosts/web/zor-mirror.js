// The screen in words, for assistive software: the texts the program has drawn, a
// line each in the order it drew them, or the diagram on view in one line, kept in
// a region out of sight. Only the lines that change are announced, politely.
import { program } from './zor-program.js';

const region = document.getElementById('screen-text');
// The same lines in sight, where the page leaves room for them (a phone held upright).
const shownLines = document.getElementById('screen-lines');

function keepLines(element, lines) {
  lines.forEach((line, i) => {
    if (!element.children[i]) element.appendChild(document.createElement('p'));
    if (element.children[i].textContent !== line) element.children[i].textContent = line;
  });
  while (element.children.length > lines.length) element.lastChild.remove();
}

export function mirrorScreen() {
  const text = program() && Module._zor_screen_text ? Module._zor_screen_text() : 0;
  if (!text) return;
  const lines = Module.UTF8ToString(text).split('\n').filter((line) => line !== '');
  keepLines(region, lines);
  keepLines(shownLines, lines);
}

// The values under the pointer, for assistive software: a copy of the line below the
// screen, changed at most every SpokenEvery_ms so that a moving pointer is not a
// stream of announcements; the last values are always told.
const SpokenEvery_ms = 400;

export function speakValues(values) {
  const spoken = document.getElementById('values-spoken');
  let spokenAt = -Infinity;
  let pending = null;
  const speak = () => {
    pending = null;
    spokenAt = performance.now();
    if (spoken.textContent !== values.textContent) spoken.textContent = values.textContent;
  };
  new MutationObserver(() => {
    if (pending === null) pending = setTimeout(speak, Math.max(0, spokenAt + SpokenEvery_ms - performance.now()));
  }).observe(values, { childList: true, characterData: true, subtree: true });
}
