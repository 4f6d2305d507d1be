// Exploring by pointing on the page: on the diagram view a box dragged over the
// canvas (a mouse, or one finger) zooms into it; a press held still zooms in about
// the pointer (the right button, out) until released, the pointer steering; the wheel, a touchpad's pinch
// (a wheel event with ctrlKey) and two fingers pinching zoom about the pointer or the
// fingers' midpoint; a middle or Shift drag, or two fingers moving together, pan; a
// right click (a two-finger tap) goes back to the window before the last gesture; a
// click or a tap holds the column whose orbit is shown (zor-orbit.js).
// The host gathers the gestures and types the keys a user would type for them; the
// box is drawn over the canvas and the k and y under the pointer go to the line
// below it, never into the program's screen. Elsewhere the pointer does nothing.
import { withText } from './zor-program.js';
import { Height, Width } from './zor-screen.js';

// A finger that moves further than this (CSS pixels) makes no tap.
const TapSlop = 10;
// A wheel's notch in the browser's pixel deltas, and in lines.
const NotchPixels = 100;
const NotchLines = 3;
const NotchFactor = 1.25;
// What the host says a press was, once released.
const Clicked = 0;
const Held = 1;
// Which way a held press zooms.
const ZoomIn = 0;
const ZoomOut = 1;

// The notches a wheel event means, away from the user positive.
function notchesOf(event) {
  if (event.deltaMode === WheelEvent.DOM_DELTA_LINE) return -event.deltaY / NotchLines;
  if (event.deltaMode === WheelEvent.DOM_DELTA_PAGE) return -event.deltaY;
  return -event.deltaY / NotchPixels;
}

// canvas: the screen; paint(): puts the screen back on it and then calls drawOver.
// values: the element that shows the k and y under the pointer; orbit: zor-orbit.js.
export function attach(canvas, paint, values, orbit) {
  let typist = 0;
  let marking = null;  // { pointer, from, to }, in screen pixels
  let panning = null;  // { pointer, from }, in screen pixels
  const touches = new Map();  // pointer id -> { x, y, moved, at }: where it went down, where it is
  let twoFingers = false;
  let twoFingersMoved = false;
  let fingers = null;  // two fingers on the diagram: { from, distance, kind: 'pinch' | 'pan' | null, notches }
  let over = null;  // the screen pixel under the mouse
  let pressing = null;  // { pointer, way }: a press that, held still, zooms
  let animating = false;

  // While the view moves (a glide, a held zoom) or a press may become a held zoom, the
  // host takes the window for the time reached at every animation frame.
  function step() {
    animating = typist !== 0 && Module._zor_frame(typist) !== 0;
    // A held zoom shows no box; Escape still ends it.
    if (marking && !marking.held && Module._zor_holding(typist) !== 0) {
      marking.held = true;
      paint();
    }
    if (animating) requestAnimationFrame(step);
  }

  function animate() {
    if (animating) return;
    animating = true;
    requestAnimationFrame(step);
  }

  function press(event, way) {
    const at = pixelOf(event);
    pressing = { pointer: event.pointerId, way };
    Module._zor_press(typist, at.x, at.y, way, performance.now());
    animate();
  }

  // The press's end: Clicked, Held, or neither; null for another pointer.
  function release(event) {
    if (!pressing || pressing.pointer !== event.pointerId) return null;
    const end = Module._zor_release(typist, pressing.way, performance.now());
    pressing = null;
    return end;
  }

  function pointable() {
    return typist !== 0 && Module._zor_pointable(typist) !== 0;
  }

  function gathering() {
    return typist !== 0 && Module._zor_gathering(typist) !== 0;
  }

  // The values and the orbit under the pointer.
  function showValues() {
    const text = typist !== 0 ? orbit.valuesAt(over) : '';
    if (values.textContent !== text) values.textContent = text;
    orbit.followPointer(over);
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

  // The two fingers' midpoint in screen pixels and their distance in client pixels.
  function twoTouches() {
    const [a, b] = [...touches.values()];
    const mid = pixelOf({ clientX: (a.at.x + b.at.x) / 2, clientY: (a.at.y + b.at.y) / 2 });
    return { mid, distance: Math.hypot(a.at.x - b.at.x, a.at.y - b.at.y) };
  }

  function onPointerDown(event) {
    if (!gathering()) return;
    if (event.pointerType === 'touch') {
      const at = { x: event.clientX, y: event.clientY };
      touches.set(event.pointerId, { ...at, moved: false, at });
      if (touches.size > 1) {
        twoFingers = true;
        // A second finger: no held zoom, a pinch or two fingers panning instead.
        if (pressing) release({ pointerId: pressing.pointer });
        cancel();
        const now = twoTouches();
        fingers = touches.size === 2 ? { from: now.mid, distance: now.distance, kind: null, notches: 0 } : null;
        event.preventDefault();
        return;
      }
    }
    if (event.button === 2) {
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      press(event, ZoomOut);
      return;
    }
    if (event.button === 1 || (event.button === 0 && event.shiftKey)) {
      event.preventDefault();
      panning = { pointer: event.pointerId, from: pixelOf(event) };
      canvas.setPointerCapture(event.pointerId);
      return;
    }
    if (event.button !== 0) return;
    event.preventDefault();
    const at = pixelOf(event);
    marking = { pointer: event.pointerId, from: at, to: at };
    canvas.setPointerCapture(event.pointerId);
    press(event, ZoomIn);
    paint();
  }

  // Two fingers that move apart or together pinch, about their midpoint; two that move
  // together pan. Which of the two, the first movement beyond a tap tells; either is
  // no tap. A pinch types whole notches of its whole spread so far, so that spreading
  // the fingers by 1.25 is one notch however many moves it took.
  function onTwoFingers() {
    const now = twoTouches();
    if (!fingers.kind) {
      if (Math.abs(now.distance - fingers.distance) > TapSlop) fingers.kind = 'pinch';
      else if (Math.hypot(now.mid.x - fingers.from.x, now.mid.y - fingers.from.y) * canvas.clientWidth / Width > TapSlop)
        fingers.kind = 'pan';
      else return;
      twoFingersMoved = true;
    }
    if (fingers.kind === 'pan') {
      Module._zor_pan(typist, fingers.from.x, fingers.from.y, now.mid.x, now.mid.y);
    } else if (now.distance > 0 && fingers.distance > 0) {
      const whole = Math.trunc(Math.log(now.distance / fingers.distance) / Math.log(NotchFactor));
      if (whole === fingers.notches) return;
      Module._zor_wheel(typist, now.mid.x, now.mid.y, whole - fingers.notches, performance.now());
      fingers.notches = whole;
      animate();
    }
  }

  function onPointerMove(event) {
    if (event.pointerType !== 'touch') {
      over = pixelOf(event);
      showValues();
    }
    const touch = touches.get(event.pointerId);
    if (touch) touch.at = { x: event.clientX, y: event.clientY };
    if (touch && Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > TapSlop) touch.moved = true;
    if (fingers && touches.size === 2 && touch) {
      onTwoFingers();
      return;
    }
    if (pressing && pressing.pointer === event.pointerId) {
      const to = pixelOf(event);
      Module._zor_press_moved(typist, to.x, to.y);
    }
    if (panning && panning.pointer === event.pointerId) {
      const to = pixelOf(event);
      Module._zor_pan(typist, panning.from.x, panning.from.y, to.x, to.y);
      return;
    }
    if (!marking || marking.pointer !== event.pointerId) return;
    if (!gathering()) {
      cancel();
      return;
    }
    marking.to = pixelOf(event);
    paint();
  }

  function endPan(event) {
    if (!panning || panning.pointer !== event.pointerId) return false;
    panning = null;
    Module._zor_pan_end(typist);
    return true;
  }

  function onPointerUp(event) {
    const touch = touches.get(event.pointerId);
    touches.delete(event.pointerId);
    if (endPan(event)) return;
    const wasPressing = pressing && pressing.pointer === event.pointerId ? pressing : null;
    const end = release(event);
    if (wasPressing && wasPressing.way === ZoomOut) {
      if (end === Clicked) Module._zor_zoom_back(typist);
      animate();
      return;
    }
    if (touch && fingers) {
      if (fingers.kind === 'pan') Module._zor_pan_end(typist);
      fingers = null;
    }
    if (touch && twoFingers) {
      // A tap: every finger lifted near where it went down.
      twoFingersMoved = twoFingersMoved || touch.moved;
      if (touches.size > 0) return;
      const tapped = !twoFingersMoved;
      twoFingers = false;
      twoFingersMoved = false;
      if (tapped && pointable()) Module._zor_zoom_back(typist);
      animate();
      return;
    }
    if (!marking || marking.pointer !== event.pointerId) return;
    const { from } = marking;
    const to = pixelOf(event);
    cancel();
    if (end === Held) return;
    if (end === Clicked) orbit.clicked(to, Boolean(touch));
    else Module._zor_zoom(typist, from.x, from.y, to.x, to.y);
    // With no pointer between taps, the values line tells of the tapped pixel.
    if (touch && !touch.moved) {
      over = to;
      showValues();
    }
    animate();
  }

  function onPointerCancel(event) {
    // The browser took the gesture: no tap, no held zoom.
    release(event);
    touches.delete(event.pointerId);
    endPan(event);
    if (fingers && fingers.kind === 'pan') Module._zor_pan_end(typist);
    fingers = null;
    twoFingersMoved = twoFingers;
    if (touches.size === 0) twoFingers = twoFingersMoved = false;
    if (marking && marking.pointer === event.pointerId) cancel();
  }

  // Before the page's own key handler: Escape while marking drops the box, and the
  // program never sees that Escape.
  function onKeyDown(event) {
    if (event.key === 'Escape' && cancel()) {
      // Nor does the press zoom, held.
      if (pressing) release({ pointerId: pressing.pointer });
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }

  function onWheel(event) {
    if (!gathering()) return;
    event.preventDefault();
    const at = pixelOf(event);
    Module._zor_wheel(typist, at.x, at.y, notchesOf(event), performance.now());
    animate();
    // A notch at the deepest zoom draws nothing new, but the values line says so.
    showValues();
  }

  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('wheel', onWheel, { passive: false });
  // The middle button would start the browser's own scrolling.
  canvas.addEventListener('mousedown', (event) => {
    if (event.button === 1 && gathering()) event.preventDefault();
  });
  canvas.addEventListener('pointerleave', (event) => {
    if (event.pointerType === 'touch') return;
    over = null;
    showValues();
  });
  canvas.addEventListener('pointermove', onPointerMove);
  canvas.addEventListener('pointerup', onPointerUp);
  canvas.addEventListener('pointercancel', onPointerCancel);
  // A right click goes back also while a diagram draws: the browser's menu stays shut then too.
  canvas.addEventListener('contextmenu', (event) => {
    if (gathering()) event.preventDefault();
  });
  document.addEventListener('keydown', onKeyDown, true);

  return {
    // The host's pointing, for the keys of the gestures.
    start(handle) {
      typist = handle;
      matchMedia('(prefers-reduced-motion: reduce)').addEventListener('change', (event) => {
        Module._zor_reduce_motion(typist, event.matches ? 1 : 0);
      });
    },

    // Whether a diagram is on view, or being drawn and to be on view next.
    diagramComing() {
      return gathering();
    },

    // At every key read: on the diagram view (and on the way to the next one a
    // gesture asked for) fingers point rather than move or zoom the page; a box from
    // a diagram that has gone goes with it; the values under the pointer are those of
    // the diagram now on view, or none.
    keyReadStarted() {
      canvas.style.touchAction = gathering() ? 'none' : '';
      if (!gathering()) cancel();
      showValues();
    },

    // A new address on the diagram view: glides to its window when it changes that
    // alone; whether it did, else the page types its lines.
    glideToFragment(fragment) {
      if (typist === 0 || !withText(fragment, (pointer) => Module._zor_glide_to_fragment(typist, pointer))) return false;
      animate();
      return true;
    },

    // Draws the box being marked over the screen just put on the canvas: dashes of
    // white and black, BoxDash pixels each, fixed to the screen, as the window draws
    // them, so that one of the two shows over any colour of the diagram.
    drawOver(context) {
      if (!marking || Module._zor_holding(typist) !== 0) return;
      const clamp = (v, high) => Math.min(Math.max(v, 0), high);
      const left = clamp(Math.min(marking.from.x, marking.to.x), Width - 1);
      const right = clamp(Math.max(marking.from.x, marking.to.x), Width - 1);
      const top = clamp(Math.min(marking.from.y, marking.to.y), Height - 1);
      const bottom = clamp(Math.max(marking.from.y, marking.to.y), Height - 1);
      const BoxDash = 4;
      const dashes = (x, y, w, h) => {
        if (w <= 0 || h <= 0) return;
        const strip = context.createImageData(w, h);
        for (let row = 0; row < h; ++row)
          for (let col = 0; col < w; ++col) {
            const to = 4 * (row * w + col);
            const level = Math.floor((x + col + y + row) / BoxDash) % 2 === 0 ? 255 : 0;
            strip.data.fill(level, to, to + 3);
            strip.data[to + 3] = 255;
          }
        context.putImageData(strip, x, y);
      };
      dashes(left, top, right - left + 1, 1);
      dashes(left, bottom, right - left + 1, 1);
      dashes(left, top + 1, 1, bottom - top - 1);
      dashes(right, top + 1, 1, bottom - top - 1);
    },
  };
}
