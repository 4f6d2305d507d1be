// Zoom by pointing on the page: on the diagram view a box dragged over the canvas (a
// mouse, or one finger) zooms into it, and a right click (a two-finger tap) goes back
// to the window before. The host works out the keys a user would type for it, and
// they join the queue as typed keys do; the box is drawn over the canvas, never into
// the program's screen. Elsewhere the pointer does nothing.
import { Height, Width } from './zor-screen.js';

// A finger that moves further than this (CSS pixels) makes no tap.
const TapSlop = 10;

// canvas: the screen; paint(): puts the screen back on it and then calls drawOver.
export function attach(canvas, paint) {
  let typist = 0;
  let marking = null;  // { pointer, from, to }, in screen pixels
  const touches = new Map();  // pointer id -> { x, y, moved }: where it went down
  let twoFingers = false;
  let twoFingersMoved = false;

  function pointable() {
    return typist !== 0 && Module._zor_pointable(typist) !== 0;
  }

  // Client coordinates to the screen pixel under them, through the canvas's size on
  // the page: every scale, full screen and the browser's zoom alike.
  function pixelOf(event) {
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left - canvas.clientLeft) * Width / canvas.clientWidth;
    const y = (event.clientY - box.top - canvas.clientTop) * Height / canvas.clientHeight;
    return { x: Math.floor(x), y: Math.floor(y) };
  }

  function cancel() {
    if (!marking) return false;
    marking = null;
    paint();
    return true;
  }

  function onPointerDown(event) {
    if (!pointable()) return;
    if (event.pointerType === 'touch') {
      touches.set(event.pointerId, { x: event.clientX, y: event.clientY, moved: false });
      if (touches.size > 1) {
        twoFingers = true;
        cancel();
        event.preventDefault();
        return;
      }
    }
    if (event.button === 2) {
      event.preventDefault();
      Module._zor_zoom_back(typist);
      return;
    }
    if (event.button !== 0) return;
    event.preventDefault();
    const at = pixelOf(event);
    marking = { pointer: event.pointerId, from: at, to: at };
    canvas.setPointerCapture(event.pointerId);
    paint();
  }

  function onPointerMove(event) {
    const touch = touches.get(event.pointerId);
    if (touch && Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > TapSlop) touch.moved = true;
    if (!marking || marking.pointer !== event.pointerId) return;
    if (!pointable()) {
      cancel();
      return;
    }
    marking.to = pixelOf(event);
    paint();
  }

  function onPointerUp(event) {
    const touch = touches.get(event.pointerId);
    touches.delete(event.pointerId);
    if (touch && twoFingers) {
      // A tap: every finger lifted near where it went down.
      twoFingersMoved = twoFingersMoved || touch.moved;
      if (touches.size > 0) return;
      const tapped = !twoFingersMoved;
      twoFingers = false;
      twoFingersMoved = false;
      if (tapped && pointable()) Module._zor_zoom_back(typist);
      return;
    }
    if (!marking || marking.pointer !== event.pointerId) return;
    const { from } = marking;
    const to = pixelOf(event);
    cancel();
    Module._zor_zoom(typist, from.x, from.y, to.x, to.y);
  }

  function onPointerCancel(event) {
    // The browser took the gesture: no tap.
    touches.delete(event.pointerId);
    twoFingersMoved = twoFingers;
    if (touches.size === 0) twoFingers = twoFingersMoved = false;
    if (marking && marking.pointer === event.pointerId) cancel();
  }

  // Before the page's own key handler: Escape while marking drops the box, and the
  // program never sees that Escape.
  function onKeyDown(event) {
    if (event.key === 'Escape' && cancel()) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }

  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('pointermove', onPointerMove);
  canvas.addEventListener('pointerup', onPointerUp);
  canvas.addEventListener('pointercancel', onPointerCancel);
  canvas.addEventListener('contextmenu', (event) => {
    if (pointable()) event.preventDefault();
  });
  document.addEventListener('keydown', onKeyDown, true);

  return {
    // The host's typist, for the keys of a box.
    start(handle) {
      typist = handle;
    },

    // At every key read: on the diagram view a finger marks a box rather than moving
    // the page; a box from a diagram that has gone goes with it.
    keyReadStarted() {
      const onView = pointable();
      canvas.style.touchAction = onView ? 'none' : '';
      if (!onView) cancel();
    },

    // Draws the box being marked over the screen just put on the canvas (frame): each
    // outline pixel in the opposite colour, so it shows over every colour of the diagram.
    drawOver(context, frame) {
      if (!marking) return;
      const clamp = (v, high) => Math.min(Math.max(v, 0), high);
      const left = clamp(Math.min(marking.from.x, marking.to.x), Width - 1);
      const right = clamp(Math.max(marking.from.x, marking.to.x), Width - 1);
      const top = clamp(Math.min(marking.from.y, marking.to.y), Height - 1);
      const bottom = clamp(Math.max(marking.from.y, marking.to.y), Height - 1);
      const invert = (x, y, w, h) => {
        if (w <= 0 || h <= 0) return;
        const strip = context.createImageData(w, h);
        for (let row = 0; row < h; ++row)
          for (let col = 0; col < w; ++col) {
            const from = 4 * ((y + row) * Width + x + col);
            const to = 4 * (row * w + col);
            for (let c = 0; c < 3; ++c) strip.data[to + c] = frame.data[from + c] ^ 255;
            strip.data[to + 3] = 255;
          }
        context.putImageData(strip, x, y);
      };
      invert(left, top, right - left + 1, 1);
      if (bottom !== top) invert(left, bottom, right - left + 1, 1);
      invert(left, top + 1, 1, bottom - top - 1);
      if (right !== left) invert(right, top + 1, 1, bottom - top - 1);
    },
  };
}
