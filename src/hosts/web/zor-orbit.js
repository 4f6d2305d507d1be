// The orbit behind a column of the diagram, beside the screen: canvas#orbit shows the
// orbit panel of the column under the pointer, or of the one a click or a tap holds;
// the Orbit button and F2 show and hide it. Beside the screen where that leaves both
// larger than one above the other, else below it, at the screen's scale. Its reading
// is told in words too, for assistive software.
import { afterButton } from './zor-keys.js';
import { yieldToBrowser } from './zor-program.js';
import { Height, Width, fitCanvas, shareStage } from './zor-screen.js';

const stage = document.getElementById('stage');
const orbitCanvas = document.getElementById('orbit');
const context = orbitCanvas.getContext('2d');
const panel = context.createImageData(Width, Height);
const reading = document.getElementById('orbit-text');
const button = document.getElementById('orbit-button');

let orbit = 0;
let pointer = null;  // the screen pixel under the pointer, if any
let frameAsked = false;
let stripAsked = false;

function shown() {
  return orbit !== 0 && !orbitCanvas.hidden;
}

// The strip takes longest: it comes after the rest has been painted, read a few
// milliseconds at a task, so that the page paints and takes its events meanwhile.
async function askStrip() {
  if (stripAsked) return;
  stripAsked = true;
  do await yieldToBrowser();
  while (shown() && Module._zor_orbit_strip(orbit));
  stripAsked = false;
}

function follow() {
  frameAsked = false;
  if (!shown()) return;
  const at = pointer || { x: 0, y: 0 };
  if (Module._zor_orbit_follow(orbit, pointer ? 1 : 0, at.x, at.y)) askStrip();
}

// At most once a frame, however often the pointer moves.
function askFollow() {
  if (frameAsked || !shown()) return;
  frameAsked = true;
  requestAnimationFrame(follow);
}

export function startOrbit(handle) {
  orbit = handle;
}

// The values line's text for the pixel under the pointer: k, y and the reading.
export function valuesAt(over) {
  return orbit !== 0 && over ? Module.UTF8ToString(Module._zor_orbit_values(orbit, over.x, over.y)) : '';
}

// A click or a tap on a pixel: it holds the column, or lets it go.
export function clicked(at, touch) {
  if (orbit === 0) return;
  Module._zor_orbit_click(orbit, at.x, at.y, touch ? 1 : 0);
  askFollow();
}

// Where the pointer is now (null: not over the screen), or that the diagram changed.
export function followPointer(over) {
  pointer = over;
  askFollow();
}

// The program hands over the panel when it has drawn it anew.
export function showOrbit(rgba, text) {
  panel.data.set(rgba);
  context.putImageData(panel, 0, 0);
  if (reading.textContent !== text) reading.textContent = text;
}

export function toggleOrbit() {
  orbitCanvas.hidden = !orbitCanvas.hidden;
  stage.classList.toggle('with-orbit', !orbitCanvas.hidden);
  button.setAttribute('aria-pressed', String(!orbitCanvas.hidden));
  fitCanvas();
  askFollow();
}

// Two screens of the same size in the stage, side by side or one above the other,
// together in its middle: the screen at the end of its half, the orbit after it.
shareStage({
  screenArea(box) {
    if (orbitCanvas.hidden) return box;
    const across = Math.min(box.width / (2 * Width), box.height / Height);
    const down = Math.min(box.width / Width, box.height / (2 * Height));
    const { left, top, width, height } = box;
    return across >= down ? { left, top, width: width / 2, height, rightAligned: true }
      : { left, top, width, height: height / 2, bottomAligned: true };
  },
  placed(screen, smooth) {
    if (orbitCanvas.hidden) return;
    const beside = Boolean(screen.box.rightAligned);
    orbitCanvas.style.width = `${screen.width}px`;
    orbitCanvas.style.height = `${screen.height}px`;
    orbitCanvas.style.left = `${screen.left + (beside ? screen.width : 0)}px`;
    orbitCanvas.style.top = `${screen.top + (beside ? 0 : screen.height)}px`;
    orbitCanvas.classList.toggle('smooth', smooth);
  },
});

button.addEventListener('click', (event) => {
  toggleOrbit();
  afterButton(event);
});
