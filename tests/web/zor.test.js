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
  Wait, Enter, Backspace, Escape, units, codesOf, start, stop, runHeadless, openPage, keyReadsReach, assertCanvasIs,
  press, screenFile, programEnded,
} = require('./harness');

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
    await page.waitForFunction(
      (n) => Number(document.body.dataset.keyReads) >= n || document.body.dataset.exitCode !== undefined, Wait, read + 1);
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
  // The browser's own uses of these keys (reload, find, focus) would break the session.
  ['keys the browser would take', ['x', { name: 'f', ctrl: true, code: 6 }, { name: 'Tab', code: 9 }, 'L=2', Backspace, '3',
    { name: 'F5', codes: [0, 63] }, { name: 'ArrowLeft', codes: [0, 75] }, Enter, 'I', Enter, Backspace]],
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
  await page.waitForFunction(() => document.body.dataset.exitCode !== undefined, Wait);
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
  assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), false);
  await assertCanvasIs(page, screenFile(headless.dir, 0));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.body.dataset.exitCode === undefined && document.body.dataset.keyReads === '1', Wait);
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
  await page.waitForFunction(() => document.body.dataset.exitCode !== undefined, Wait);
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
