// The orbit on the page: the values line gains the reading of the column under the
// pointer; the Orbit button and F2 show canvas#orbit beside the screen (below it on a
// narrow page), with the very pixels that zor --orbit saves as a picture, following the
// pointer until a click or a tap holds a column; a zoom lets the held column go.
//   node orbit.test.js SITE_DIR ZOR_HEADLESS   (zor, the desktop program, beside it)
// Run it only inside a network namespace with nothing but loopback.
'use strict';

const { after, before, test } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const path = require('node:path');

const {
  Enter, units, run, start, stop, openPage, typeToDiagram, waitFor, clientPoint, orbitBecomes,
} = require('./harness');
const { readIndexedPng } = require('./indexed-png');
const { zoomedBy, valuesAt } = require('./windows');

const [siteDir, headlessPath] = process.argv.slice(2);
const desktop = path.join(path.dirname(headlessPath), 'zor');

before(() => start(siteDir, headlessPath));
after(stop);

const fragmentOf = (w, rest) => `L=${w.left};R=${w.right};T=${w.top};B=${w.bottom};${rest}`;

// zor --orbit: its line for scripts, and its panel as a picture.
let pictures = 0;
function orbitOf(column, fragment) {
  const file = path.join(run.scratch, `panel-${++pictures}.png`);
  const result = spawnSync(desktop, ['--orbit', String(column), '--picture', file, fragment], { timeout: 60000 });
  assert.equal(result.status, 0, `zor --orbit ${column} ${fragment}: ${result.stderr}`);
  return { fields: result.stdout.toString().trim(), picture: readIndexedPng(file) };
}

// The values line for a pixel: k and y as the line gives them, then the reading that
// zor --orbit's fields tell ("period=3 lyapunov=-0.254" reads "period 3  λ=-0.254").
function valuesLine(w, col, row, fields) {
  const kind = fields.match(/ period=(\S+)/)[1];
  const lambda = fields.match(/ lyapunov=(\S+)/);
  const reading = (/^\d+$/.test(kind) ? `period ${kind}` : kind) + (lambda ? `  λ=${lambda[1]}` : '');
  return `${valuesAt(w, col, row)}  ${reading}`;
}

function rectOf(page, id) {
  return page.$eval(`#${id}`, (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  });
}

const valuesText = (page) => page.$eval('#values', (line) => line.textContent);

test('the Orbit panel follows the pointer beside the screen until a click holds a column; a zoom lets it go', async () => {
  const first = { left: 2.8, right: 3, top: 1.5, bottom: 0 };
  const keys = ['x', 'L=2.8', Enter, 'V=64', Enter, 'N=300', Enter, 'I', Enter];
  const { page, errors } = await openPage({
    setUp: (p) => p.setViewport({ width: 1500, height: 640, deviceScaleFactor: 1 }),
  });
  await typeToDiagram(page, keys);
  const a = { x: 150, y: 200 };
  const b = { x: 400, y: 120 };
  const atA = orbitOf(a.x, fragmentOf(first, 'V=64;N=300'));
  const atB = orbitOf(b.x, fragmentOf(first, 'V=64;N=300'));
  await page.keyboard.press('F2');
  // The screen has made room for the orbit beside it.
  const pa = await clientPoint(page, a);
  await page.mouse.move(pa.x, pa.y);
  await waitFor('the values line', async () => (await valuesText(page)) === valuesLine(first, a.x, a.y, atA.fields),
    { seen: () => valuesText(page) });
  await orbitBecomes(page, atA.picture, 'the panel of the pointer\'s column');
  const screen = await rectOf(page, 'screen');
  const orbit = await rectOf(page, 'orbit');
  assert.deepEqual([orbit.width, orbit.height, orbit.top], [screen.width, screen.height, screen.top], 'as the screen');
  assert.equal(orbit.left, screen.right, 'beside the screen');
  assert.match(await page.$eval('#orbit-text', (text) => text.textContent), /^Orbit at k=2\.84\d+: period \d+ {2}λ=/);
  // The program never saw F2: its diagram still waits for its key.
  assert.equal(await page.evaluate(() => Number(document.body.dataset.keyReads)), units(keys).length + 1);

  // A click holds the column; the values line goes on following the pointer.
  await page.mouse.click(pa.x, pa.y);
  const pb = await clientPoint(page, b);
  await page.mouse.move(pb.x, pb.y);
  await waitFor('the values line', async () => (await valuesText(page)) === valuesLine(first, b.x, b.y, atB.fields),
    { seen: () => valuesText(page) });
  await new Promise((resolve) => setTimeout(resolve, 100));
  await orbitBecomes(page, atA.picture, 'the held column\'s panel');

  // A notch in about b: the held column lets go, and the panel follows the pointer again.
  const zoomed = zoomedBy(first, b.x, b.y, 1.25);
  const session = await page.createCDPSession();
  await session.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x: pb.x, y: pb.y, deltaX: 0, deltaY: -100 });
  const zoomedAtB = orbitOf(b.x, fragmentOf(zoomed, 'V=64;N=300'));
  await waitFor('the values line of the new diagram',
    async () => (await valuesText(page)) === valuesLine(zoomed, b.x, b.y, zoomedAtB.fields),
    { seen: () => valuesText(page) });
  await orbitBecomes(page, zoomedAtB.picture, 'the panel after the zoom');

  // The button hides it; on a narrow page it comes below the screen.
  await page.click('#orbit-button');
  assert.equal(await page.$eval('#orbit', (canvas) => canvas.hidden), true);
  await page.setViewport({ width: 700, height: 1100, deviceScaleFactor: 1 });
  await page.click('#orbit-button');
  await orbitBecomes(page, zoomedAtB.picture, 'the panel shown again');
  const below = await rectOf(page, 'orbit');
  const narrowScreen = await rectOf(page, 'screen');
  assert.ok(below.top === narrowScreen.bottom && below.left === narrowScreen.left, `below the screen: ${JSON.stringify([below, narrowScreen])}`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('on a touch screen a tap holds the column and the values line tells of it', async () => {
  const keys = ['x', 'C', Enter, 'I', Enter];
  const { page, errors } = await openPage({
    setUp: (p) => p.setViewport({ width: 1500, height: 640, deviceScaleFactor: 1, hasTouch: true }),
  });
  await typeToDiagram(page, keys);
  await page.click('#orbit-button');
  const at = { x: 500, y: 300 };
  const expected = orbitOf(at.x, 'C');
  // A whole CSS pixel inside the screen pixel, which the finger's point keeps.
  const p = await clientPoint(page, at);
  await page.touchscreen.tap(p.x, p.y);
  await orbitBecomes(page, expected.picture, 'the tapped column\'s panel');
  assert.equal(await valuesText(page), valuesLine({ left: 0, right: 3, top: 1.5, bottom: 0 }, at.x, at.y, expected.fields));
  assert.deepEqual(errors, []);
  await page.close();
});
