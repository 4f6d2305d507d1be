// Exploring in the browser: the wheel, a touchpad's pinch (ctrlKey wheel), a middle and
// a Shift drag, two fingers pinching and moving, and Back end on zor-headless's very
// diagrams; no screen the program draws on its way from one diagram to the next is
// put on the canvas; fast notches are gathered; the address holds the diagram; the
// Movie panel saves the way from where exploring began as zor --movie makes it.
//   node explore.test.js SITE_DIR ZOR_HEADLESS
// Run it only inside a network namespace with nothing but loopback.
'use strict';

const { after, before, test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const {
  Enter, units, run, start, stop, runHeadless, openPage, keyReadsReach, typeToDiagram, lessMotion, assertCanvasIs, press, screenFile, waitFor, waitOn,
  clientPoint, hashRgba, hashOfScreen,
} = require('./harness');
const { zoomedBy, draggedBy, valuesAt } = require('./windows');

const [siteDir, headlessPath] = process.argv.slice(2);

before(() => start(siteDir, headlessPath));
after(stop);

function typedFor(w) {
  return `\rL=${w.left}\rR=${w.right}\rT=${w.top}\rB=${w.bottom}\rI\r`;
}

// Records a hash of every screen put on the canvas, and every window the host types.
async function recordScreens(page) {
  await page.evaluate(`window.hashRgba = ${hashRgba}`);
  await page.evaluate(() => {
    window.shownScreens = [];
    window.typedWindows = 0;
    const show = zorPage.showScreen;
    zorPage.showScreen = (rgba) => {
      window.shownScreens.push(window.hashRgba(rgba));
      show(rgba);
    };
    const type = zorPage.typeKeys;
    zorPage.typeKeys = (codes) => {
      ++window.typedWindows;
      type(codes);
    };
  });
}

async function wheel(session, page, pixel, deltaY, modifiers = 0) {
  const p = await clientPoint(page, pixel);
  await session.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y });
  await session.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x: p.x, y: p.y, deltaX: 0, deltaY, modifiers });
}

async function drag(page, from, to, options) {
  const a = await clientPoint(page, from);
  const b = await clientPoint(page, to);
  if (options.shift) await page.keyboard.down('Shift');
  await page.mouse.move(a.x, a.y);
  await page.mouse.down({ button: options.button });
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2);
  await page.mouse.move(b.x, b.y);
  await page.mouse.up({ button: options.button });
  if (options.shift) await page.keyboard.up('Shift');
}

// Two fingers, from one place each to another, in ten even moves.
async function twoFingers(session, from, to) {
  const points = (step) => from.map((p, i) => ({
    x: p.x + ((to[i].x - p.x) * step) / 10, y: p.y + ((to[i].y - p.y) * step) / 10, id: i + 1,
  }));
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let step = 1; step <= 10; ++step)
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(step) });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const settled = (page, reads) => keyReadsReach(page, reads + 1);

test('the wheel, a pinch, drags and Back explore as typing their windows does, with no command screen between', async () => {
  const first = { left: 2.8, right: 3, top: 1.5, bottom: 0 };
  const toDiagram = ['x', 'L=2.8', Enter, 'V=64', Enter, 'N=300', Enter, 'C', Enter, 'I', Enter];
  const notchIn = zoomedBy(first, 320, 120, 1.25);
  const pinchOut = zoomedBy(notchIn, 100, 400, 0.8);
  const middle = draggedBy(pinchOut, 40, 30);
  const shifted = draggedBy(middle, -50, -20);
  const fingersApart = zoomedBy(shifted, 300, 240, 1.25);
  const fingersPan = draggedBy(fingersApart, 30, 20);
  const windows = [notchIn, pinchOut, middle, shifted, fingersApart, fingersPan, fingersApart];
  const keys = [...toDiagram];
  const reads = [units(toDiagram).length];
  for (const w of windows) {
    keys.push(typedFor(w));
    reads.push(reads[reads.length - 1] + typedFor(w).length);
  }
  const headless = runHeadless('exploring', keys);
  const { page, errors } = await openPage({
    setUp: async (p) => {
      await p.setViewport({ width: 900, height: 640, deviceScaleFactor: 1, hasTouch: true });
      await lessMotion(p);
    },
  });
  await keyReadsReach(page, 1);
  for (const unit of units(toDiagram)) await press(page, unit);
  await settled(page, reads[0]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[0]));
  await recordScreens(page);
  const session = await page.createCDPSession();

  await wheel(session, page, { x: 320, y: 120 }, -100);
  await settled(page, reads[1]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[1]));
  const values = await page.$eval('#values', (line) => line.textContent);
  // The orbit's reading after them is checked where the orbit is.
  assert.ok(values.startsWith(`${valuesAt(notchIn, 320, 120)}  `), `the k and y under the pointer, below the screen: ${values}`);

  await wheel(session, page, { x: 100, y: 400 }, 100, 2);  // Ctrl: a touchpad's pinch
  await settled(page, reads[2]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[2]));

  await drag(page, { x: 300, y: 200 }, { x: 340, y: 230 }, { button: 'middle' });
  await settled(page, reads[3]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[3]));

  await drag(page, { x: 200, y: 200 }, { x: 150, y: 180 }, { button: 'left', shift: true });
  await settled(page, reads[4]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[4]));

  // Fingers 160 CSS pixels apart, then 200, about the same midpoint: one notch in.
  const mid = await clientPoint(page, { x: 300, y: 240 });
  await twoFingers(session, [{ x: mid.x - 80, y: mid.y }, { x: mid.x + 80, y: mid.y }],
    [{ x: mid.x - 100, y: mid.y }, { x: mid.x + 100, y: mid.y }]);
  await settled(page, reads[5]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[5]));
  // Both moved by 30 and 20 screen pixels (the screen is at scale 1).
  await twoFingers(session, [{ x: mid.x - 80, y: mid.y }, { x: mid.x + 80, y: mid.y }],
    [{ x: mid.x - 50, y: mid.y + 20 }, { x: mid.x + 110, y: mid.y + 20 }]);
  await settled(page, reads[6]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[6]));

  const p = await clientPoint(page, { x: 300, y: 200 });
  await page.mouse.click(p.x, p.y, { button: 'right' });
  await settled(page, reads[7]);
  await assertCanvasIs(page, screenFile(headless.dir, reads[7]));

  // Every screen put on the canvas since the first diagram: none drawn on the way.
  const diagrams = new Set(reads.map((read) => hashOfScreen(screenFile(headless.dir, read))));
  const onTheWay = new Set();
  for (let read = reads[0] + 1; read < reads[reads.length - 1]; ++read) {
    const hash = hashOfScreen(screenFile(headless.dir, read));
    if (!diagrams.has(hash)) onTheWay.add(hash);
  }
  assert.ok(onTheWay.size > 50);
  const shown = await page.evaluate(() => window.shownScreens);
  assert.deepEqual(shown.filter((hash) => onTheWay.has(hash)), [], `of ${shown.length} screens shown`);
  for (const read of reads.slice(1)) assert.ok(shown.includes(hashOfScreen(screenFile(headless.dir, read))));

  // The address holds the diagram: a new tab opens on it.
  const address = await page.evaluate(() => location.href);
  assert.ok(address.endsWith(';I'), address);
  const opened = await openPage({ url: address });
  const last = screenFile(headless.dir, reads[reads.length - 1]);
  await keyReadsReach(opened.page, 1);
  await assertCanvasBecomes(opened.page, last);
  assert.deepEqual(opened.errors, []);
  await opened.page.close();

  // A fragment typed into the address bar of the open tab, on the diagram view and on the command screen.
  const retyped = runHeadless('hashchange', [...keys, '\rD\rL=2.9\rI\r', ' ', 'D\rV=100', Enter]);
  const atRetyped = reads[reads.length - 1] + '\rD\rL=2.9\rI\r'.length;
  await page.evaluate(() => { location.hash = '#L=2.9;I'; });
  await settled(page, atRetyped);
  await assertCanvasIs(page, screenFile(retyped.dir, atRetyped));
  const lastDiagram = hashOfScreen(screenFile(retyped.dir, reads[reads.length - 1]));
  const retypedOnTheWay = [];
  for (let read = reads[reads.length - 1] + 1; read < atRetyped; ++read) {
    const hash = hashOfScreen(screenFile(retyped.dir, read));
    if (hash !== lastDiagram) retypedOnTheWay.push(hash);
  }
  const shownSince = (await page.evaluate(() => window.shownScreens)).slice(shown.length);
  assert.deepEqual(shownSince.filter((hash) => retypedOnTheWay.includes(hash)), [],
    'no screen of the typed address shows on the way to its diagram');
  await press(page, units([' '])[0]);
  await settled(page, atRetyped + 1);
  await page.evaluate(() => { location.hash = '#V=100'; });
  await settled(page, atRetyped + 1 + 'D\rV=100\r'.length);
  await assertCanvasIs(page, screenFile(retyped.dir, atRetyped + 1 + 'D\rV=100\r'.length), { left: 0, right: 320 });
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

// A page on the diagram the keys draw, that records the text of each window the host
// types (window.typedTexts); reads: the key reads so far.
async function pageOnDiagram(toDiagram) {
  const { page, errors } = await openPage({
    setUp: async (p) => {
      await p.setViewport({ width: 900, height: 640 });
      await lessMotion(p);
    },
  });
  await typeToDiagram(page, toDiagram);
  const reads = units(toDiagram).length;
  await page.evaluate(() => {
    window.typedTexts = [];
    const type = zorPage.typeKeys;
    zorPage.typeKeys = (codes) => {
      window.typedTexts.push(String.fromCharCode(...codes));
      type(codes);
    };
  });
  return { page, errors, reads };
}

// The window a typed text sets: its L=, R=, T= and B= lines.
function windowOfTyped(text) {
  const value = (name) => Number(new RegExp(`${name}=([^\r]*)`).exec(text)?.[1]);
  return { left: value('L'), right: value('R'), top: value('T'), bottom: value('B') };
}

// A wheel may count pixels, lines (three a notch, as Firefox's do) or pages: a notch is 1.25 in each.
test('a wheel notch zooms by 1.25 whether the wheel counts pixels, lines or pages', async () => {
  const { page, errors, reads: onDiagram } = await pageOnDiagram(['x', 'L=2.8', Enter, 'V=64', Enter, 'N=300', Enter, 'I', Enter]);
  let reads = onDiagram;
  const at = { x: 320, y: 120 };
  let w = { left: 2.8, right: 3, top: 1.5, bottom: 0 };
  const notches = [
    { deltaMode: 0, deltaY: -100, factor: 1.25 }, { deltaMode: 1, deltaY: -3, factor: 1.25 },
    { deltaMode: 2, deltaY: -1, factor: 1.25 }, { deltaMode: 1, deltaY: 3, factor: 0.8 },
    { deltaMode: 2, deltaY: 1, factor: 0.8 },
  ];
  for (const [i, notch] of notches.entries()) {
    const p = await clientPoint(page, at);
    await page.evaluate(({ deltaMode, deltaY }, point) => {
      const event = { deltaMode, deltaY, clientX: point.x, clientY: point.y, bubbles: true, cancelable: true };
      document.getElementById('screen').dispatchEvent(new WheelEvent('wheel', event));
    }, notch, p);
    w = zoomedBy(w, at.x, at.y, notch.factor);
    await waitOn(page, (n) => window.typedTexts.length > n, { arg: i });
    const typed = await page.evaluate(() => window.typedTexts.at(-1));
    assert.deepEqual(windowOfTyped(typed), w, `deltaMode ${notch.deltaMode}, deltaY ${notch.deltaY}`);
    reads += typed.length;
    await settled(page, reads);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

// A right click, a middle drag and a Shift drag made while the next diagram is on its
// way: the program is held before it reads the last key of the window typed for it
// until the gesture is made, and the gesture is typed once the diagram is on view.
test('a right click, a middle or Shift drag while the next diagram is on its way are typed once it is on view', async () => {
  const { page, errors, reads: onDiagram } = await pageOnDiagram(['x', 'M', Enter, 'V=32767', Enter, 'N=32767', Enter, 'I', Enter]);
  let reads = onDiagram;
  await page.evaluate(() => {
    window.holdTyping = false;
    window.typingHeld = false;
    const held = () => window.holdTyping && zorPage.hostTyping() && zorPage.keysQueued() === 1;
    // A key taken at once is not held: the program then waits for it.
    const takeKey = zorPage.takeKey;
    zorPage.takeKey = () => (held() ? null : takeKey());
    const nextKey = zorPage.nextKey;
    zorPage.nextKey = async () => {
      while (held()) {
        window.typingHeld = true;
        await new Promise((resolve) => { setTimeout(resolve, 10); });
      }
      window.typingHeld = false;
      return nextKey();
    };
  });
  const session = await page.createCDPSession();
  let w = { left: 0, right: 3, top: 1.5, bottom: 0 };
  const cases = [
    { name: 'a right click', make: () => page.mouse.click(p.x, p.y, { button: 'right' }), typed: (before) => before },
    { name: 'a middle drag', make: () => drag(page, { x: 300, y: 200 }, { x: 340, y: 230 }, { button: 'middle' }),
      typed: (_, drawn) => draggedBy(drawn, 40, 30) },
    { name: 'a Shift drag', make: () => drag(page, { x: 200, y: 200 }, { x: 150, y: 180 }, { button: 'left', shift: true }),
      typed: (_, drawn) => draggedBy(drawn, -50, -20) },
  ];
  const p = await clientPoint(page, { x: 300, y: 200 });
  for (const c of cases) {
    const typedBefore = await page.evaluate(() => window.typedTexts.length);
    await page.evaluate(() => { window.holdTyping = true; });
    await wheel(session, page, { x: 320, y: 120 }, -100);
    const drawn = zoomedBy(w, 320, 120, 1.25);
    await waitOn(page, () => window.typingHeld, { what: `the notch's window typed but its last key, before ${c.name}` });
    await c.make();
    await page.evaluate(() => { window.holdTyping = false; });
    await waitOn(page, (n) => window.typedTexts.length >= n + 2, { arg: typedBefore });
    const typed = await page.evaluate((n) => window.typedTexts.slice(n), typedBefore);
    assert.deepEqual(typed.map(windowOfTyped), [drawn, c.typed(w, drawn)], c.name);
    reads += typed.reduce((sum, text) => sum + text.length, 0);
    await settled(page, reads);
    w = c.typed(w, drawn);
  }
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

// Waits for the canvas to show a headless screen; on a timeout, says how it differs.
async function assertCanvasBecomes(page, file) {
  await waitFor(`the canvas to show ${file}`, () => assertCanvasIs(page, file).then(() => true));
}

// The browser hands a page wheel events between tasks, a fast run of them added up into
// one: never more diagrams than wheel events came, and the last one all ten notches'.
test('ten fast notches over the heaviest diagrams build no backlog, and end on the window of all ten', async () => {
  const toDiagram = ['x', 'M', Enter, 'V=32767', Enter, 'N=32767', Enter, 'I', Enter];
  let all = { left: 0, right: 3, top: 1.5, bottom: 0 };
  for (let i = 0; i < 10; ++i) all = zoomedBy(all, 400, 150, 1.25);
  const headless = runHeadless('ten-notches', [...toDiagram, typedFor(all)]);
  const { page, errors } = await openPage({
    setUp: async (p) => {
      await p.setViewport({ width: 900, height: 640 });
      await lessMotion(p);
    },
  });
  await typeToDiagram(page, toDiagram);
  await recordScreens(page);
  await page.evaluate(() => {
    window.wheelEvents = 0;
    document.getElementById('screen').addEventListener('wheel', () => ++window.wheelEvents, true);
  });
  const session = await page.createCDPSession();
  const p = await clientPoint(page, { x: 400, y: 150 });
  await session.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y });
  const notch = { type: 'mouseWheel', x: p.x, y: p.y, deltaX: 0, deltaY: -100 };
  await Promise.all(Array.from({ length: 10 }, () => session.send('Input.dispatchMouseEvent', notch)));
  await assertCanvasBecomes(page, screenFile(headless.dir, units(toDiagram).length + typedFor(all).length));
  const { typed, events } = await page.evaluate(() => ({ typed: window.typedWindows, events: window.wheelEvents }));
  assert.ok(typed >= 1 && typed <= events && typed < 10, `${typed} windows typed for ${events} wheel events of ten notches`);
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

// Waits until the Movie panel's file has been written through the dialog.
async function movieSaved(page, what, errors) {
  let status = '';
  await waitFor(what, async () => {
    status = await page.$eval('#movie-status', (p) => p.textContent);
    return page.evaluate(() => window.savedFiles.length > 0);
  }, { bound: 60000, seen: () => `the panel says "${status}"; errors ${JSON.stringify(errors)}` });
}

// The page's save dialog, stood in for: what is written to the file chosen, part by
// part, at the end or at a place.
function savedThroughDialog(page) {
  return page.evaluateOnNewDocument(() => {
    window.savedFiles = [];
    window.showSaveFilePicker = async ({ suggestedName }) => ({
      createWritable: async () => {
        let bytes = new Uint8Array(0);
        let parts = 0;
        const put = (data, position) => {
          if (position + data.length > bytes.length) {
            const larger = new Uint8Array(position + data.length);
            larger.set(bytes);
            bytes = larger;
          }
          bytes.set(data, position);
        };
        return {
          write: async (part) => {
            ++parts;
            if (part.type === 'write') put(new Uint8Array(part.data), part.position);
            else put(new Uint8Array(part), bytes.length);
          },
          close: async () => { window.savedFiles.push({ name: suggestedName, parts, bytes: Array.from(bytes) }); },
          abort: async () => {},
        };
      },
    });
  });
}

test('Movie saves the way from where exploring began to here, byte for byte as zor --movie makes it', async () => {
  const toDiagram = ['x', 'V=300', Enter, 'N=200', Enter, 'C', Enter, 'I', Enter];
  const first = { left: 0, right: 3, top: 1.5, bottom: 0 };
  const notchIn = zoomedBy(first, 320, 120, 1.25);
  const headless = runHeadless('movie', [...toDiagram, typedFor(notchIn)]);
  // The notch jumps, so that the keys read are those of the headless session.
  const { page, errors } = await openPage({
    setUp: async (p) => {
      await savedThroughDialog(p);
      await lessMotion(p);
    },
  });
  await typeToDiagram(page, toDiagram);
  await page.click('#movie-button');
  // Where exploring began is the diagram on view: there is no way yet.
  await page.click('#movie [data-movie-scale="1"]');
  assert.match(await page.$eval('#movie-status', (p) => p.textContent), /zoom or move first/);
  const session = await page.createCDPSession();
  await wheel(session, page, { x: 320, y: 120 }, -100);
  const reads = units(toDiagram).length + typedFor(notchIn).length;
  await settled(page, reads);
  await assertCanvasIs(page, screenFile(headless.dir, reads));
  await page.$eval('#movie-seconds', (field) => { field.value = '0.5'; });
  await page.click('#movie [data-movie-scale="1"]');
  // A second ask while the movie is made starts nothing.
  await page.click('#movie [data-movie-scale="2"]');
  await movieSaved(page, 'the movie saved', errors);
  const saved = await page.evaluate(() => window.savedFiles);
  assert.equal(saved.length, 1);
  assert.match(saved[0].name, /^zor-movie-\d{8}-\d{6}\.png$/);
  assert.ok(saved[0].parts > 15, `written in ${saved[0].parts} parts, not as it was made`);
  assert.match(await page.$eval('#movie-status', (p) => p.textContent), /^Saved as zor-movie-/);
  const expected = path.join(run.scratch, 'movie.png');
  execFileSync(path.join(path.dirname(headlessPath), 'zor'), ['--movie', expected, '--from', 'V=300;N=200;C', '--to',
    `L=${notchIn.left};R=${notchIn.right};T=${notchIn.top};B=${notchIn.bottom}`, '--seconds', '0.5', '--fps', '30',
    '--movie-scale', '1'], { timeout: 20000, stdio: 'ignore' });
  assert.ok(Buffer.from(saved[0].bytes).equals(fs.readFileSync(expected)), 'the page saved other bytes than zor --movie');
  // The diagram still waits for its key.
  assert.equal(Number(await page.evaluate(() => document.body.dataset.keyReads)), reads + 1);
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

test('Movie saves WebM video of the way too: VP9, a frame for each of the program\'s', async () => {
  const toDiagram = ['x', 'V=300', Enter, 'N=200', Enter, 'C', Enter, 'I', Enter];
  const notchIn = zoomedBy({ left: 0, right: 3, top: 1.5, bottom: 0 }, 320, 120, 1.25);
  // Less motion: the notch comes as one window.
  const { page, errors } = await openPage({ setUp: async (p) => { await lessMotion(p); await savedThroughDialog(p); } });
  await typeToDiagram(page, toDiagram);
  const session = await page.createCDPSession();
  await wheel(session, page, { x: 320, y: 120 }, -100);
  await settled(page, units(toDiagram).length + typedFor(notchIn).length);
  await page.click('#movie-button');
  await page.$eval('#movie-seconds', (field) => { field.value = '0.5'; });
  await page.click('#movie input[value="webm"]');
  await page.click('#movie [data-movie-scale="1"]');
  await movieSaved(page, 'the video saved', errors);
  const saved = await page.evaluate(() => window.savedFiles[0]);
  assert.match(saved.name, /^zor-movie-\d{8}-\d{6}\.webm$/);
  const file = path.join(run.scratch, 'movie.webm');
  fs.writeFileSync(file, Buffer.from(saved.bytes));
  const probed = execFileSync('ffprobe', ['-v', 'error', '-count_frames', '-select_streams', 'v:0', '-show_entries',
    'stream=codec_name,width,height,nb_read_frames', '-of', 'default=noprint_wrappers=1', file], { encoding: 'utf8' });
  assert.equal(probed, 'codec_name=vp9\nwidth=640\nheight=480\nnb_read_frames=15\n');
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

test('the values line says deepest zoom where wheel notches stop', async () => {
  const toDiagram = ['x', 'L=2.8291079812206603', Enter, 'R=2.8291079812216603', Enter, 'T=0.6', Enter, 'B=0.5', Enter,
    'I', Enter];
  const { page, errors } = await openPage({ setUp: (p) => p.setViewport({ width: 900, height: 640 }) });
  await typeToDiagram(page, toDiagram);
  const session = await page.createCDPSession();
  const values = () => page.$eval('#values', (line) => line.textContent);
  const deepest = (text) => text.endsWith(' - deepest zoom');
  for (let notch = 0; notch < 12; ++notch) {
    await wheel(session, page, { x: 320, y: 240 }, -100);
    await new Promise((resolve) => { setTimeout(resolve, 100); });
  }
  await waitFor('the values line to say deepest zoom', async () => deepest(await values()));
  assert.match(await values(), /^k=2\.82910798122\d* y=/);
  await wheel(session, page, { x: 320, y: 240 }, 100);
  await waitFor('the values line to leave deepest zoom', async () => {
    const text = await values();
    return text.startsWith('k=') && !deepest(text);
  });
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});
