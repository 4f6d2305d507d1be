// The browser version's figures: the heaviest diagrams with the sweep against the
// plain loop (the benchmark page), the frames a second of a held zoom in the page's
// own frame loop, the time until the title screen shows, and the size of what the
// page loads. A benchmark, not a test.
//   node bench.js SITE_DIR BENCH_DIR      (inside a network namespace with only loopback)
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { launchBrowser } = require('./browser');
const { serveFolder } = require('./site-server');

const [siteDir, benchDir] = process.argv.slice(2);
const TitleLoads = 7;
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
  bench.server.close();
  return identical;
}

// A press held still at the screen's centre for Hold_ms: the diagrams put on the canvas
// a second once the zoom has begun, each compared with the one before (a new window
// each frame) and each a whole diagram on view.
async function heldZoomFigures(browser) {
  const site = await serveFolder(siteDir);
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
  site.server.close();
}

// From the start of navigation to the title screen on the canvas.
async function titleTimes(browser) {
  const site = await serveFolder(siteDir);
  const times = [];
  for (let load = 0; load < TitleLoads; ++load) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => document.body.dataset.keyReads === '1', { timeout: 10000 });
    times.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  site.server.close();
  return times;
}

(async () => {
  const browser = await launchBrowser();
  const identical = await sweepFigures(browser);
  await heldZoomFigures(browser);
  const times = await titleTimes(browser);
  await browser.close();
  console.log(`title screen shown ${median(times).toFixed(0)} ms after the page starts loading (median of ${TitleLoads} loads)`);
  const bytes = ['zor.wasm', 'zor.js'].map((name) => fs.statSync(path.join(siteDir, name)).size);
  console.log(`zor.wasm + zor.js: ${bytes[0]} + ${bytes[1]} = ${bytes[0] + bytes[1]} bytes`);
  process.exit(identical ? 0 : 1);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
