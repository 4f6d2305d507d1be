// The screen in words, for assistive software: the texts the program has drawn, a
// line each in the order it drew them, or the diagram on view in one line, kept in
// a region out of sight. Only the lines that change are announced, politely.
import { program } from './zor-program.js';

const region = document.getElementById('screen-text');

export function mirrorScreen() {
  const text = program() && Module._zor_screen_text ? Module._zor_screen_text() : 0;
  if (!text) return;
  const lines = Module.UTF8ToString(text).split('\n').filter((line) => line !== '');
  lines.forEach((line, i) => {
    if (!region.children[i]) region.appendChild(document.createElement('p'));
    if (region.children[i].textContent !== line) region.children[i].textContent = line;
  });
  while (region.children.length > lines.length) region.lastChild.remove();
}
