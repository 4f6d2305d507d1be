// The screen: the program's 640 x 480 pixels on the canvas, scaled to the space the
// page leaves it.

import { Height, Width, screenScale } from './zor-fill.js';

export { Height, Width };

const stage = document.getElementById('stage');
export const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
export const frame = context.createImageData(Width, Height);

// What is drawn over the screen (the box being marked), after each paint.
let drawOver = () => {};

export function setDrawOver(draw) {
  drawOver = draw;
}

// Where the screen is not a whole number of device pixels a pixel: drawn from the
// canvas enlarged by the next whole factor with nearest pixels, then reduced smoothly.
const fill = document.getElementById('screen-fill');
const fillContext = fill.getContext('2d');
let enlarged = null;
let enlargedContext = null;
let filling = null;  // { factor }, while the screen is filled

function drawFilled() {
  const { factor } = filling;
  let source = canvas;
  if (factor > 1) {
    if (!enlarged || enlarged.width !== Width * factor) {
      enlarged = document.createElement('canvas');
      enlarged.width = Width * factor;
      enlarged.height = Height * factor;
      enlargedContext = enlarged.getContext('2d');
      enlargedContext.imageSmoothingEnabled = false;
    }
    enlargedContext.drawImage(canvas, 0, 0, enlarged.width, enlarged.height);
    source = enlarged;
  }
  fillContext.imageSmoothingEnabled = true;
  fillContext.imageSmoothingQuality = 'high';
  fillContext.drawImage(source, 0, 0, fill.width, fill.height);
}

// What shares the stage with the screen (the orbit's canvas): the part of the stage's
// box it leaves the screen (and whether the screen goes to that part's right or bottom
// edge rather than its middle), and where the screen went then (CSS pixels from the
// stage's corner, and whether it is filled rather than whole pixels).
let sharing = { screenArea: (box) => box, placed: () => {} };

export function shareStage(share) {
  sharing = share;
}

export function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  watchPixelRatio(ratio);
  const box = sharing.screenArea(stage.getBoundingClientRect());
  const scale = screenScale(box.width * ratio, box.height * ratio);
  // Filled: whole device pixels in 4:3.
  const quarters = Math.floor((Width / 4) * scale.devicePixels);
  const width = scale.exact ? Width * scale.devicePixels : 4 * quarters;
  const height = scale.exact ? Height * scale.devicePixels : 3 * quarters;
  // The stage's own corner in device pixels, so that the screen's starts on a whole one;
  // in the middle of its area, or at the area's end where it shares the stage.
  const spare = (size, used, atEnd) => (atEnd ? size * ratio - used : (size * ratio - used) / 2);
  const left = Math.round(spare(box.width, width, box.rightAligned) + box.left * ratio) - box.left * ratio;
  const top = Math.round(spare(box.height, height, box.bottomAligned) + box.top * ratio) - box.top * ratio;
  for (const element of [canvas, fill]) {
    element.style.width = `${width / ratio}px`;
    element.style.height = `${height / ratio}px`;
    element.style.left = `${left / ratio}px`;
    element.style.top = `${top / ratio}px`;
  }
  canvas.dataset.devicePixels = scale.exact ? String(scale.devicePixels) : 'fit';
  sharing.placed({ left: left / ratio, top: top / ratio, width: width / ratio, height: height / ratio, ratio, box },
    !scale.exact);
  fill.hidden = scale.exact;
  if (scale.exact) {
    // Their pixels are not needed until the screen is filled again.
    filling = null;
    enlarged = null;
    fill.width = fill.height = 0;
    return;
  }
  filling = { factor: Math.max(1, Math.ceil(scale.devicePixels)) };
  if (fill.width !== width || fill.height !== height) {
    fill.width = width;
    fill.height = height;
  }
  drawFilled();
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

// Not every browser tells of a new pixel ratio (an emulated one, say).
export function refitOnNewRatio() {
  if (ratioWatch && ratioWatch.ratio !== window.devicePixelRatio) fitCanvas();
}

// The screen, and over it what the pointer marks.
export function paint() {
  context.putImageData(frame, 0, 0);
  drawOver(context, frame);
  if (filling) drawFilled();
}

export function showScreen(rgba) {
  frame.data.set(rgba);
  paint();
}

// The screen's focus ring shows only while the focus came to it by Tab: once a key is
// typed or the screen clicked, a ring would look like part of the screen.
export function ringOnlyAfterTab() {
  let tabbing = false;
  const drop = () => delete canvas.dataset.tabbed;
  document.addEventListener('keydown', (event) => {
    tabbing = event.key === 'Tab';
    if (!tabbing) drop();
  }, true);
  document.addEventListener('pointerdown', () => {
    tabbing = false;
    drop();
  }, true);
  canvas.addEventListener('focus', () => {
    if (tabbing) canvas.dataset.tabbed = '';
    else drop();
  });
  canvas.addEventListener('blur', drop);
}

export function followSize() {
  window.addEventListener('resize', fitCanvas);
  new ResizeObserver(fitCanvas).observe(stage);
  document.addEventListener('fullscreenchange', fitCanvas);
}
