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
  Wait, Enter, Backspace, units, run, start, stop, runHeadless, openPage, keyReadsReach, assertCanvasIs, press,
  screenFile,
} = require('./harness');
const { decodePng, readIndexedPng } = require('./indexed-png');
const { launchBrowser } = require('./browser');
const { serveFolder } = require('./site-server');

const [siteDir, headlessPath] = process.argv.slice(2);

before(() => start(siteDir, headlessPath));
after(() => stop());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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
  const finished = (count) => waitFor(() => fs.readdirSync(folder).filter((name) => !name.endsWith('.crdownload')).length >= count
    && begun.length >= count, `${count} downloads in ${folder}`);
  return { context, begun, finished, close: async () => { await session.detach(); await context.close(); } };
}

async function waitFor(condition, what) {
  for (let tries = 0; tries < 400; ++tries) {
    if (condition()) return;
    await sleep(25);
  }
  assert.fail(`timed out waiting for ${what}`);
}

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
  const { page, errors } = await openPage({ where: files.context });
  await keyReadsReach(page, 1);
  await typeKeys(page, before);
  await page.waitForFunction(() => document.body.dataset.printouts === '1', Wait);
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
    return {
      left: canvas.left, top: canvas.top, width: canvas.width, height: canvas.height,
      viewport: { width: window.innerWidth, height: window.innerHeight },
      ratio: window.devicePixelRatio, devicePixels: document.getElementById('screen').dataset.devicePixels,
    };
  });
}

// The window sizes in CSS pixels. A display's own pixel ratio is the browser's flag, so
// that a capture has its device pixels; phones are emulated.
const viewports = [
  { width: 1920, height: 950, deviceScaleFactor: 1, devicePixels: '1' },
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
      if (at.devicePixels !== 'fit') {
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
        const becomes = (devicePixels) => page.waitForFunction(
          (n) => document.getElementById('screen').dataset.devicePixels === n, Wait, devicePixels);
        // Turned sideways, 2 device pixels leave little of the height unused.
        await page.setViewport({ ...viewport, width: 844, height: 390 });
        await becomes('2');
        await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
        await becomes('1');
        // A browser that does not tell of the new ratio: seen at the next key read.
        await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1.5 });
        await page.keyboard.press('x');
        await becomes('2');
      }
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  }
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
  await page.waitForFunction(() => location.hash === '', Wait);
  await typeKeys(page, ['R=2.8053208137715178', Enter, 'N=-5', Enter, 'G', Enter, 'M', Enter]);
  await page.waitForFunction(() => location.hash === '#R=2.8053208137715178;N=-5;G;M', Wait);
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
  const { page, errors } = await openPage({ where: files.context });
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

test('help opens beside the screen and closes, the program and its keys untouched', async () => {
  const headless = runHeadless('help', ['x']);
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  await page.click('#help-button');
  const help = await page.evaluate(() => {
    const panel = document.getElementById('help').getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    return { shown: panel.width > 0, apart: panel.left >= screen.right, text: document.getElementById('help').textContent };
  });
  assert.equal(help.shown, true);
  assert.equal(help.apart, true);
  assert.match(help.text, /L=2\.8/);
  await assertCanvasIs(page, screenFile(headless.dir, 0));
  await page.click('#help-close');
  assert.equal(await page.evaluate(() => document.getElementById('help').hidden), true);
  await page.keyboard.press('x');
  await keyReadsReach(page, 2);
  await assertCanvasIs(page, screenFile(headless.dir, 1));
  assert.deepEqual(errors, []);
  await page.close();
});

test('full screen is the whole page area: the end notice shows in it', async () => {
  const { page, errors } = await openPage();
  await keyReadsReach(page, 1);
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'app', Wait);
  await page.keyboard.press('q');
  await page.waitForFunction(() => document.body.dataset.exitCode !== undefined, Wait);
  const notice = await page.evaluate(() => {
    const ended = document.getElementById('ended');
    const box = ended.getBoundingClientRect();
    return { inside: document.fullscreenElement.contains(ended), seen: !ended.hidden && box.height > 0 && box.top >= 0 };
  });
  assert.deepEqual(notice, { inside: true, seen: true });
  assert.deepEqual(errors, []);
  await page.close();
});

test('opened from a file, the page says it must be served', async () => {
  const page = await run.browser.newPage();
  await page.goto(`file://${path.resolve(siteDir, 'index.html')}`);
  const notice = await page.$eval('#served', (element) => ({ hidden: element.hidden, text: element.textContent }));
  assert.equal(notice.hidden, false);
  assert.match(notice.text, /scripts\/web/);
  await page.close();
});

async function cachesOf(page) {
  return page.evaluate(() => caches.keys());
}

test('the page installs as an app; after one visit it starts without its server; a new build replaces the old cache', async () => {
  const headless = runHeadless('offline', []);
  // A copy of the site whose worker is of an older build.
  const copy = path.join(run.scratch, 'site-copy');
  fs.cpSync(siteDir, copy, { recursive: true });
  const worker = fs.readFileSync(path.join(siteDir, 'zor-sw.js'), 'utf8');
  const cache = worker.match(/const Cache = '(zor-[0-9a-f]+)'/)[1];
  fs.writeFileSync(path.join(copy, 'zor-sw.js'), worker.replace(cache, 'zor-older'));
  const own = await serveFolder(copy);
  const context = await run.browser.createBrowserContext();
  try {
    const { page, errors } = await openPage({ where: context, url: own.url });
    await keyReadsReach(page, 1);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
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
    for (let tries = 0; JSON.stringify(await cachesOf(page)) !== JSON.stringify([cache]) && tries < 400; ++tries) await sleep(25);
    assert.deepEqual(await cachesOf(page), [cache]);
    await own.stop();
    await page.reload();
    await keyReadsReach(page, 1);
    await assertCanvasIs(page, screenFile(headless.dir, 0));
    assert.deepEqual(errors, []);
  } finally {
    await own.stop();
    await context.close();
  }
});
