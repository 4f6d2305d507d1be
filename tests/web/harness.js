// What the browser tests share: the browser and the site they drive, the keys they
// type, zor-headless's screens for the same keys and the canvas compared with them.
// Run them only inside a network namespace with nothing but loopback.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { launchBrowser } = require('./browser');
const { readIndexedPng } = require('./indexed-png');
const { serveFolder } = require('./site-server');

// How long a wait may take before the test gives up: the first key read of a page
// (its WebAssembly fetched and compiled, the title drawn) and any other step.
const Bound = { load: 10000, step: 5000 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until `check` gives a truthy value and gives it back. After `bound` ms it gives
// up, saying what it waited for and what `seen` saw last. A check that fails (a page
// between two documents) is asked again, and one that does not answer (a page busy in a
// loop) is given up on as well.
async function waitFor(what, check, { bound = Bound.step, seen } = {}) {
  const Late = Symbol('late');
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, bound, Late); });
  let failure = '';
  try {
    for (;;) {
      const answer = Promise.resolve().then(check).catch((error) => { failure = `; the check last failed: ${error.message}`; });
      const value = await Promise.race([answer, late]);
      if (value === Late) break;
      if (value) return value;
      await Promise.race([sleep(10), late]);
    }
  } finally {
    clearTimeout(timer);
  }
  const answered = seen && Promise.resolve().then(seen).catch((error) => error.message);
  const last = seen ? `; saw ${await Promise.race([answered, sleep(1000).then(() => 'no answer')])}` : '';
  return assert.fail(`gave up after ${bound / 1000} s waiting for ${what}${last}${failure}`);
}

// What the page says of the program: its key reads, its printouts, its end.
function programState(page) {
  return page.evaluate(() => {
    const { keyReads = 0, printouts, exitCode } = document.body.dataset;
    const printed = printouts === undefined ? '' : `, ${printouts} printouts`;
    const running = exitCode === undefined ? 'the program running' : `the program ended with code ${exitCode}`;
    return `${keyReads} key reads${printed}, ${running}`;
  });
}

// Waits until `condition(arg)`, run in the page, holds.
function waitOn(page, condition, {
  arg, what = arg === undefined ? String(condition) : `${condition} of ${JSON.stringify(arg)}`, bound,
  seen = () => programState(page),
} = {}) {
  return waitFor(what, () => page.evaluate(condition, arg), { bound, seen });
}

// Keys: a string types its characters one by one; these press one key each.
const Enter = { name: 'Enter', code: 13 };
const Backspace = { name: 'Backspace', code: 8 };
const Escape = { name: 'Escape', code: 27 };

function units(keys) {
  return keys.flatMap((key) => (typeof key === 'string' ? [...key].map((c) => ({ name: c, code: c.charCodeAt(0) })) : [key]));
}

function codesOf(unit) {
  return unit.codes ?? [unit.code];
}

// The browser, the site and a scratch folder, for one test file. The site is served
// cross-origin isolated, where the page runs the program's threaded build, unless
// ZOR_WEB_THREADS=off, where it is served as a plain host does, its pages bypass the
// service worker (which would isolate them) and run the one-thread build.
const run = {
  browser: null, site: null, scratch: null, siteDir: null, headlessPath: null, isolated: process.env.ZOR_WEB_THREADS !== 'off',
};

async function start(siteDir, headlessPath) {
  run.siteDir = siteDir;
  run.headlessPath = headlessPath;
  run.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zor-web-'));
  run.site = await serveFolder(siteDir, { isolated: run.isolated });
  run.browser = await launchBrowser();
}

async function stop() {
  await run.browser?.close();
  await run.site?.stop();
  if (run.scratch) fs.rmSync(run.scratch, { recursive: true, force: true });
}

// What zor-headless shows and prints for the same keys.
function runHeadless(name, keys) {
  const dir = path.join(run.scratch, name);
  const printer = path.join(dir, 'printer.prn');
  fs.mkdirSync(dir, { recursive: true });
  const input = Buffer.from(units(keys).flatMap(codesOf));
  const result = spawnSync(run.headlessPath, ['--screens', dir, '--printer', printer], { input, timeout: 60000 });
  assert.equal(result.error, undefined);
  return { dir, printer: fs.readFileSync(printer), exitCode: result.status };
}

// The threaded build draws on every core once a worker for every core has loaded.
function workersLoaded(page) {
  return waitOn(page, () => {
    const workers = window.Module?.PThread?.unusedWorkers ?? [];
    return workers.length === navigator.hardwareConcurrency && workers.every((worker) => worker.loaded);
  }, { what: 'a loaded worker for every core', bound: Bound.load });
}

// A page of the site (or of `url`), with its errors collected. `where` is the browser
// or a browser context of it.
async function openPage({ where = run.browser, url = run.site.url, setUp } = {}) {
  const page = await where.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  // Records what the program asks of Web Audio.
  await page.evaluateOnNewDocument(() => {
    window.toneCalls = [];
    const original = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function createOscillator() {
      const oscillator = original.call(this);
      const start = oscillator.start.bind(oscillator);
      const stop = oscillator.stop.bind(oscillator);
      oscillator.start = () => { window.toneCalls.push(`start ${oscillator.type} ${oscillator.frequency.value}`); start(); };
      oscillator.stop = () => { window.toneCalls.push('stop'); stop(); };
      return oscillator;
    };
  });
  page.setDefaultTimeout(Bound.step);
  page.setDefaultNavigationTimeout(Bound.load);
  if (setUp) await setUp(page);
  const ofSite = url.startsWith(run.site.url);
  if (ofSite && !run.isolated) await page.setBypassServiceWorker(true);
  await page.goto(url);
  if (ofSite) {
    assert.equal(await page.evaluate(() => window.crossOriginIsolated), run.isolated, 'the page\'s isolation');
    if (run.isolated) await workersLoaded(page);
  }
  return { page, errors };
}

// The first key read of a page that has just loaded is given the time of a load; a
// program that ends reads no more.
async function keyReadsReach(page, reads) {
  const loading = await page.evaluate(() => document.body.dataset.keyReads === undefined);
  await waitOn(page, (n) => Number(document.body.dataset.keyReads) >= n || document.body.dataset.exitCode !== undefined,
    { arg: reads, what: `${reads} key reads`, bound: loading ? Bound.load : Bound.step });
  if (await programEnded(page)) assert.fail(`the program ended before ${reads} key reads: ${await programState(page)}`);
}

// Run in the page: bytes as base64, carried over far faster than an array of numbers;
// String.fromCharCode takes them in chunks it can spread.
function base64Of(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// The bytes of a Uint8Array that `expression` gives in the page.
async function pageBytes(page, expression) {
  return Buffer.from(await page.evaluate(`(${base64Of})(${expression})`), 'base64');
}

async function canvasPixels(page, id = 'screen') {
  const pixelsOf = (canvasId, encode) => {
    const canvas = document.getElementById(canvasId);
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: encode(rgba) };
  };
  const encoded = await page.evaluate(`(${pixelsOf})(${JSON.stringify(id)}, ${base64Of})`);
  return { width: encoded.width, height: encoded.height, rgba: Buffer.from(encoded.data, 'base64') };
}

// How many pixels of the canvas's RGBA differ from the indexed picture (within `area`,
// all of it unless told), and the first that does; a colour outside the palette never matches.
function pixelsDiffering(actual, expected, area = { left: 0, right: expected.width }) {
  let differ = 0;
  let first = null;
  for (let i = 0; i < expected.pixels.length; ++i) {
    const x = i % expected.width;
    if (x < area.left || x >= area.right) continue;
    const [r, g, b] = expected.palette[expected.pixels[i]];
    const at = 4 * i;
    if (actual.rgba[at] !== r || actual.rgba[at + 1] !== g || actual.rgba[at + 2] !== b || actual.rgba[at + 3] !== 255) {
      if (first === null) first = { x, y: Math.floor(i / expected.width) };
      ++differ;
    }
  }
  return { differ, first };
}

// The canvas as palette indices of the headless screen, within `area` (all of it
// unless told).
async function assertCanvasIs(page, screenFile, area) {
  const expected = readIndexedPng(screenFile);
  const actual = await canvasPixels(page);
  assert.equal(actual.width, expected.width);
  assert.equal(actual.height, expected.height);
  const { differ, first } = pixelsDiffering(actual, expected, area);
  assert.equal(differ, 0, `${screenFile}: ${differ} pixels differ, the first at ${JSON.stringify(first)}`);
}

// Waits until canvas#orbit shows the picture, pixel for pixel.
async function orbitBecomes(page, picture, what) {
  let differ = null;
  await waitFor(what, async () => {
    ({ differ } = pixelsDiffering(await canvasPixels(page, 'orbit'), picture));
    return differ === 0;
  }, { seen: () => `${differ} pixels differ` });
}

// Asks for less motion, as a user may: each change of view is typed at once, as one window.
const lessMotion = (page) => page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);

// Types keys once the program waits for its first, and waits until it reads the key after them.
async function typeToDiagram(page, keys) {
  await keyReadsReach(page, 1);
  for (const unit of units(keys)) await press(page, unit);
  await keyReadsReach(page, units(keys).length + 1);
}

async function press(page, unit) {
  if (unit.ctrl) await page.keyboard.down('Control');
  await page.keyboard.press(unit.name);
  if (unit.ctrl) await page.keyboard.up('Control');
}

function screenFile(dir, read) {
  return path.join(dir, `${String(read).padStart(4, '0')}.png`);
}

function programEnded(page) {
  return page.evaluate(() => document.body.dataset.exitCode !== undefined);
}

// Where the screen's canvas lies on the page, in CSS pixels.
function screenRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// The client point over a screen pixel, the first whole CSS pixel inside it, wherever
// the canvas starts (on a whole device pixel, which may be a fraction of a CSS pixel).
async function clientPoint(page, pixel) {
  const box = await screenRect(page);
  const at = (p, start, size, pixels) => Math.ceil(start + (p * size) / pixels);
  return { x: at(pixel.x, box.left, box.width, 640), y: at(pixel.y, box.top, box.height, 480) };
}

// A finger at the middle of a screen pixel: on a phone a screen pixel may be narrower
// than a CSS pixel, and puppeteer's touchscreen rounds to whole ones.
async function touchPoint(page, pixel) {
  const box = await screenRect(page);
  return { x: box.left + ((pixel.x + 0.5) * box.width) / 640, y: box.top + ((pixel.y + 0.5) * box.height) / 480 };
}

// FNV-1a over RGBA bytes, as the page computes it for each screen it shows.
function hashRgba(bytes) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
  return hash;
}

function hashOfScreen(file) {
  const png = readIndexedPng(file);
  const rgba = new Uint8Array(png.pixels.length * 4);
  png.pixels.forEach((index, i) => {
    rgba.set([...png.palette[index], 255], 4 * i);
  });
  return hashRgba(rgba);
}

module.exports = {
  hashRgba, hashOfScreen,
  Bound, sleep, waitFor, waitOn, Enter, Backspace, Escape, units, codesOf, run, start, stop, runHeadless, openPage,
  keyReadsReach, typeToDiagram, lessMotion, pageBytes, canvasPixels, assertCanvasIs, orbitBecomes, press, screenFile, programEnded, clientPoint, touchPoint, workersLoaded,
};
