// The browser version against zor-headless: for the same keys, the canvas at every
// key read is the headless screen of that read, pixel for pixel.
//   node zor.test.js SITE_DIR ZOR_HEADLESS
// Run it only inside a network namespace with nothing but loopback.
'use strict';

const { after, before, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const {
  Bound, waitFor, waitOn, Enter, Backspace, Escape, units, codesOf, start, stop, runHeadless, openPage, keyReadsReach,
  typeToDiagram, lessMotion, assertCanvasIs, press, screenFile, programEnded, canvasPixels, clientPoint, touchPoint,
} = require('./harness');
const { readIndexedPng } = require('./indexed-png');
const { k, y } = require('./windows');

const [siteDir, headlessPath] = process.argv.slice(2);

// The keys that type a session file of zor-headless key codes; a key without a
// character code is the one with that scan code.
const ScanKeys = {
  59: 'F1', 60: 'F2', 61: 'F3', 62: 'F4', 63: 'F5', 64: 'F6', 65: 'F7', 66: 'F8', 67: 'F9', 68: 'F10',
  71: 'Home', 72: 'ArrowUp', 73: 'PageUp', 75: 'ArrowLeft', 77: 'ArrowRight', 79: 'End', 80: 'ArrowDown',
  81: 'PageDown', 82: 'Insert', 83: 'Delete',
};
const NamedCodes = { 8: Backspace, 13: Enter, 27: Escape };

function keysOfCodes(codes) {
  const keys = [];
  for (let i = 0; i < codes.length; ++i) {
    if (codes[i] === 0) keys.push({ name: ScanKeys[codes[++i]], codes: [0, codes[i]] });
    else keys.push(NamedCodes[codes[i]] ?? String.fromCharCode(codes[i]));
  }
  return keys;
}

before(() => start(siteDir, headlessPath));
after(() => stop());

// Types the keys one at a time, comparing the canvas at each key read where a key
// goes in; a program that ends must end as the headless one does.
async function assertSessionMatches(name, keys) {
  const headless = runHeadless(name, keys);
  const { page, errors } = await openPage();
  const all = units(keys);
  let read = 0;
  for (let i = 0; i <= all.length; ++i) {
    await waitOn(page, (n) => Number(document.body.dataset.keyReads) >= n || document.body.dataset.exitCode !== undefined,
      { arg: read + 1, what: `${read + 1} key reads or the end`, bound: read === 0 ? Bound.load : Bound.step });
    if (await programEnded(page)) {
      assert.equal(await page.evaluate(() => document.body.dataset.exitCode), String(headless.exitCode));
      assert.equal(fs.existsSync(screenFile(headless.dir, read)), false, 'the headless program read on');
      break;
    }
    await assertCanvasIs(page, screenFile(headless.dir, read));
    if (i === all.length) break;
    await press(page, all[i]);
    read += codesOf(all[i]).length;
  }
  assert.deepEqual(errors, []);
  await page.close();
}

const sessions = [
  ['title and command screen', ['x']],
  ['an entry error', ['x', 'FOO', Enter, Escape, 'L=1', Enter]],
  ['the window warning', ['x', 'T=0', Enter, 'I', Enter, Backspace]],
  ['a coloured Lines diagram with grid and labels', ['x', 'G', Enter, 'C', Enter, 'M', Enter, 'L=2.8', Enter, 'V=64', Enter, 'I', Enter, ' ']],
  // Keys with a use in a browser that the page leaves to the program.
  ['keys the page leaves to the program', ['x', 'L=2', Backspace, '3', { name: 'F1', codes: [0, 59] },
    { name: 'F6', codes: [0, 64] }, { name: 'ArrowLeft', codes: [0, 75] }, { name: 'Home', codes: [0, 71] }, Enter, 'I',
    Enter, Backspace]],
  ['the heaviest Points diagram', ['x', 'V=32767', Enter, 'N=32767', Enter, 'C', Enter, 'I', Enter, ' ']],
];
// And every session of the fuzzers' corpus.
const corpus = path.join(__dirname, '../../fuzz/corpus/session');
for (const file of fs.readdirSync(corpus).sort()) sessions.push([`the session ${file}`, keysOfCodes([...fs.readFileSync(path.join(corpus, file))])]);
for (const [name, keys] of sessions) test(`the canvas is the headless screen at every key read: ${name}`, () => assertSessionMatches(name.replace(/\W+/g, '-'), keys));

test('keys typed during the heaviest drawing arrive in order', async () => {
  const keys = ['x', 'M', Enter, 'V=32767', Enter, 'N=32767', Enter, 'I', Enter, ' L=2.9', Enter, 'XYZ'];
  const headless = runHeadless('typed-ahead', keys);
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  for (const unit of units(keys)) await press(page, unit);
  const reads = units(keys).length + 1;
  await keyReadsReach(page, reads);
  await assertCanvasIs(page, screenFile(headless.dir, reads - 1));
  assert.deepEqual(errors, []);
  await page.close();
});

test('Q on the title ends the program with code 0 and the end notice; starting again shows the title', async () => {
  const headless = runHeadless('quit', []);
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  await page.keyboard.press('q');
  await waitOn(page, () => document.body.dataset.exitCode !== undefined);
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
  assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), false);
  await assertCanvasIs(page, screenFile(headless.dir, 0));
  await page.keyboard.press('Enter');
  await waitOn(page, () => document.body.dataset.exitCode === undefined && document.body.dataset.keyReads === '1',
    { bound: Bound.load });
  await assertCanvasIs(page, screenFile(headless.dir, 0));
  assert.deepEqual(errors, []);
  await page.close();
});

test('Ctrl+C ends the program as Ctrl-Break does', async () => {
  const headless = runHeadless('break', ['x']);
  const { page } = await openPage();
  await keyReadsReach(page, 1);
  await page.keyboard.press('x');
  await keyReadsReach(page, 2);
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await waitOn(page, () => document.body.dataset.exitCode !== undefined);
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), String(headless.exitCode));
  await page.close();
});

test('the beep is a 200 Hz square wave through Web Audio, started and stopped without an error', async () => {
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  for (const unit of units(['x', 'FOO', Enter])) await press(page, unit);
  await keyReadsReach(page, 6);
  assert.deepEqual(await page.evaluate(() => window.toneCalls), ['start square 200', 'stop']);
  assert.deepEqual(errors, []);
  await page.close();
});

// Zoom by pointing. The window a box means, worked out here from the sweep's rules,
// and the keys a user types for it.
function boxWindow(w, left, top, right, bottom) {
  return { left: k(w, left), right: k(w, right), top: y(w, top), bottom: y(w, bottom) };
}

function typedFor(w) {
  return `\rL=${w.left}\rR=${w.right}\rT=${w.top}\rB=${w.bottom}\rI\r`;
}

// Mouse and touch: the gestures the test makes, each over screen pixels.
const Mouse = {
  async drag(page, from, to, meanwhile) {
    const a = await clientPoint(page, from);
    const b = await clientPoint(page, to);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2);
    await page.mouse.move(b.x, b.y);
    if (meanwhile) await meanwhile();
    await page.mouse.up();
  },
  async tap(page, at) {
    const p = await clientPoint(page, at);
    await page.mouse.click(p.x, p.y);
  },
  async back(page, at) {
    const p = await clientPoint(page, at);
    await page.mouse.click(p.x, p.y, { button: 'right' });
  },
};

// Touch events through one session of the browser's own, which keeps the fingers down between them.
async function touches(page, gesture) {
  const session = await page.createCDPSession();
  const send = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, id) => ({ ...p, id })) });
  try {
    await gesture(send);
  } finally {
    await session.detach();
  }
}

const Touch = {
  async drag(page, from, to, meanwhile) {
    const a = await touchPoint(page, from);
    const b = await touchPoint(page, to);
    await touches(page, async (send) => {
      await send('touchStart', [a]);
      await send('touchMove', [{ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }]);
      await send('touchMove', [b]);
      if (meanwhile) await meanwhile();
      await send('touchEnd', []);
    });
  },
  async tap(page, at) {
    const p = await touchPoint(page, at);
    await touches(page, async (send) => {
      await send('touchStart', [p]);
      await send('touchEnd', []);
    });
  },
  // Two fingers down together and lifted together.
  async back(page, at) {
    const p = await touchPoint(page, at);
    await touches(page, async (send) => {
      await send('touchStart', [p, { x: p.x + 40, y: p.y }]);
      await send('touchEnd', []);
    });
  },
};

// Waits for the canvas to show a box's outline over the screen in dashes of white and
// black, four pixels each, fixed to the screen as the window draws them, and the screen
// unchanged around it.
async function assertBoxShown(page, screen, left, top, right, bottom) {
  const expected = readIndexedPng(screen);
  let differ = 0;
  let first = null;
  const outlineShown = async () => {
    const actual = await canvasPixels(page);
    differ = 0;
    first = null;
    for (let y = Math.max(top - 1, 0); y <= Math.min(bottom + 1, 479); ++y)
      for (let x = Math.max(left - 1, 0); x <= Math.min(right + 1, 639); ++x) {
        const inside = x >= left && x <= right && y >= top && y <= bottom;
        const onOutline = inside && (x === left || x === right || y === top || y === bottom);
        if (inside && !onOutline) continue;
        const i = y * 640 + x;
        const rgb = onOutline ? (Math.floor((x + y) / 4) % 2 === 0 ? [255, 255, 255] : [0, 0, 0])
          : expected.palette[expected.pixels[i]];
        if ([0, 1, 2].some((c) => actual.rgba[4 * i + c] !== rgb[c])) {
          first ??= { x, y };
          ++differ;
        }
      }
    return differ === 0;
  };
  await waitFor(`the outline of the box ${left},${top} to ${right},${bottom} in white and black dashes over ${screen}`, outlineShown,
    { seen: () => `${differ} of its pixels not so, the first at ${JSON.stringify(first)}` });
}

const pointings = [
  ['a mouse at scale 1', Mouse, { width: 800, height: 600 }],
  ['a mouse at scale 2 on a screen of twice the pixels', Mouse, { width: 1400, height: 1000, deviceScaleFactor: 2 }],
  ['a finger on a phone', Touch, { width: 800, height: 600, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
];
for (const [name, pointer, viewport] of pointings) {
  test(`a box dragged over the diagram zooms as typing its window does, and back: ${name}`, async () => {
    const typical = { left: 2.8, right: 3, top: 1.5, bottom: 0 };
    const toDiagram = ['x', 'L=2.8', Enter, 'V=64', Enter, 'C', Enter, 'I', Enter];
    const zoom = typedFor(boxWindow(typical, 104, 48, 400, 304));
    const back = typedFor(typical);
    const keys = [...toDiagram, zoom, back, 'x', 'I', Enter];
    const headless = runHeadless(`pointing-${name.replace(/\W+/g, '-')}`, keys);
    const atDiagram = units(toDiagram).length;
    const atZoomed = atDiagram + zoom.length;
    const atBacked = atZoomed + back.length;
    // With less motion asked for, each gesture types its one window at once, as these reads count.
    const { page, errors } = await openPage({
      setUp: async (page) => {
        await page.setViewport(viewport);
        await lessMotion(page);
      },
    });
    await typeToDiagram(page, toDiagram);
    await assertCanvasIs(page, screenFile(headless.dir, atDiagram));

    await pointer.drag(page, { x: 400, y: 304 }, { x: 104, y: 48 },
      () => assertBoxShown(page, screenFile(headless.dir, atDiagram), 104, 48, 400, 304));
    await keyReadsReach(page, atZoomed + 1);
    await assertCanvasIs(page, screenFile(headless.dir, atZoomed));

    // A tap, a drag of 3 by 3 pixels and, with a mouse, Escape while dragging type nothing.
    await pointer.tap(page, { x: 300, y: 200 });
    await pointer.drag(page, { x: 300, y: 200 }, { x: 302, y: 202 });
    if (pointer === Mouse) await pointer.drag(page, { x: 300, y: 200 }, { x: 500, y: 400 }, () => page.keyboard.press('Escape'));
    await assertCanvasIs(page, screenFile(headless.dir, atZoomed));
    await pointer.back(page, { x: 300, y: 200 });
    await keyReadsReach(page, atBacked + 1);
    await assertCanvasIs(page, screenFile(headless.dir, atBacked));
    await pointer.back(page, { x: 300, y: 200 });  // no zoom before it: nothing

    // The command screen takes no pointing.
    await press(page, units(['x'])[0]);
    await keyReadsReach(page, atBacked + 2);
    await pointer.drag(page, { x: 104, y: 48 }, { x: 400, y: 304 });
    await pointer.back(page, { x: 300, y: 200 });
    for (const unit of units(['I', Enter])) await press(page, unit);
    await keyReadsReach(page, atBacked + 4);
    await assertCanvasIs(page, screenFile(headless.dir, atBacked + 3));
    assert.equal(await page.evaluate(() => Number(document.body.dataset.keyReads)), atBacked + 4, 'no key beyond those typed');
    assert.deepEqual(errors, []);
    await page.close();
  });
}
