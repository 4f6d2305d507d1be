// The page around the program: printing, scaling, phones, links, paste, screenshots,
// help, full screen, a page opened from a file and offline starts.
//   node page.test.js SITE_DIR ZOR_HEADLESS
// Run it only inside a network namespace with nothing but loopback.
'use strict';

const { after, before, test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const {
  Bound, sleep, waitFor, waitOn, Enter, Backspace, units, run, start, stop, runHeadless, openPage, keyReadsReach,
  assertCanvasIs, press, screenFile, clientPoint, workersLoaded,
} = require('./harness');
const { decodePng, readIndexedPng } = require('./indexed-png');
const { launchBrowser } = require('./browser');
const { serveFolder } = require('./site-server');

const [siteDir, headlessPath] = process.argv.slice(2);

before(() => start(siteDir, headlessPath));
after(() => stop());

async function typeKeys(page, keys) {
  for (const unit of units(keys)) await press(page, unit);
}

// A browser context that has never been allowed automatic downloads, whose downloads
// land in `folder` and are counted as they begin.
async function downloadingContext(folder) {
  const context = await run.browser.createBrowserContext();
  const session = await run.browser.target().createCDPSession();
  const begun = [];
  session.on('Browser.downloadWillBegin', (event) => begun.push(event.suggestedFilename));
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow', browserContextId: context.id, downloadPath: folder, eventsEnabled: true,
  });
  const finished = (count) => waitFor(`${count} downloads in ${folder}`,
    () => fs.readdirSync(folder).filter((name) => !name.endsWith('.crdownload')).length >= count && begun.length >= count,
    { seen: () => `the files ${JSON.stringify(fs.readdirSync(folder))}, the downloads begun ${JSON.stringify(begun)}` });
  return { context, begun, finished, close: async () => { await session.detach(); await context.close(); } };
}

// The page as a browser without a save dialog has it: saving downloads.
const withoutSaveDialog = (page) => page.evaluateOnNewDocument(() => { delete window.showSaveFilePicker; });

// The comment a printout's trailer prints, as the printer bytes hold it.
function assertParameterSummary(comment) {
  assert.match(comment, /ZOR Version 1\.0/);
  assert.match(comment, /Window boundaries: Left: 2\.80000 +Right: 3\.00000/);
  assert.match(comment, /Iterations: +Invisible: 1 +Visible: 64/);
}

test('P opens the printout beside the screen without a download; each button gives one file; keys go on to the program', async () => {
  const downloads = fs.mkdtempSync(path.join(run.scratch, 'print-'));
  const before = ['x', 'L=2.8', Enter, 'V=64', Enter, 'I', Enter, 'P', 'V=65', Enter];
  const afterClicks = ['L=2.9', Enter];
  const headless = runHeadless('print-panel', [...before, ...afterClicks]);
  const files = await downloadingContext(downloads);
  const { page, errors } = await openPage({ where: files.context, setUp: withoutSaveDialog });
  await keyReadsReach(page, 1);
  await typeKeys(page, before);
  await waitOn(page, () => document.body.dataset.printouts === '1');
  await keyReadsReach(page, units(before).length + 1);
  await assertCanvasIs(page, screenFile(headless.dir, units(before).length));
  await sleep(300);
  assert.deepEqual(files.begun, [], 'P alone started a download');
  const shown = await page.evaluate(() => {
    const image = document.getElementById('printout-page');
    const panel = image.getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    const apart = panel.left >= screen.right || panel.top >= screen.bottom;
    return { width: image.naturalWidth, height: image.naturalHeight, apart, focus: document.activeElement.id };
  });
  assert.deepEqual(shown, { width: 1530, height: 1980, apart: true, focus: 'screen' });

  await page.click('#save-picture');
  await files.finished(1);
  await page.click('#save-printer-file');
  await files.finished(2);
  await typeKeys(page, afterClicks);
  await keyReadsReach(page, units([...before, ...afterClicks]).length + 1);
  await assertCanvasIs(page, screenFile(headless.dir, units([...before, ...afterClicks]).length));
  await sleep(300);
  assert.equal(files.begun.length, 2, `downloads: ${files.begun}`);
  const names = fs.readdirSync(downloads).sort();
  assert.match(names[0], /^zor-print-\d{8}-\d{6}\.png$/);
  assert.equal(names[1], names[0].replace(/\.png$/, '.prn'));
  assert.ok(headless.printer.length > 0);
  assert.ok(fs.readFileSync(path.join(downloads, names[1])).equals(headless.printer), 'the .prn differs from the headless printer bytes');

  // The saved picture is the one the panel shows: indexed, 180 dpi, the parameters as its comment.
  const saved = fs.readFileSync(path.join(downloads, names[0]));
  const panelBytes = Buffer.from(await page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch(document.getElementById('printout-page').src)).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }), 'base64');
  assert.ok(saved.equals(panelBytes), 'the saved picture is not the one shown');
  const picture = readIndexedPng(saved);
  assert.deepEqual([picture.width, picture.height, picture.pixelsPerMetre], [1530, 1980, 7087]);
  assert.deepEqual(picture.palette, [[255, 255, 255], [0, 0, 0]]);
  assertParameterSummary(picture.texts.Comment);
  assert.ok(picture.pixels.some((index) => index === 1), 'the page has no dots');

  // Print: one Letter page, the page picture at its true size.
  await page.emulateMediaType('print');
  const session = await page.createCDPSession();
  const pdf = await session.send('Page.printToPDF', { preferCSSPageSize: true, printBackground: true });
  await session.detach();
  await page.emulateMediaType(null);
  const pdfFile = path.join(run.scratch, 'printout.pdf');
  fs.writeFileSync(pdfFile, Buffer.from(pdf.data, 'base64'));
  const info = execFileSync('pdfinfo', [pdfFile], { encoding: 'utf8', timeout: 30000 });
  assert.match(info, /^Pages: +1$/m);
  assert.match(info, /^Page size: +612 x 792 pts/m);
  // Its one image is the page picture, dot for dot.
  const images = path.join(run.scratch, 'printout-image');
  execFileSync('pdfimages', ['-png', pdfFile, images], { timeout: 60000 });
  const embedded = decodePng(fs.readFileSync(`${images}-000.png`), 'the printed image');
  assert.deepEqual([embedded.width, embedded.height], [1530, 1980]);
  let differ = 0;
  for (let i = 0; i < picture.pixels.length; ++i) if ((picture.pixels[i] === 1 ? 0 : 255) !== embedded.pixels[i * embedded.channels]) ++differ;
  assert.equal(differ, 0, `${differ} dots of the printed image differ from the page picture`);
  // Rendered at 180 dpi it covers the page one dot a pixel. Chrome's PDF scales it by a
  // float a hair off 1, so a viewer resamples it: a rendered dot may lie one pixel away.
  const rendering = path.join(run.scratch, 'printout');
  execFileSync('pdftoppm', ['-r', '180', '-gray', '-aa', 'no', '-aaVector', 'no', '-singlefile', pdfFile, rendering], { timeout: 60000 });
  const pgm = fs.readFileSync(`${rendering}.pgm`);
  const header = pgm.toString('latin1', 0, 20).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  assert.deepEqual([Number(header[1]), Number(header[2])], [1530, 1980]);
  const grey = pgm.subarray(header[0].length);
  const dotInPicture = (x, y) => picture.pixels[y * 1530 + x] === 1;
  const dotRendered = (x, y) => grey[y * 1530 + x] < 128;
  const dotNear = (dot, x, y) => {
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) {
        if (x + dx >= 0 && x + dx < 1530 && y + dy >= 0 && y + dy < 1980 && dot(x + dx, y + dy)) return true;
      }
    }
    return false;
  };
  let same = 0;
  let astray = 0;
  for (let y = 0; y < 1980; ++y) {
    for (let x = 0; x < 1530; ++x) {
      if (dotInPicture(x, y) === dotRendered(x, y)) ++same;
      else if ((dotRendered(x, y) && !dotNear(dotInPicture, x, y)) || (dotInPicture(x, y) && !dotNear(dotRendered, x, y))) ++astray;
    }
  }
  assert.equal(astray, 0, `${astray} printed dots lie more than a pixel from the page picture's`);
  assert.ok(same > 0.99 * 1530 * 1980, `only ${same} pixels of the printed page are the page picture's`);

  // The panel closes with its own button, and the keys stay with the program.
  await page.click('#printout-close');
  assert.equal(await page.evaluate(() => document.getElementById('printout').hidden), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.deepEqual(errors, []);
  await page.close();
  await files.close();
});

// Where the screen lies and how many device pixels each of its pixels covers.
async function screenPlacement(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    const fill = document.getElementById('screen-fill');
    return {
      left: canvas.left, top: canvas.top, width: canvas.width, height: canvas.height,
      stage: { width: stage.width, height: stage.height },
      fill: { shown: !fill.hidden, width: fill.width, height: fill.height },
      viewport: { width: window.innerWidth, height: window.innerHeight },
      ratio: window.devicePixelRatio, devicePixels: document.getElementById('screen').dataset.devicePixels,
    };
  });
}

// The window sizes in CSS pixels. A display's own pixel ratio is the browser's flag, so
// that a capture has its device pixels; phones are emulated.
const viewports = [
  { width: 1920, height: 1080, deviceScaleFactor: 1, devicePixels: '2' },
  { width: 2560, height: 1080, deviceScaleFactor: 1, devicePixels: '2' },
  // A laptop's browser window: filled, much larger than once.
  { width: 1358, height: 677, deviceScaleFactor: 1, devicePixels: 'fit' },
  { width: 1920, height: 950, deviceScaleFactor: 1, devicePixels: 'fit' },
  { width: 1366, height: 768, deviceScaleFactor: 1, devicePixels: 'fit' },
  { width: 1536, height: 864, deviceScaleFactor: 1.25, devicePixels: '2' },
  { width: 1280, height: 720, deviceScaleFactor: 1.5, devicePixels: '2' },
  { width: 800, height: 470, deviceScaleFactor: 1, devicePixels: 'fit' },
  { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, devicePixels: 'fit' },
];

async function openAtSize(viewport) {
  if (viewport.isMobile) {
    const opened = await openPage({ setUp: (p) => p.setViewport(viewport) });
    return { ...opened, close: () => opened.page.close() };
  }
  const browser = await launchBrowser([`--force-device-scale-factor=${viewport.deviceScaleFactor}`]);
  try {
    const opened = await openPage({
      where: browser,
      setUp: async (page) => {
        const session = await page.createCDPSession();
        // 0 keeps the display's own ratio.
        await session.send('Emulation.setDeviceMetricsOverride',
          { width: viewport.width, height: viewport.height, deviceScaleFactor: 0, mobile: false });
      },
    });
    return { ...opened, close: () => browser.close() };
  } catch (error) {
    await browser.close();
    throw error;
  }
}

test('the screen fits every window and covers whole device pixels where they fit', async () => {
  const headless = runHeadless('title', []);
  const title = readIndexedPng(screenFile(headless.dir, 0));
  for (const viewport of viewports) {
    const { page, errors, close } = await openAtSize(viewport);
    try {
      await keyReadsReach(page, 1);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const at = await screenPlacement(page);
      const what = `${viewport.width} x ${viewport.height} @${viewport.deviceScaleFactor}`;
      assert.deepEqual([at.viewport.width, at.viewport.height, at.ratio], [viewport.width, viewport.height, viewport.deviceScaleFactor]);
      assert.equal(at.devicePixels, viewport.devicePixels, what);
      assert.ok(at.left >= 0 && at.top >= 0 && at.left + at.width <= at.viewport.width + 1e-6 &&
        at.top + at.height <= at.viewport.height + 1e-6, `${what}: the screen leaves the window: ${JSON.stringify(at)}`);
      assert.ok(Math.abs(at.width * 3 - at.height * 4) < 1, `${what}: not 4:3`);
      if (at.devicePixels === 'fit') {
        // Filled: as wide or as high as the space, less than four device pixels apart,
        // drawn on a canvas of the screen's own device pixels.
        const short = Math.min((at.stage.width - at.width) * at.ratio, (at.stage.height - at.height) * at.ratio);
        assert.ok(short < 4, `${what}: the screen does not fill the space: ${JSON.stringify(at)}`);
        assert.deepEqual(at.fill, { shown: true, width: Math.round(at.width * at.ratio), height: Math.round(at.height * at.ratio) }, what);
      } else {
        assert.equal(at.fill.shown, false, what);
        const scale = Number(at.devicePixels);
        assert.ok(Math.abs(at.width * at.ratio - 640 * scale) < 1e-3, `${what}: ${at.width * at.ratio} device pixels wide`);
        // Every screen pixel is a square of scale x scale device pixels of its colour.
        const session = await page.createCDPSession();
        const shot = await session.send('Page.captureScreenshot', { format: 'png' });
        await session.detach();
        const capture = decodePng(Buffer.from(shot.data, 'base64'), 'capture');
        assert.equal(capture.width, Math.round(viewport.width * viewport.deviceScaleFactor), `${what}: the capture is not in device pixels`);
        const left = Math.round(at.left * at.ratio);
        const top = Math.round(at.top * at.ratio);
        let differ = 0;
        for (let y = 0; y < 480 * scale; ++y) {
          for (let x = 0; x < 640 * scale; ++x) {
            const colour = title.palette[title.pixels[Math.floor(y / scale) * 640 + Math.floor(x / scale)]];
            const i = ((top + y) * capture.width + left + x) * capture.channels;
            if (capture.pixels[i] !== colour[0] || capture.pixels[i + 1] !== colour[1] || capture.pixels[i + 2] !== colour[2]) ++differ;
          }
        }
        assert.equal(differ, 0, `${what}: ${differ} device pixels differ from the scaled title screen`);
      }
      // A change of size or of pixel ratio (zoom, another monitor) scales the screen anew.
      if (viewport.isMobile) {
        const becomes = (devicePixels) => waitOn(page, (n) => document.getElementById('screen').dataset.devicePixels === n, {
          arg: devicePixels, what: `${devicePixels} device pixels a screen pixel`,
          seen: () => page.evaluate(() => JSON.stringify(document.getElementById('screen').dataset)),
        });
        // Turned sideways, 2 device pixels leave little of the height unused.
        await page.setViewport({ ...viewport, width: 844, height: 390 });
        await becomes('2');
        // Once would be filled: a third larger.
        await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: 1 });
        await becomes('fit');
        // A browser that does not tell of the new ratio: seen at the next key read.
        await page.setViewport({ width: 1100, height: 700, deviceScaleFactor: 1.5 });
        await page.keyboard.press('x');
        await becomes('2');
      }
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  }
});

// The rule the desktop's full screen follows too, over the same table of sizes.
test('the screen is filled only where filling shows it more than a quarter larger than a whole factor', async () => {
  const rows = fs.readFileSync(path.join(__dirname, '..', 'screen-fill-sizes.txt'), 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => {
      const [width, height, shown, factor] = line.split(/\s+/);
      return { width: Number(width), height: Number(height), devicePixels: shown === 'sharp' ? factor : 'fit' };
    });
  const { page, errors } = await openPage();
  const scales = await page.evaluate(async (sizes) => {
    const { screenScale } = await import('./zor-fill.js');
    return sizes.map(({ width, height }) => screenScale(width, height));
  }, rows);
  rows.forEach((row, i) => {
    const scale = scales[i];
    assert.equal(scale.exact ? String(scale.devicePixels) : 'fit', row.devicePixels, `${row.width} x ${row.height}`);
  });
  assert.deepEqual(errors, []);
  await page.close();
});

// What an on-screen keyboard sends: a keydown the page cannot read (key code 229),
// then the character as the focused field's input.
async function typeOnScreenKeyboard(session, text) {
  for (const character of text) {
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', windowsVirtualKeyCode: 229, key: 'Unidentified' });
    await session.send('Input.insertText', { text: character });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', windowsVirtualKeyCode: 229, key: 'Unidentified' });
  }
}

async function tapScreen(page) {
  const box = await (await page.$('#screen')).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

test('on a phone a tap opens the keyboard and answers the title screen; its keys and the touch keys type as keys do', async () => {
  // README's typical session, with a slip put right.
  const keys = [' ', 'L=2.9', Backspace, '8', Enter, 'V=64', Enter, 'C', Enter, 'I', Enter, ' ', 'Q', Enter, ' '];
  const headless = runHeadless('phone', keys);
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const { page, errors } = await openPage({ setUp: (p) => p.setViewport(phone) });
  const session = await page.createCDPSession();
  let reads = 1;
  const expectScreen = async () => {
    await keyReadsReach(page, reads);
    await assertCanvasIs(page, screenFile(headless.dir, reads - 1));
  };
  await expectScreen();
  assert.equal(await page.evaluate(() => document.getElementById('touch-keys').hidden), false);
  await tapScreen(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  ++reads;
  await expectScreen();
  await typeOnScreenKeyboard(session, 'L=2.9');
  reads += 5;
  await expectScreen();
  // A Backspace of an on-screen keyboard deletes in the field.
  await session.send('Input.dispatchKeyEvent', { type: 'keyDown', windowsVirtualKeyCode: 229, key: 'Unidentified' });
  await page.evaluate(() => document.execCommand('delete'));
  ++reads;
  await expectScreen();
  await typeOnScreenKeyboard(session, '8');
  await page.tap('#touch-keys [data-code="13"]');
  reads += 2;
  await expectScreen();
  for (const line of ['V=64', 'C', 'I']) {
    await typeOnScreenKeyboard(session, line);
    // Its Enter is a key the page can read.
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', windowsVirtualKeyCode: 13, key: 'Enter', code: 'Enter' });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', windowsVirtualKeyCode: 13, key: 'Enter', code: 'Enter' });
    reads += line.length + 1;
    await expectScreen();
  }
  await page.tap('#touch-keys [data-code="32"]');
  ++reads;
  await expectScreen();
  await typeOnScreenKeyboard(session, 'Q');
  await page.tap('#touch-keys [data-code="13"]');
  reads += 2;
  await expectScreen();
  // Back on the title screen a tap answers it again.
  await tapScreen(page);
  ++reads;
  await expectScreen();
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

async function fragmentOf(page) {
  return page.evaluate(() => location.hash);
}

test('a link draws its diagram; Link gives an address with the same values, and a reload keeps them', async () => {
  const lines = [' ', 'L=2.8', Enter, 'V=64', Enter, 'C', Enter, 'I', Enter];
  const typed = units(lines).length;
  const headless = runHeadless('link', [...lines, ' ']);
  const { page, errors } = await openPage({ url: `${run.site.url}#L=2.8;V=64;C;I` });
  await keyReadsReach(page, typed + 1);
  await assertCanvasIs(page, screenFile(headless.dir, typed));
  assert.equal(await fragmentOf(page), '#L=2.8;V=64;C;I', 'on the diagram view the address draws it');
  await page.keyboard.press(' ');
  await keyReadsReach(page, typed + 2);
  await assertCanvasIs(page, screenFile(headless.dir, typed + 1));

  await page.click('#link-button');
  const address = await page.$eval('#link-address', (field) => field.value);
  assert.equal(address, `${run.site.url}#L=2.8;V=64;C`);
  const linked = await openPage({ url: address });
  const linkedKeys = units([' ', 'L=2.8', Enter, 'V=64', Enter, 'C', Enter]).length;
  await keyReadsReach(linked.page, linkedKeys + 1);
  // The parameter panel, the screen's left half.
  await assertCanvasIs(linked.page, screenFile(headless.dir, typed + 1), { left: 0, right: 320 });
  assert.deepEqual(linked.errors, []);
  await linked.page.close();

  await page.keyboard.press('D');
  await page.keyboard.press('Enter');
  const hash = () => page.evaluate(() => location.hash);
  await waitOn(page, () => location.hash === '', { seen: hash });
  // The default diagram on view: nothing to join its I to.
  await typeKeys(page, ['I', Enter]);
  await waitOn(page, () => location.hash === '#I', { seen: hash });
  await typeKeys(page, [Enter]);
  await waitOn(page, () => location.hash === '', { seen: hash });
  await typeKeys(page, ['R=2.8053208137715178', Enter, 'N=-5', Enter, 'G', Enter, 'M', Enter]);
  await waitOn(page, () => location.hash === '#R=2.8053208137715178;N=-5;G;M', { seen: hash });
  const panelKeys = [' ', 'R=2.8053208137715178', Enter, 'N=-5', Enter, 'G', Enter, 'M', Enter];
  const reloaded = runHeadless('reload', panelKeys);
  await page.reload();
  await keyReadsReach(page, units(panelKeys).length + 1);
  await assertCanvasIs(page, screenFile(reloaded.dir, units(panelKeys).length), { left: 0, right: 320 });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a paste types the clipboard: printable characters, line breaks as Enter', async () => {
  const keys = ['x', 'L=2.8', Enter, 'V=64', Enter, 'C', Enter, 'I', Enter];
  const headless = runHeadless('paste', keys);
  const origin = run.site.url.replace(/\/$/, '');
  await run.browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  await page.keyboard.press('x');
  await keyReadsReach(page, 2);
  // Ctrl+V pastes rather than typing Ctrl+V.
  await page.evaluate(() => navigator.clipboard.writeText('L=2.8\r\nV=64\n'));
  await press(page, { name: 'v', ctrl: true });
  await keyReadsReach(page, units(keys.slice(0, 5)).length + 1);
  // The browser's paste command, with what the program cannot type.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '\tC\u00e9\nI\n');
    document.getElementById('screen').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  const reads = units(keys).length + 1;
  await keyReadsReach(page, reads);
  await assertCanvasIs(page, screenFile(headless.dir, reads - 1));
  await run.browser.defaultBrowserContext().clearPermissionOverrides();
  assert.deepEqual(errors, []);
  await page.close();
});

test('a screenshot saves the screen as an indexed PNG with the parameter summary', async () => {
  const keys = ['x', 'L=2.8', Enter, 'V=64', Enter];
  const headless = runHeadless('screenshot', keys);
  const downloads = fs.mkdtempSync(path.join(run.scratch, 'shot-'));
  const files = await downloadingContext(downloads);
  const { page, errors } = await openPage({ where: files.context, setUp: withoutSaveDialog });
  await keyReadsReach(page, 1);
  await typeKeys(page, keys);
  await keyReadsReach(page, units(keys).length + 1);
  // The button, and F12 as in the window.
  await page.click('#screenshot-button');
  await files.finished(1);
  await page.keyboard.press('F12');
  await files.finished(2);
  const names = fs.readdirSync(downloads).sort((a, b) => a.length - b.length || a.localeCompare(b));
  assert.equal(names.length, 2);
  assert.match(names[0], /^zor-screen-\d{8}-\d{6}\.png$/);
  // A second one within the same second gets -1.
  assert.match(names[1], /^zor-screen-\d{8}-\d{6}(-1)?\.png$/);
  const screen = readIndexedPng(screenFile(headless.dir, units(keys).length));
  for (const name of names) {
    const shot = readIndexedPng(path.join(downloads, name));
    assert.deepEqual([shot.width, shot.height, shot.palette], [640, 480, screen.palette]);
    assert.ok(Buffer.from(shot.pixels).equals(Buffer.from(screen.pixels)), `${name} is not the screen`);
    assertParameterSummary(shot.texts.Comment);
  }
  assert.equal(Number(await page.evaluate(() => document.body.dataset.keyReads)), units(keys).length + 1);
  await assertCanvasIs(page, screenFile(headless.dir, units(keys).length));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.deepEqual(errors, []);
  await page.close();
  await files.close();
});

test('saved files are named by the local date and time, as the desktop names them: January is 01', async () => {
  const downloads = fs.mkdtempSync(path.join(run.scratch, 'dated-'));
  const files = await downloadingContext(downloads);
  // 23:30 on 2 January in UTC is half past midnight on the 3rd in Berlin; the clock runs on from there.
  const setUp = async (page) => {
    await withoutSaveDialog(page);
    await page.emulateTimezone('Europe/Berlin');
    await page.evaluateOnNewDocument((start) => {
      const RealDate = Date;
      const offset = start - RealDate.now();
      globalThis.Date = class extends RealDate {
        constructor(...args) {
          super(...(args.length > 0 ? args : [RealDate.now() + offset]));
        }

        static now() {
          return RealDate.now() + offset;
        }
      };
    }, Date.UTC(2027, 0, 2, 23, 30, 0));
  };
  const { page, errors } = await openPage({ where: files.context, setUp });
  await keyReadsReach(page, 1);
  await typeKeys(page, ['x', 'V=1', Enter, 'I', Enter, 'P']);
  await waitOn(page, () => document.body.dataset.printouts === '1');
  await page.click('#save-picture');
  await files.finished(1);
  await page.keyboard.press('F12');
  await files.finished(2);
  assert.deepEqual(fs.readdirSync(downloads).sort().map((name) => name.replace(/\d\d\.png$/, 'SS.png')),
    ['zor-print-20270103-0030SS.png', 'zor-screen-20270103-0030SS.png']);
  assert.deepEqual(errors, []);
  await page.close();
  await files.close();
});

test('Picture saves the diagram on view at the size asked for, the same file as zor --picture', async () => {
  const keys = ['x', 'L=2.8', Enter, 'V=64', Enter, 'C', Enter, 'G', Enter, 'I', Enter];
  const expected = path.join(run.scratch, 'picture-2x.png');
  execFileSync(path.join(path.dirname(headlessPath), 'zor'),
    ['--picture', expected, '--picture-scale', '2', 'L=2.8;V=64;C;G'], { timeout: 20000 });
  const downloads = fs.mkdtempSync(path.join(run.scratch, 'picture-'));
  const files = await downloadingContext(downloads);
  const { page, errors } = await openPage({ where: files.context, setUp: withoutSaveDialog });
  await keyReadsReach(page, 1);
  // On the command screen there is no diagram to make a picture of.
  await typeKeys(page, keys.slice(0, 9));
  await keyReadsReach(page, units(keys.slice(0, 9)).length + 1);
  await page.click('#picture-button');
  await page.click('#picture [data-scale="2"]');
  assert.match(await page.evaluate(() => document.getElementById('picture-status').textContent), /diagram on view/);
  await page.click('#picture-close');
  await typeKeys(page, keys.slice(9));
  await keyReadsReach(page, units(keys).length + 1);
  // Shift+F12 asks for the size too.
  await page.keyboard.down('Shift');
  await page.keyboard.press('F12');
  await page.keyboard.up('Shift');
  assert.equal(await page.evaluate(() => document.getElementById('picture').hidden), false);
  await page.click('#picture [data-scale="2"]');
  await files.finished(1);
  const names = fs.readdirSync(downloads);
  assert.equal(names.length, 1);
  assert.match(names[0], /^zor-picture-\d{8}-\d{6}-1280x960\.png$/);
  assert.ok(fs.readFileSync(path.join(downloads, names[0])).equals(fs.readFileSync(expected)),
    'the page saved other bytes than zor --picture');
  assert.equal(await page.evaluate(() => document.getElementById('picture').hidden), true);
  // The diagram still waits for its key.
  assert.equal(Number(await page.evaluate(() => document.body.dataset.keyReads)), units(keys).length + 1);
  assert.deepEqual(errors, []);
  await page.close();
  await files.close();
});

test('a right click on a diagram opens no browser menu over it', async () => {
  const { page, errors } = await openPage({ url: `${run.site.url}#V=1;I` });
  await keyReadsReach(page, units([' ', 'V=1', Enter, 'I', Enter]).length + 1);
  // After the page's own listeners: whether one of them kept the menu shut.
  await page.evaluate(() => {
    window.contextMenus = [];
    window.addEventListener('contextmenu', (event) => window.contextMenus.push(event.defaultPrevented));
  });
  const box = await (await page.$('#screen')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'right' });
  await waitOn(page, () => window.contextMenus.length > 0, { what: 'a contextmenu event of the right click' });
  assert.deepEqual(await page.evaluate(() => window.contextMenus), [true], 'the browser\'s menu was let through');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the browser section of the README names every tool button and the files they save', () => {
  const source = path.join(__dirname, '..', '..');
  const readme = fs.readFileSync(path.join(source, 'README.md'), 'utf8');
  const section = readme.slice(readme.indexOf('## In the browser'), readme.indexOf('\n## ', readme.indexOf('## In the browser') + 1));
  const page = fs.readFileSync(path.join(source, 'src/hosts/web/index.html'), 'utf8');
  const tools = page.slice(page.indexOf('<div id="tools">'), page.indexOf('</div>', page.indexOf('<div id="tools">')));
  const buttons = [...tools.matchAll(/<button[^>]*>([^<]+)<\/button>/g)].map((match) => match[1]);
  assert.ok(buttons.length > 0);
  const listed = section.match(/buttons beside it:[^.]*\./s)?.[0].replace(/\s+/g, ' ') ?? '';
  for (const button of buttons) assert.ok(listed.includes(button === '?' ? '`?`' : button), `${button} is not in: ${listed}`);
  for (const name of ['zor-screen-YYYYMMDD-HHMMSS.png', 'zor-picture-YYYYMMDD-HHMMSS-']) assert.ok(section.includes(name), name);
});

test('help opens beside the screen and closes, the program and its keys untouched', async () => {
  const headless = runHeadless('help', ['x']);
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  await page.click('#help-button');
  const help = await page.evaluate(() => {
    const panel = document.getElementById('help').getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    return { shown: panel.width > 0, apart: panel.left >= screen.right, text: document.getElementById('help').innerText };
  });
  assert.equal(help.shown, true);
  assert.equal(help.apart, true);
  assert.match(help.text, /L=2\.8/);
  // Without a touch screen it speaks of keys, not touches.
  assert.match(help.text, /F12/);
  assert.doesNotMatch(help.text, /Tap the screen/);
  await assertCanvasIs(page, screenFile(headless.dir, 0));
  await page.click('#help-close');
  assert.equal(await page.evaluate(() => document.getElementById('help').hidden), true);
  await page.keyboard.press('x');
  await keyReadsReach(page, 2);
  await assertCanvasIs(page, screenFile(headless.dir, 1));
  assert.deepEqual(errors, []);
  await page.close();
});

// A notice leaves every tool button free.
async function assertClearOfTools(page, selector) {
  const overlaps = await page.evaluate((notice) => {
    const box = document.querySelector(notice).getBoundingClientRect();
    return [...document.querySelectorAll('#tools button')].filter((button) => {
      const b = button.getBoundingClientRect();
      return b.left < box.right && b.right > box.left && b.top < box.bottom && b.bottom > box.top;
    }).map((button) => button.id);
  }, selector);
  assert.deepEqual(overlaps, [], `${selector} covers tools`);
}

test('full screen is the whole page area: the end notice shows in it', async () => {
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  await page.click('#full-screen');
  await waitOn(page, () => document.fullscreenElement?.id === 'app',
    { seen: () => page.evaluate(() => `the full-screen element ${document.fullscreenElement?.id}`) });
  await page.keyboard.press('q');
  await waitOn(page, () => document.body.dataset.exitCode !== undefined);
  const notice = await page.evaluate(() => {
    const ended = document.getElementById('ended');
    const box = ended.getBoundingClientRect();
    return { inside: document.fullscreenElement.contains(ended), seen: !ended.hidden && box.height > 0 && box.top >= 0 };
  });
  assert.deepEqual(notice, { inside: true, seen: true });
  await assertClearOfTools(page, '#ended');
  assert.deepEqual(errors, []);
  await page.close();
});

test('opened from a file, the page says it must be served', async () => {
  const page = await run.browser.newPage();
  await page.goto(`file://${path.resolve(siteDir, 'index.html')}`);
  const notice = await page.$eval('#served', (element) => ({ hidden: element.hidden, text: element.textContent }));
  assert.equal(notice.hidden, false);
  assert.match(notice.text, /scripts\/web/);
  await assertClearOfTools(page, '#served');
  await page.close();
});

async function cachesOf(page) {
  return page.evaluate(() => caches.keys());
}

function isolatedPage(page) {
  return page.evaluate(() => window.crossOriginIsolated);
}

test('the page installs as an app; after one visit it starts without its server, on every core; a new build replaces the old cache', async () => {
  const headless = runHeadless('offline', []);
  // A copy of the site whose worker is of an older build.
  const copy = path.join(run.scratch, 'site-copy');
  fs.cpSync(siteDir, copy, { recursive: true });
  const worker = fs.readFileSync(path.join(siteDir, 'zor-sw.js'), 'utf8');
  const cache = worker.match(/const Cache = '(zor-[0-9a-f]+)'/)[1];
  fs.writeFileSync(path.join(copy, 'zor-sw.js'), worker.replace(cache, 'zor-older'));
  // Served as a plain static host does: the first load runs on one thread and says so once.
  const own = await serveFolder(copy, { isolated: false });
  const context = await run.browser.createBrowserContext();
  try {
    const said = [];
    const { page, errors } = await openPage({
      where: context, url: own.url, setUp: (p) => p.on('console', (message) => said.push(message.text())),
    });
    await keyReadsReach(page, 1);
    assert.equal(await isolatedPage(page), false);
    assert.equal(said.filter((text) => /one thread/.test(text)).length, 1);
    await waitFor('the service worker', () => page.evaluate(() => navigator.serviceWorker.ready.then(() => true)),
      { bound: Bound.load });
    assert.deepEqual(await cachesOf(page), ['zor-older']);
    // Chromium would install it as an app.
    const session = await page.createCDPSession();
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.equal(JSON.parse(manifest.data).display, 'standalone');
    // (This test's own browser context is a private one, which never installs apps.)
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);
    await session.detach();
    fs.writeFileSync(path.join(copy, 'zor-sw.js'), worker);
    await page.reload();
    await keyReadsReach(page, 1);
    await waitFor(`only the cache ${cache}`, async () => JSON.stringify(await cachesOf(page)) === JSON.stringify([cache]), {
      // The new worker fetches the whole site, as a first load does.
      bound: Bound.load, seen: async () => `the caches ${JSON.stringify(await cachesOf(page))}`,
    });
    await own.stop();
    await page.reload();
    await keyReadsReach(page, 1);
    await assertCanvasIs(page, screenFile(headless.dir, 0));
    // What the worker serves is isolated: the threaded build draws.
    assert.equal(await isolatedPage(page), true);
    await workersLoaded(page);
    // So does every other address of it, a query included.
    const linkKeys = [' ', 'L=2.9', Enter, 'I', Enter];
    const linked = runHeadless('offline-link', linkKeys);
    for (const address of ['?x=1#L=2.9;I', 'index.html?x=1#L=2.9;I']) {
      await page.goto(`${own.url}${address}`);
      await keyReadsReach(page, units(linkKeys).length + 1);
      await assertCanvasIs(page, screenFile(linked.dir, units(linkKeys).length));
    }
    assert.deepEqual(errors, []);
  } finally {
    await own.stop();
    await context.close();
  }
});

// A save dialog that records what it was asked; while `window.holdDialog` is a promise
// it stays open until that settles, and refuses a second one meanwhile, as Chromium does.
const stubSaveDialog = (page) => page.evaluateOnNewDocument(() => {
  window.savedFiles = [];
  window.holdDialog = null;
  let open = false;
  window.showSaveFilePicker = async (options) => {
    if (open) throw new DOMException('File picker already active.', 'NotAllowedError');
    open = true;
    await window.holdDialog;
    open = false;
    const file = { name: options.suggestedName, startIn: options.startIn, id: options.id, bytes: 0, closed: false };
    window.savedFiles.push(file);
    return {
      createWritable: async () => ({
        write: async (blob) => { file.bytes += blob.size; },
        close: async () => { file.closed = true; },
      }),
    };
  };
  // What Print's dialog would propose for a PDF: the page's title.
  window.printTitles = [];
  window.print = () => window.printTitles.push(document.title);
});

function rectOf(page, selector) {
  return page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
}

test('a save dialog saves both printer files and a screenshot by name, nothing downloads; Print titles the page with the printout', async () => {
  const downloads = fs.mkdtempSync(path.join(run.scratch, 'dialog-'));
  const keys = ['x', 'L=2.8', Enter, 'V=64', Enter, 'I', Enter, 'P'];
  const headless = runHeadless('save-dialog', keys);
  const files = await downloadingContext(downloads);
  const { page, errors } = await openPage({ where: files.context, setUp: stubSaveDialog });
  await keyReadsReach(page, 1);
  await typeKeys(page, keys);
  await waitOn(page, () => document.body.dataset.printouts === '1');
  // Clear of where a browser's download indicator opens.
  const viewport = await page.evaluate(() => window.innerWidth);
  for (const id of ['print-button', 'save-picture', 'save-printer-file', 'printout-close']) {
    const box = await rectOf(page, `#${id}`);
    assert.ok(box.right <= viewport - 360 || box.top >= 120, `#${id} lies under the download indicator: ${JSON.stringify(box)}`);
  }
  await page.click('#save-picture');
  await page.click('#save-printer-file');
  await page.click('#screenshot-button');
  await waitOn(page, () => window.savedFiles.length === 3 && window.savedFiles.every((file) => file.closed));
  const saved = await page.evaluate(() => window.savedFiles);
  const stem = saved[0].name.replace(/\.png$/, '');
  assert.match(stem, /^zor-print-\d{8}-\d{6}$/);
  assert.deepEqual(saved.slice(0, 2).map((file) => file.name), [`${stem}.png`, `${stem}.prn`]);
  assert.equal(saved[1].bytes, headless.printer.length);
  assert.ok(saved[0].bytes > 0);
  assert.match(saved[2].name, /^zor-screen-\d{8}-\d{6}\.png$/);
  assert.ok(saved[2].bytes > 0);
  // In the pictures folder at first, then where the last one was saved.
  assert.ok(saved.every((file) => file.startIn === 'pictures' && file.id === saved[0].id && file.id), JSON.stringify(saved));
  // A second save asked for while the dialog is open is ignored, not downloaded.
  await page.evaluate(() => { window.holdDialog = new Promise((resolve) => { window.closeDialog = resolve; }); });
  await page.click('#screenshot-button');
  await page.keyboard.press('F12');
  await page.click('#save-picture');
  await sleep(300);
  await page.evaluate(() => window.closeDialog());
  await waitOn(page, () => window.savedFiles.length === 4 && window.savedFiles.every((file) => file.closed));
  await sleep(300);
  assert.equal(await page.evaluate(() => window.savedFiles.length), 4);

  await page.click('#print-button');
  assert.deepEqual(await page.evaluate(() => window.printTitles), [stem]);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.equal(await page.title(), 'ZOR 1.0');
  await sleep(300);
  assert.deepEqual(files.begun, [], 'a file was downloaded');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.deepEqual(errors, []);
  await page.close();
  await files.close();
});

// What the page did with each key press: whether it kept the key from the browser.
const recordKeys = (page) => page.evaluateOnNewDocument(() => {
  window.keysSeen = [];
  window.addEventListener('keydown', (event) => {
    window.keysSeen.push({ key: event.key, prevented: event.defaultPrevented });
    // Here the browser would act on it (a new tab, a closed one): not in this test.
    if (event.key !== 'Tab') event.preventDefault();
  });
});

// A save dialog that, as window.dialogFault says, refuses to open (NotAllowedError), opens
// on a file it cannot write, or is declined by the user.
const faultySaveDialog = (page) => page.evaluateOnNewDocument(() => {
  window.showSaveFilePicker = async () => {
    if (window.dialogFault === 'refused') throw new DOMException('Must be handling a user gesture.', 'NotAllowedError');
    if (window.dialogFault === 'declined') throw new DOMException('The user aborted a request.', 'AbortError');
    return {
      createWritable: async () => ({
        write: async () => { throw new DOMException('The disk is full.', 'QuotaExceededError'); },
        close: async () => {},
      }),
    };
  };
});

test('a save dialog that refuses or cannot write downloads the file instead; one declined saves nothing', async () => {
  const downloads = fs.mkdtempSync(path.join(run.scratch, 'refused-'));
  const files = await downloadingContext(downloads);
  const { page, errors } = await openPage({ where: files.context, setUp: faultySaveDialog });
  await keyReadsReach(page, 1);
  await typeKeys(page, ['x']);
  await keyReadsReach(page, 2);
  const cases = [{ fault: 'refused', downloads: 1 }, { fault: 'unwritable', downloads: 2 }, { fault: 'declined', downloads: 2 }];
  for (const { fault, downloads: count } of cases) {
    await page.evaluate((name) => { window.dialogFault = name; }, fault);
    await page.keyboard.press('F12');
    if (fault === 'declined') await sleep(300);
    else await files.finished(count);
    assert.equal(files.begun.length, count, `the downloads once F12 met a dialog ${fault}`);
  }
  assert.deepEqual(errors, []);
  await page.close();
  await files.close();
});

test('the browser keeps its keys: none of them reaches the program', async () => {
  const headless = runHeadless('browser-keys', ['x', 'A', 'B']);
  const { page, errors } = await openPage({ setUp: recordKeys });
  await keyReadsReach(page, 1);
  await typeKeys(page, ['x', 'A']);
  await keyReadsReach(page, 3);
  const browserKeys = [['F5'], ['F11'], ['Shift', 'F5'], ['Control', 'r'], ['Control', 'l'], ['Control', 't'],
    ['Control', 'w'], ['Control', 'n'], ['Control', 'Tab'], ['Control', '='], ['Control', '-'], ['Control', '0'],
    ['Control', 'Shift', 'I'], ['Control', 'PageDown'], ['Control', 'f'], ['Meta', 'r']];
  for (const chord of browserKeys) {
    await page.evaluate(() => { window.keysSeen = []; });
    for (const key of chord) await page.keyboard.down(key);
    for (const key of [...chord].reverse()) await page.keyboard.up(key);
    const seen = await page.evaluate(() => window.keysSeen);
    assert.deepEqual(seen.filter((event) => event.prevented), [], `${chord.join('+')} was kept from the browser`);
  }
  await page.keyboard.press('B');
  await keyReadsReach(page, 4);
  await sleep(200);
  assert.equal(await page.evaluate(() => Number(document.body.dataset.keyReads)), 4, 'a browser key reached the program');
  await assertCanvasIs(page, screenFile(headless.dir, 3));
  assert.deepEqual(errors, []);
  await page.close();
});

const focused = (page) => page.evaluate(() => document.activeElement.id);

test('Tab walks the screen, the tools and an open panel and back; Enter and Space work the buttons, Escape closes', async () => {
  const headless = runHeadless('tab', ['x']);
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  assert.equal(await focused(page), 'screen');
  // A ring on the screen only while Tab has brought the focus there.
  const outline = () => page.$eval('#screen', (canvas) => getComputedStyle(canvas).outlineStyle);
  assert.equal(await outline(), 'none', 'a ring on the screen focused by the page');
  const walk = [];
  for (let i = 0; i < 7; ++i) {
    await page.keyboard.press('Tab');
    walk.push(await focused(page));
  }
  assert.deepEqual(walk, ['help-button', 'link-button', 'screenshot-button', 'picture-button', 'orbit-button',
    'movie-button', 'full-screen']);
  await page.keyboard.down('Shift');
  for (let i = 0; i < 6; ++i) await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(page), 'help-button');

  // Enter opens help and leaves the focus on its button; the walk goes on into the panel.
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#help', (panel) => panel.hidden), false);
  assert.equal(await focused(page), 'help-button');
  for (let i = 0; i < 7; ++i) await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'help-close');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#help', (panel) => panel.hidden), true);
  assert.equal(await focused(page), 'help-button');

  // Space opens the link; its Close, from the keyboard, gives the focus back to Link.
  await page.keyboard.press('Tab');
  await page.keyboard.press(' ');
  assert.equal(await page.$eval('#link', (panel) => panel.hidden), false);
  for (let i = 0; i < 6; ++i) await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'link-address');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'link-close');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#link', (panel) => panel.hidden), true);
  assert.equal(await focused(page), 'link-button');

  // Back to the screen, where keys go to the program again; none went before.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(page), 'screen');
  assert.equal(await outline(), 'solid', 'no ring on the screen reached by Tab');
  assert.equal(await page.evaluate(() => document.body.dataset.keyReads), '1');
  await page.keyboard.press('x');
  await keyReadsReach(page, 2);
  assert.equal(await outline(), 'none', 'a ring on the screen after typing');
  await assertCanvasIs(page, screenFile(headless.dir, 1));
  assert.deepEqual(errors, []);
  await page.close();
});

test('reduced below one device pixel a pixel, the command screen beside Help is the headless one reduced smoothly', async () => {
  const headless = runHeadless('reduced', ['x']);
  const { page, errors } = await openPage({ setUp: (p) => p.setViewport({ width: 800, height: 600 }) });
  await keyReadsReach(page, 1);
  await page.keyboard.press('x');
  await keyReadsReach(page, 2);
  await page.click('#help-button');
  await waitOn(page, () => document.getElementById('screen').dataset.devicePixels === 'fit');
  const png = fs.readFileSync(screenFile(headless.dir, 1)).toString('base64');
  const compared = await page.evaluate(async (source) => {
    const fill = document.getElementById('screen-fill');
    const decoded = new Image();
    decoded.src = `data:image/png;base64,${source}`;
    await decoded.decode();
    // On a canvas of its own, as the page has the program's screen.
    const image = document.createElement('canvas');
    image.width = 640;
    image.height = 480;
    image.getContext('2d').drawImage(decoded, 0, 0);
    const reduced = (smooth) => {
      const canvas = document.createElement('canvas');
      canvas.width = fill.width;
      canvas.height = fill.height;
      const context = canvas.getContext('2d');
      context.imageSmoothingEnabled = smooth;
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    const shown = fill.getContext('2d').getImageData(0, 0, fill.width, fill.height).data;
    const differ = (expected) => {
      let count = 0;
      for (let i = 0; i < shown.length; ++i) if (Math.abs(shown[i] - expected[i]) > 2) ++count;
      return count;
    };
    return { width: fill.width, smooth: differ(reduced(true)), nearest: differ(reduced(false)) };
  }, png);
  assert.ok(compared.width < 640, `not reduced: ${compared.width} wide`);
  assert.equal(compared.smooth, 0, `${compared.smooth} values differ from the headless screen reduced smoothly`);
  assert.ok(compared.nearest > 1000, 'the screen is reduced by dropping pixels');
  assert.deepEqual(errors, []);
  await page.close();
});

test('on a phone held upright the screen is at the top, every button takes a finger, every panel closes in sight', async () => {
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const { page, errors } = await openPage({ setUp: (p) => p.setViewport(phone) });
  await keyReadsReach(page, 1);
  // The screen's lines readable below the keys, as the screen reader's region holds them.
  const linesShown = () => page.evaluate(() => {
    const shown = document.getElementById('screen-lines');
    const lines = (element) => [...element.querySelectorAll('p')].map((line) => line.textContent);
    const box = shown?.getBoundingClientRect();
    return shown && {
      lines: lines(shown), mirrored: lines(document.getElementById('screen-text')),
      top: box.top, bottom: box.bottom, height: box.height,
      keysBottom: document.getElementById('touch-keys').getBoundingClientRect().bottom,
      fontSize: parseFloat(getComputedStyle(shown.querySelector('p')).fontSize),
    };
  });
  await waitOn(page, () => /Press any key/.test(document.getElementById('screen-text').textContent));
  const shown = await linesShown();
  assert.ok(shown && shown.height > 0, `the screen's lines are not in sight: ${JSON.stringify(shown)}`);
  assert.deepEqual(shown.lines, shown.mirrored);
  assert.ok(shown.top >= shown.keysBottom && shown.bottom <= phone.height, JSON.stringify(shown));
  assert.ok(shown.fontSize >= 14, `${shown.fontSize} CSS pixels`);
  // The help speaks of touches.
  await page.tap('#help-button');
  const help = await page.$eval('#help', (panel) => panel.innerText);
  assert.match(help, /Tap the screen/);
  assert.doesNotMatch(help, /F12|Ctrl/);
  await page.tap('#help-close');
  await typeKeys(page, ['x', 'I', Enter, 'P']);
  await waitOn(page, () => document.body.dataset.printouts === '1');
  const screen = await rectOf(page, '#screen');
  assert.ok(screen.top <= 8 && Math.abs(screen.width - 390) < 1, `the screen: ${JSON.stringify(screen)}`);
  assert.equal(await page.$eval('#turn-hint', (hint) => hint.getBoundingClientRect().height > 0), true);
  const inSight = async (selector) => {
    const box = await rectOf(page, selector);
    assert.ok(box.top >= 0 && box.bottom <= phone.height && box.left >= 0 && box.right <= phone.width,
      `${selector} out of sight: ${JSON.stringify(box)}`);
  };
  const buttonsTooSmall = () => page.evaluate(() => [...document.querySelectorAll('button')]
    .map((button) => ({ text: button.textContent, box: button.getBoundingClientRect() }))
    .filter(({ box }) => box.width > 0 && (box.width < 44 || box.height < 44))
    .map(({ text, box }) => `${text} ${box.width} x ${box.height}`));
  assert.deepEqual(await buttonsTooSmall(), []);
  await inSight('#printout-close');
  await page.tap('#printout-close');
  for (const [open, panel, close] of [['#help-button', '#help', '#help-close'], ['#link-button', '#link', '#link-close']]) {
    await page.tap(open);
    assert.equal(await page.$eval(panel, (element) => element.hidden), false);
    assert.deepEqual(await buttonsTooSmall(), []);
    await inSight(close);
    await page.tap(close);
    assert.equal(await page.$eval(panel, (element) => element.hidden), true);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

// Every name the accessibility tree gives, one a line.
async function accessibleText(page) {
  const session = await page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored && node.name?.value).map((node) => node.name.value).join('\n');
}

test('the screen reads as text: the title, the parameters, the typed line, an entry error, a diagram', async () => {
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  const waitForText = async (pattern) => {
    let text = '';
    for (let tries = 0; tries < 100; ++tries) {
      text = await accessibleText(page);
      if (pattern.test(text)) return text;
      await sleep(50);
    }
    assert.fail(`the accessibility tree never read ${pattern}; it last read:\n${text}`);
  };
  await waitForText(/Press any key or 'Q' to quit\./);
  const live = await page.$eval('#screen-text', (region) => region.getAttribute('aria-live'));
  assert.equal(live, 'polite');
  await typeKeys(page, ['x', 'L=2.8', Enter, 'FO']);
  const typed = await waitForText(/^FO$/m);
  assert.match(typed, /Left:\s+2\.80000/);
  assert.doesNotMatch(typed, /Press any key/);
  await typeKeys(page, ['O', Enter]);
  const error = await waitForText(/FOO\s+Entry error - press a key\.\.\./);
  assert.match(error, /Left:\s+2\.80000/);
  await typeKeys(page, [' ', 'V=64', Enter, 'C', Enter, 'P', Enter, 'I', Enter]);
  await waitForText(/Diagram of k from 2\.80000 to 3\.00000 and y from 0\.00000 to 1\.50000, 64 iterates as points in colour\. A printout was made\./);
  // The region holds the diagram's line alone, none of the command screen's before it.
  const lines = await page.$$eval('#screen-text > *', (nodes) => nodes.map((node) => node.textContent));
  assert.equal(lines.length, 1, lines.join('\n'));
  assert.match(lines[0], /^Diagram of k from 2\.80000/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('to a screen reader the focused screen is the one thing typed into and is described by its text; the values under the pointer are told a few times a second', async () => {
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  const session = await page.createCDPSession();
  const shown = async () => (await session.send('Accessibility.getFullAXTree')).nodes.filter((node) => !node.ignored);
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
  const assertScreenDescribed = async (pattern) => {
    const mirrored = await page.$$eval('#screen-text p', (lines) => lines.map((line) => line.textContent).join(' '));
    assert.match(mirrored, pattern);
    const nodes = await shown();
    const typedInto = nodes.filter((node) => property(node, 'focusable') && !['button', 'RootWebArea'].includes(node.role?.value));
    assert.equal(typedInto.length, 1, JSON.stringify(typedInto.map((node) => [node.role?.value, node.name?.value])));
    assert.match(typedInto[0].name.value, /typed here go to the program/);
    assert.equal(property(typedInto[0], 'focused'), true);
    assert.equal(typedInto[0].description?.value.replace(/\s+/g, ' ').trim(), mirrored.replace(/\s+/g, ' ').trim());
    assert.deepEqual(nodes.filter((node) => node.role?.value === 'textbox'), []);
  };
  await waitOn(page, () => /Press any key/.test(document.getElementById('screen-text').textContent));
  await assertScreenDescribed(/ZOR.*Press any key or 'Q' to quit\./);
  const keys = ['x', 'L=2.8', Enter, 'V=64', Enter, 'I', Enter];
  await typeKeys(page, keys);
  await waitOn(page, () => /^Diagram of k/.test(document.getElementById('screen-text').textContent));
  await assertScreenDescribed(/^Diagram of k from 2\.80000/);

  await page.evaluate(() => {
    window.changes = { values: 0, spoken: [] };
    new MutationObserver(() => { ++window.changes.values; })
      .observe(document.getElementById('values'), { childList: true, characterData: true, subtree: true });
    new MutationObserver(() => { window.changes.spoken.push(performance.now()); })
      .observe(document.getElementById('values-spoken'), { childList: true, characterData: true, subtree: true });
  });
  const moves = 60;
  const started = Date.now();
  for (let i = 0; i < moves; ++i) {
    const point = await clientPoint(page, { x: 100 + 8 * i, y: 200 });
    await page.mouse.move(point.x, point.y);
    await sleep(10);
  }
  const moving_ms = Date.now() - started;
  await sleep(600);
  const { values, spoken } = await page.evaluate(() => window.changes);
  const text = await page.$eval('#values', (line) => line.textContent);
  assert.match(text, /k=2\.\d+/);
  assert.equal(await page.$eval('#values-spoken', (line) => line.textContent), text, 'the last values are told');
  assert.ok(values >= moves / 2, `the values line changed ${values} times`);
  assert.ok(spoken.length >= 2 && spoken.length <= Math.ceil(moving_ms / 400) + 2,
    `told ${spoken.length} times in ${moving_ms} ms`);
  spoken.slice(1).forEach((at, i) => assert.ok(at - spoken[i] >= 350, `told twice within ${at - spoken[i]} ms`));
  const status = (await shown()).filter((node) => node.role?.value === 'status');
  assert.equal(status.length, 1);
  assert.equal(property(status[0], 'live'), 'polite');
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

test('a click answers the title screen as a key does', async () => {
  const headless = runHeadless('title-click', [' ']);
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  await page.click('#screen');
  await keyReadsReach(page, 2);
  await assertCanvasIs(page, screenFile(headless.dir, 1));
  // Elsewhere a click types nothing.
  await page.click('#screen');
  await sleep(200);
  assert.equal(await page.evaluate(() => document.body.dataset.keyReads), '2');
  assert.deepEqual(errors, []);
  await page.close();
});

// An X display of its own for a browser window, and real keys and clicks typed into it.
async function startDisplay() {
  const { spawn } = require('node:child_process');
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  let number = '';
  server.stdio[3].on('data', (data) => { number += data; });
  await waitFor('Xvfb to tell its display number', () => number.includes('\n'));
  const display = `:${number.trim()}`;
  const xdotool = (...args) => execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8', timeout: 10000 });
  return { display, xdotool, stop: () => server.kill() };
}

test('F5 and Ctrl+R, typed into a browser window, reload the page', async () => {
  const x = await startDisplay();
  const browser = await launchBrowser(['--window-position=0,0', '--window-size=1000,700'], x.display);
  try {
    const [page] = await browser.pages();
    await page.goto(run.site.url);
    await keyReadsReach(page, 1);
    const window = x.xdotool('search', '--sync', '--onlyvisible', '--class', 'chromium').trim().split('\n').pop();
    x.xdotool('windowfocus', '--sync', window);
    for (const keys of [['F5'], ['ctrl+r']]) {
      // A click on the title screen gives the screen the keys (and answers it), then one key is typed.
      const box = await rectOf(page, '#screen');
      const offset = await page.evaluate(() => ({ x: window.outerWidth - window.innerWidth, y: window.outerHeight - window.innerHeight }));
      x.xdotool('mousemove', '--window', window, String(Math.round(offset.x + box.left + 100)), String(Math.round(offset.y + box.top + 100)), 'click', '1');
      await keyReadsReach(page, 2);
      x.xdotool('key', 'x');
      await keyReadsReach(page, 3);
      const reloaded = page.waitForNavigation({ timeout: 10000 });
      x.xdotool('key', ...keys);
      await reloaded;
      await keyReadsReach(page, 1);
      assert.equal(await page.evaluate(() => document.body.dataset.keyReads), '1', `${keys} reached the program`);
    }
  } finally {
    await browser.close();
    x.stop();
  }
});
