// The browser version's figures: the heaviest diagrams with the sweep against the
// plain loop and on every core (the benchmark page), a box zoom and a wheel notch on
// the heaviest chaotic diagram as a user makes them, the time until the title screen
// shows and the size of what the page loads, each for the threaded build (on every
// core and on two) and the one-thread build; the frames a second of a held zoom in the
// page's own frame loop, on every core. A benchmark, not a test.
//   node bench.js SITE_DIR BENCH_DIR      (inside a network namespace with only loopback)
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { launchBrowser } = require('./browser');
const { serveFolder } = require('./site-server');

const [siteDir, benchDir] = process.argv.slice(2);
const TitleLoads = 9;
const Gestures = 7;
const Heaviest = '#L=2.8;N=32767;V=32767;C;M;I';
const Bound = 20000;
const Hold_ms = 3000;
// The diagrams a held zoom is timed on: the lines that set them up from the title screen.
const HeldDiagrams = [
  ['V=1000 N=1000, colour, Points', ['V=1000', 'N=1000', 'C', 'I']],
  ['V=1000 N=1000, colour, Lines', ['V=1000', 'N=1000', 'C', 'M', 'I']],
  ['heaviest in the chaotic window L=2.9, colour, Points', ['L=2.9', 'V=32767', 'N=32767', 'C', 'I']],
  ['heaviest in the chaotic window L=2.9, colour, Lines', ['L=2.9', 'V=32767', 'N=32767', 'C', 'M', 'I']],
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The page's builds: where each is served and what it may use.
const Variants = [
  { name: 'threads, every core', isolated: true },
  { name: 'threads, two cores', isolated: true, cores: 2 },
  { name: 'one thread', isolated: false },
];

async function sweepFigures(browser) {
  const bench = await serveFolder(benchDir);
  const page = await browser.newPage();
  const finished = new Promise((resolve) => {
    page.on('console', (message) => {
      const text = message.text();
      console.log(text);
      if (text.startsWith('bench ')) resolve(text === 'bench done');
    });
  });
  await page.goto(bench.url);
  const identical = await finished;
  await page.close();
  await bench.stop();
  return identical;
}

// A fresh page of the variant: its own context, so that no service worker serves it.
async function variantPage(browser, site, variant, address = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    new MutationObserver(() => {
      if (window.titleAt === undefined && document.body.dataset.keyReads === '1') window.titleAt = performance.now();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-key-reads'] });
  });
  if (variant.cores) {
    await page.evaluateOnNewDocument((cores) => {
      Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => cores });
    }, variant.cores);
  }
  await page.goto(site.url + address);
  return { page, context };
}

// From the start of navigation to the title screen on the canvas (its first key read),
// for each variant by turns, so that none has the browser's warmer caches.
async function titleTimes(browser, sites) {
  const times = Variants.map(() => []);
  for (let load = 0; load < TitleLoads; ++load) {
    for (const [i, variant] of Variants.entries()) {
      const { page, context } = await variantPage(browser, sites[i], variant);
      await page.waitForFunction(() => document.body.dataset.keyReads === '1', { timeout: Bound });
      times[i].push(await page.evaluate(() => window.titleAt));
      await context.close();
    }
  }
  return times;
}

// Whether the program waits on the diagram view with nothing left to type.
const diagramWaits = () => zorPage.awaitsKey() && !zorPage.hostTyping() && zorPage.keysQueued() === 0
  && window.readAt > window.gestureAt;

// Records when each gesture's event came, when the program last began to read a key
// and the longest gap between the page's frames since the gesture.
function recordTimes() {
  window.gestureAt = 0;
  window.readAt = 0;
  window.frameGap = 0;
  const started = zorPage.keyReadStarted;
  zorPage.keyReadStarted = (reads) => {
    window.readAt = performance.now();
    started(reads);
  };
  const canvas = document.getElementById('screen');
  for (const type of ['pointerup', 'wheel']) canvas.addEventListener(type, (event) => {
    window.gestureAt = event.timeStamp;
    window.frameGap = 0;
  }, { capture: true });
  let last = 0;
  const frame = (now) => {
    if (last > 0) window.frameGap = Math.max(window.frameGap, now - last);
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// A box over the middle of the screen and Back by turns, or a wheel notch in and out by
// turns, at the screen's centre: the time from each event to its diagram.
async function gestureTimes(page) {
  await page.waitForFunction(() => document.body.dataset.keyReads > 1 && zorPage.awaitsKey(), { timeout: Bound });
  await page.evaluate(recordTimes);
  const rect = await page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().toJSON());
  const at = (x, y) => ({ x: rect.left + (x * rect.width) / 640, y: rect.top + (y * rect.height) / 480 });
  const middle = at(320, 240);
  const timed = async (gesture) => {
    await gesture();
    await page.waitForFunction(diagramWaits, { timeout: Bound, polling: 5 });
    return page.evaluate(() => ({ ms: window.readAt - window.gestureAt, gap: window.frameGap }));
  };
  const box = [];
  const notch = [];
  for (let run = 0; run < Gestures; ++run) {
    const from = at(200, 150);
    const to = at(440, 330);
    box.push(await timed(async () => {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 4 });
      await page.mouse.up();
    }));
    await timed(() => page.mouse.click(middle.x, middle.y, { button: 'right' }));
  }
  await page.mouse.move(middle.x, middle.y);
  for (let run = 0; run < 2 * Gestures; ++run) notch.push(await timed(() => page.mouse.wheel({ deltaY: run % 2 ? 100 : -100 })));
  return { box, notch };
}

// An 8x picture of the diagram on view, computed and encoded, as Picture's button
// asks for it: from the ask to the file handed to the page.
function pictureTimes(page) {
  return page.evaluate(async (runs) => {
    const times = [];
    for (let run = 0; run < runs; ++run) {
      const start = performance.now();
      // Asked again until a diagram is on view: the last gesture's may still be coming.
      await new Promise((resolve) => {
        zorPage.savePicture = resolve;
        const ask = () => {
          if (!Module._zor_take_picture(8)) setTimeout(ask, 10);
        };
        ask();
      });
      times.push(performance.now() - start);
    }
    return times;
  }, 3);
}

function report(what, runs, goal_ms) {
  const ms = runs.map((run) => run.ms);
  const gap = Math.max(...runs.map((run) => run.gap));
  const met = median(ms) <= goal_ms ? 'within' : 'above';
  console.log(`  ${what}: ${median(ms).toFixed(0)} ms (median of ${ms.length}; ${met} ${goal_ms} ms), `
    + `the page's frames at most ${gap.toFixed(0)} ms apart`);
}

// A press held still at the screen's centre for Hold_ms: the diagrams put on the canvas
// a second once the zoom has begun, each compared with the one before (a new window
// each frame) and each a whole diagram on view.
async function heldZoomFigures(browser) {
  const site = await serveFolder(siteDir, { isolated: true });
  for (const [name, lines] of HeldDiagrams) {
    const page = await browser.newPage();
    await page.setViewport({ width: 900, height: 640, deviceScaleFactor: 1 });
    await page.goto(site.url);
    await page.waitForFunction(() => document.body.dataset.keyReads === '1', { timeout: 10000 });
    await page.keyboard.press('x');
    for (const line of lines) {
      await page.keyboard.type(line);
      await page.keyboard.press('Enter');
    }
    await page.waitForFunction(() => Module._zor_link_fragment && Module.UTF8ToString(Module._zor_link_fragment()).endsWith('I'),
      { timeout: 30000 });
    await page.evaluate(() => {
      window.frames = [];
      const show = zorPage.showScreen;
      zorPage.showScreen = (rgba) => {
        let hash = 0x811c9dc5;
        for (let i = 0; i < rgba.length; i += 7) hash = Math.imul(hash ^ rgba[i], 0x01000193) >>> 0;
        const whole = Module.UTF8ToString(Module._zor_link_fragment()).endsWith('I');
        window.frames.push({ at: performance.now(), hash, whole });
        show(rgba);
      };
    });
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.move(box.x, box.y);
    await page.mouse.down();
    await new Promise((resolve) => { setTimeout(resolve, Hold_ms); });
    await page.mouse.up();
    const frames = await page.evaluate(() => window.frames);
    const repeated = frames.filter((f, i) => i > 0 && f.hash === frames[i - 1].hash).length;
    const partial = frames.filter((f) => !f.whole).length;
    const seconds = frames.length > 1 ? (frames[frames.length - 1].at - frames[0].at) / 1000 : 0;
    const fps = seconds > 0 ? (frames.length - 1) / seconds : 0;
    console.log(`held zoom, ${name}: ${fps.toFixed(1)} frames a second (${frames.length} frames, ` +
      `${repeated} the same as the one before, ${partial} not a whole diagram)`);
    await page.close();
  }
  await site.stop();
}

function bytesOf(names) {
  const sizes = names.map((name) => fs.statSync(path.join(siteDir, name)).size);
  return `${names.join(' + ')}: ${sizes.join(' + ')} = ${sizes.reduce((a, b) => a + b)} bytes`;
}

(async () => {
  const browser = await launchBrowser();
  const identical = await sweepFigures(browser);
  const sites = [];
  for (const variant of Variants) {
    const site = await serveFolder(siteDir, { isolated: variant.isolated });
    sites.push(site);
    console.log(`${variant.name}:`);
    const { page, context } = await variantPage(browser, site, variant, Heaviest);
    const { box, notch } = await gestureTimes(page);
    const pictures = await pictureTimes(page);
    await context.close();
    report(`a box zoom at ${Heaviest.slice(1, -2)}, from the release to its diagram`, box, 50);
    report('a wheel notch there, from the notch to its diagram', notch, 33);
    console.log(`  an 8x picture there: ${median(pictures).toFixed(0)} ms (median of ${pictures.length})`);
  }
  await heldZoomFigures(browser);
  const times = await titleTimes(browser, sites);
  for (const [i, variant] of Variants.entries()) {
    console.log(`title screen shown ${median(times[i]).toFixed(0)} ms after the page starts loading, ${variant.name} `
      + `(median of ${TitleLoads} loads)`);
    await sites[i].stop();
  }
  await browser.close();
  console.log(bytesOf(['zor.wasm', 'zor.js']));
  console.log(bytesOf(['zor-threads.wasm', 'zor-threads.js', 'zor-threads.worker.js']));
  process.exit(identical ? 0 : 1);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
