// Motion in the browser, in the page's own animation frames: a press held still dives
// into the diagram and the right button widens it; a box glides to its window and,
// with less motion asked for (prefers-reduced-motion), jumps there. Every screen put on
// the canvas after a gesture is a whole diagram, the very one zor-headless draws for
// its window.
//   node motion.test.js SITE_DIR ZOR_HEADLESS
// Run it only inside a network namespace with nothing but loopback.
'use strict';

const { after, before, test } = require('node:test');
const assert = require('node:assert/strict');

const {
  Enter, units, start, stop, runHeadless, openPage, typeToDiagram, lessMotion, press, screenFile, clientPoint, sleep,
  hashRgba, hashOfScreen,
} = require('./harness');
const { k, y } = require('./windows');

const [siteDir, headlessPath] = process.argv.slice(2);

before(() => start(siteDir, headlessPath));
after(stop);

const toDiagram = ['x', 'L=2.8', Enter, 'V=64', Enter, 'N=300', Enter, 'I', Enter];
const width = (w) => w.right - w.left;

// Each screen put on the canvas from now on: its hash, and the address's lines for the
// program's values then (ending in I while a diagram is on view).
async function recordFrames(page) {
  await page.evaluate(`window.hashRgba = ${hashRgba}`);
  await page.evaluate(() => {
    window.frames = [];
    const show = zorPage.showScreen;
    zorPage.showScreen = (rgba) => {
      window.frames.push({ hash: window.hashRgba(rgba), fragment: Module.UTF8ToString(Module._zor_link_fragment()) });
      show(rgba);
    };
  });
}

function windowOf(fragment) {
  const value = (name) => {
    const line = fragment.split(';').find((l) => l.startsWith(`${name}=`));
    return line ? Number(line.slice(2)) : { L: 0, R: 3, T: 1.5, B: 0 }[name];
  };
  return { left: value('L'), right: value('R'), top: value('T'), bottom: value('B') };
}

// The frames, each new window once; every one a whole diagram on view.
async function framesShown(page) {
  const frames = await page.evaluate(() => window.frames);
  for (const f of frames) assert.ok(f.fragment.endsWith('I'), `a screen that is no diagram on view: ${f.fragment}`);
  return frames.filter((f, i) => i === 0 || f.fragment !== frames[i - 1].fragment)
    .map((f) => ({ ...f, window: windowOf(f.fragment) }));
}

// A few of the frames, spread over them, are zor-headless's diagrams of their windows.
function assertExactDiagrams(name, frames) {
  const step = Math.max(1, Math.floor(frames.length / 4));
  for (let i = 0; i < frames.length; i += step) {
    const keys = ['x', ...frames[i].fragment.replace(/;?I$/, '').split(';').flatMap((line) => [line, Enter]), 'I', Enter];
    const headless = runHeadless(`${name}-${i}`, keys);
    assert.equal(frames[i].hash, hashOfScreen(screenFile(headless.dir, units(keys).length)), frames[i].fragment);
  }
}

async function openDiagram(setUp, keys = toDiagram) {
  const opened = await openPage({
    setUp: async (p) => {
      await p.setViewport({ width: 900, height: 640, deviceScaleFactor: 1 });
      if (setUp) await setUp(p);
    },
  });
  await typeToDiagram(opened.page, keys);
  await recordFrames(opened.page);
  return opened;
}

test('a held press dives frame by frame about the pointer, the right button widens, each frame an exact diagram', async () => {
  const { page, errors } = await openDiagram();
  const pointer = { x: 212, y: 180 };
  const first = { left: 2.8, right: 3, top: 1.5, bottom: 0 };
  const p = await clientPoint(page, pointer);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await sleep(1500);
  await page.mouse.up();
  await sleep(300);
  const diving = await framesShown(page);
  await page.mouse.down({ button: 'right' });
  await sleep(800);
  await page.mouse.up({ button: 'right' });
  await sleep(300);
  const all = await framesShown(page);
  const widening = all.slice(diving.length);

  assert.ok(diving.length >= 30, `${diving.length} diagrams in about 1.2 s of zooming in`);
  let last = first;
  for (const f of diving) {
    assert.ok(width(f.window) < width(last), f.fragment);
    assert.ok(Math.abs(k(f.window, pointer.x) - k(first, pointer.x)) < 1e-12, `k under the pointer: ${f.fragment}`);
    assert.ok(Math.abs(y(f.window, pointer.y) - y(first, pointer.y)) < 1e-12, `y under the pointer: ${f.fragment}`);
    last = f.window;
  }
  const magnified = width(first) / width(last);
  assert.ok(magnified > 1.8 && magnified < 3.2, `magnified ${magnified} times in about 1.2 s`);
  assert.ok(widening.length >= 10, `${widening.length} diagrams zooming out`);
  for (const f of widening) {
    assert.ok(width(f.window) > width(last), f.fragment);
    last = f.window;
  }
  assertExactDiagrams('held', diving);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a box glides through several frames to its exact window, and jumps there with less motion', async () => {
  const heaviest = ['x', 'M', Enter, 'V=32767', Enter, 'N=32767', Enter, 'I', Enter];
  const cases = [
    { name: 'box-glide', keys: toDiagram, first: { left: 2.8, right: 3, top: 1.5, bottom: 0 }, reduced: null },
    { name: 'box-jump', keys: toDiagram, first: { left: 2.8, right: 3, top: 1.5, bottom: 0 }, reduced: 'before' },
    { name: 'box-jump-later', keys: toDiagram, first: { left: 2.8, right: 3, top: 1.5, bottom: 0 }, reduced: 'after' },
    { name: 'box-heaviest', keys: heaviest, first: { left: 0, right: 3, top: 1.5, bottom: 0 }, reduced: null },
  ];
  for (const c of cases) {
    const { page, errors } = await openDiagram(c.reduced === 'before' ? lessMotion : null, c.keys);
    // Asked for once the page runs, it holds from the next gesture on.
    if (c.reduced === 'after') await lessMotion(page);
    const a = await clientPoint(page, { x: 150, y: 100 });
    const b = await clientPoint(page, { x: 260, y: 190 });
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move(b.x, b.y);
    await page.mouse.up();
    const box = { left: k(c.first, 150), right: k(c.first, 260), top: y(c.first, 100), bottom: y(c.first, 190) };
    const same = (w) => w.left === box.left && w.right === box.right && w.top === box.top && w.bottom === box.bottom;
    let frames = [];
    for (let tries = 0; tries < 100 && !(frames.length && same(frames[frames.length - 1].window)); ++tries) {
      await sleep(50);
      frames = await framesShown(page);
    }
    assert.ok(same(frames[frames.length - 1].window), `${c.name} ends on the box: ${frames[frames.length - 1].fragment}`);
    if (c.reduced) {
      assert.equal(frames.length, 1, 'at once');
    } else {
      assert.ok(frames.length >= 4, `${c.name}: ${frames.length} frames on the way`);
      for (let i = 1; i < frames.length; ++i) assert.ok(width(frames[i].window) < width(frames[i - 1].window));
    }
    assertExactDiagrams(c.name, frames);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('one finger held still zooms in about it until it is lifted', async () => {
  const { page, errors } = await openDiagram((p) => p.setViewport({ width: 900, height: 640, hasTouch: true }));
  const finger = { x: 400, y: 300 };
  const p = await clientPoint(page, finger);
  const session = await page.createCDPSession();
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await sleep(900);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(300);
  const frames = await framesShown(page);
  assert.ok(frames.length >= 10, `${frames.length} diagrams in about 0.6 s`);
  for (let i = 1; i < frames.length; ++i) assert.ok(width(frames[i].window) < width(frames[i - 1].window));
  const stopped = frames.length;
  await sleep(300);
  assert.equal((await framesShown(page)).length, stopped, 'lifted: the view stays');
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});
