// The screen: the program's 640 x 480 pixels on the canvas, scaled to the space the
// page leaves it.

export const Width = 640;
export const Height = 480;

const stage = document.getElementById('stage');
export const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
export const frame = context.createImageData(Width, Height);

// What is drawn over the screen (the box being marked), after each paint.
let drawOver = () => {};

export function setDrawOver(draw) {
  drawOver = draw;
}

// Whole device pixels per screen pixel where that is sharp.
function screenScale(cssWidth, cssHeight, ratio) {
  const whole = Math.floor(Math.min((cssWidth * ratio) / Width, (cssHeight * ratio) / Height));
  const unusedWidth = 1 - (whole * Width) / (cssWidth * ratio);
  const unusedHeight = 1 - (whole * Height) / (cssHeight * ratio);
  // Where pixels are this small, uneven ones cannot be seen, but a wasted third can.
  const tooSmall = ratio >= 2 && unusedWidth > 1 / 3 && unusedHeight > 1 / 3;
  if (whole >= 1 && !tooSmall) return { devicePixels: whole, exact: true };
  return { devicePixels: Math.min((cssWidth * ratio) / Width, (cssHeight * ratio) / Height), exact: false };
}

export function fitCanvas() {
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

// Not every browser tells of a new pixel ratio (an emulated one, say).
export function refitOnNewRatio() {
  if (ratioWatch && ratioWatch.ratio !== window.devicePixelRatio) fitCanvas();
}

// The screen, and over it what the pointer marks.
export function paint() {
  context.putImageData(frame, 0, 0);
  drawOver(context, frame);
}

export function showScreen(rgba) {
  frame.data.set(rgba);
  paint();
}

export function followSize() {
  window.addEventListener('resize', fitCanvas);
  new ResizeObserver(fitCanvas).observe(stage);
  document.addEventListener('fullscreenchange', fitCanvas);
}
