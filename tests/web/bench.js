// The browser version's figures: the heaviest diagrams with the sweep against the
// plain loop (the benchmark page), the time until the title screen shows, and the
// size of what the page loads. A benchmark, not a test.
//   node bench.js SITE_DIR BENCH_DIR      (inside a network namespace with only loopback)
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { launchBrowser } = require('./browser');
const { serveFolder } = require('./site-server');

const [siteDir, benchDir] = process.argv.slice(2);
const TitleLoads = 7;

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
