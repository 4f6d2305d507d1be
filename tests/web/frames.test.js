// The page keeps its frames at the heaviest settings: while the diagrams of gestures
// are drawn, while an 8x picture is made (the very file zor --picture saves) and while
// the orbit panel's λ strip is computed (the very panel zor --orbit saves); a picture
// asked for while a diagram is drawn is that diagram's.
//   node frames.test.js SITE_DIR ZOR_HEADLESS   (zor, the desktop program, beside it)
// Run it only inside a network namespace with nothing but loopback.
'use strict';

const { after, before, test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const { run, start, stop, openPage, lessMotion, pageBytes, waitOn, clientPoint, orbitBecomes } = require('./harness');
const { readIndexedPng } = require('./indexed-png');

const [siteDir, headlessPath] = process.argv.slice(2);
const desktop = path.join(path.dirname(headlessPath), 'zor');
const Heaviest = 'L=2.8;N=32767;V=32767;C;M';
// The longest the page's frames may be apart: three frame times (their timestamps stray
// by a fraction of a millisecond from their 16.7 ms steps) on a quiet machine; on a
// loaded one a band's slowest thread has held a frame back to four. Twice three still
// tells a page that waits for the whole picture or strip (250 to 600 ms).
const Gap_ms = 100;
const Stray_ms = 0.5;
const Made_ms = 30000;

before(() => start(siteDir, headlessPath));
after(() => stop());

// The heaviest diagram on view, beside room for the orbit, its page's frames recorded.
// Without motion a gesture is typed only as the program reads a key.
async function heaviestPage() {
  const { page, errors } = await openPage({
    url: `${run.site.url}#${Heaviest};I`,
    setUp: async (p) => {
      await p.setViewport({ width: 1500, height: 640, deviceScaleFactor: 1 });
      await lessMotion(p);
    },
  });
  await waitOn(page, () => Number(document.body.dataset.keyReads) > 1 && zorPage.awaitsKey() && !zorPage.hostTyping(),
    { what: 'the heaviest diagram on view', bound: Made_ms });
  await page.evaluate(() => {
    window.frameTimes = [];
    const frame = (now) => {
      window.frameTimes.push(now);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  return { page, errors };
}

const now = (page) => page.evaluate(() => performance.now());

// The longest time between two of the page's frames from `since` to the first frame after `until`.
async function longestGap(page, since, until) {
  await waitOn(page, (t) => window.frameTimes.at(-1) > t, { arg: until, what: 'a frame after the end' });
  return page.evaluate((from, to) => {
    const times = window.frameTimes;
    let gap = 0;
    for (let i = 1; i < times.length && times[i - 1] <= to; ++i) if (times[i] > from) gap = Math.max(gap, times[i] - Math.max(times[i - 1], from));
    return gap;
  }, since, until);
}

test('a box, Back and wheel notches over the heaviest diagram keep the page\'s frames', async (t) => {
  const { page, errors } = await heaviestPage();
  const [from, to, middle] = await Promise.all([{ x: 200, y: 150 }, { x: 440, y: 330 }, { x: 320, y: 240 }]
    .map((pixel) => clientPoint(page, pixel)));
  const gestures = [
    ['a box', async () => {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 4 });
      await page.mouse.up();
    }],
    ['Back', () => page.mouse.click(middle.x, middle.y, { button: 'right' })],
    ['a notch in', () => page.mouse.wheel({ deltaY: -100 })],
    ['a notch out', () => page.mouse.wheel({ deltaY: 100 })],
  ];
  for (const [what, gesture] of gestures) {
    const reads = await page.evaluate(() => Number(document.body.dataset.keyReads));
    const since = await now(page);
    await gesture();
    await waitOn(page, (n) => Number(document.body.dataset.keyReads) > n && zorPage.awaitsKey() && !zorPage.hostTyping()
      && zorPage.keysQueued() === 0, { arg: reads, what: `the diagram of ${what}`, bound: Made_ms });
    const gap = await longestGap(page, since, await now(page));
    t.diagnostic(`${what}: the page's frames at most ${gap.toFixed(1)} ms apart`);
    assert.ok(gap <= Gap_ms + Stray_ms, `the page's frames were ${gap.toFixed(0)} ms apart during ${what}`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('an 8x picture of the heaviest diagram keeps the page\'s frames and is the file zor --picture saves', async (t) => {
  const expected = path.join(run.scratch, 'picture-8x.png');
  execFileSync(desktop, ['--picture', expected, '--picture-scale', '8', Heaviest], { timeout: Made_ms });
  const { page, errors } = await heaviestPage();
  await page.evaluate(() => {
    zorPage.savePicture = (png) => {
      window.saved = { png, at: performance.now() };
    };
    window.pictureStatus = [];
    const status = document.getElementById('picture-status');
    new MutationObserver(() => window.pictureStatus.push(status.textContent)).observe(status, { childList: true });
  });
  await page.click('#picture-button');
  const reads = await page.evaluate(() => Number(document.body.dataset.keyReads));
  const since = await now(page);
  await page.click('#picture [data-scale="8"]');
  // A notch meanwhile zooms once the picture is made.
  const middle = await clientPoint(page, { x: 320, y: 240 });
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.wheel({ deltaY: -100 });
  await waitOn(page, () => window.saved !== undefined, { what: 'the picture', bound: Made_ms });
  const gap = await longestGap(page, since, await page.evaluate(() => window.saved.at));
  t.diagnostic(`the page's frames at most ${gap.toFixed(1)} ms apart`);
  await waitOn(page, (n) => Number(document.body.dataset.keyReads) > n && zorPage.awaitsKey(),
    { arg: reads, what: 'the zoomed diagram', bound: Made_ms });
  const saved = await pageBytes(page, 'window.saved.png');
  assert.ok(saved.equals(fs.readFileSync(expected)), 'the page saved other bytes than zor --picture');
  assert.ok((await page.evaluate(() => window.pictureStatus)).some((text) => / \d+ %$/.test(text)),
    'the panel told no progress');
  assert.ok(gap <= Gap_ms + Stray_ms, `the page's frames were ${gap.toFixed(0)} ms apart`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a picture asked while the next diagram is drawn is made of that diagram once it is on view', async () => {
  const { page, errors } = await heaviestPage();
  // Asked at every task from the box's release until the program, drawing, takes it.
  await page.evaluate(() => {
    zorPage.savePicture = (png) => {
      window.saved = png;
    };
    window.askedWhileDrawing = false;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      if (window.askedWhileDrawing || window.saved) return;
      if (window.armed && !zorPage.awaitsKey() && !zorPage.hostTyping()) window.askedWhileDrawing = Module._zor_take_picture(1) === 1;
      channel.port2.postMessage(0);
    };
    channel.port2.postMessage(0);
  });
  const [from, to] = await Promise.all([{ x: 200, y: 150 }, { x: 440, y: 330 }].map((pixel) => clientPoint(page, pixel)));
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.evaluate(() => { window.armed = true; });
  await page.mouse.up();
  await waitOn(page, () => window.saved !== undefined, { what: 'the picture', bound: Made_ms });
  assert.ok(await page.evaluate(() => window.askedWhileDrawing), 'the picture was not asked for while the diagram was drawn');
  const fragment = await page.evaluate(() => Module.UTF8ToString(Module._zor_link_fragment()));
  assert.match(fragment, /^L=.*;I$/);
  const expected = path.join(run.scratch, 'picture-drawn.png');
  execFileSync(desktop, ['--picture', expected, '--picture-scale', '1', fragment.slice(0, -2)], { timeout: Made_ms });
  const saved = await pageBytes(page, 'window.saved');
  assert.ok(saved.equals(fs.readFileSync(expected)), 'the page saved another picture than zor --picture of the window on view');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the orbit panel\'s λ strip of the heaviest diagram keeps the page\'s frames and is zor --orbit\'s', async (t) => {
  const column = 320;
  const panel = path.join(run.scratch, 'orbit.png');
  execFileSync(desktop, ['--orbit', String(column), '--picture', panel, Heaviest], { timeout: Made_ms });
  const { page, errors } = await heaviestPage();
  await page.evaluate(() => {
    const show = zorPage.showOrbit;
    window.orbitShown = [];
    zorPage.showOrbit = (rgba, text) => {
      show(rgba, text);
      window.orbitShown.push(performance.now());
    };
  });
  await page.keyboard.press('F2');
  const at = await clientPoint(page, { x: column, y: 240 });
  const since = await now(page);
  await page.mouse.move(at.x, at.y);
  // The panel shows at once, and again with its strip.
  await waitOn(page, () => window.orbitShown.length >= 2, { what: "the panel with its strip", bound: Made_ms, seen: () => page.evaluate(() => JSON.stringify([window.orbitShown, document.getElementById("orbit").hidden, document.getElementById("values").textContent])) });
  const gap = await longestGap(page, since, await page.evaluate(() => window.orbitShown[1]));
  t.diagnostic(`the page's frames at most ${gap.toFixed(1)} ms apart`);
  await orbitBecomes(page, readIndexedPng(panel), 'the panel of zor --orbit');
  assert.ok(gap <= Gap_ms + Stray_ms, `the page's frames were ${gap.toFixed(0)} ms apart`);
  assert.deepEqual(errors, []);
  await page.close();
});
