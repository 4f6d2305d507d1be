// Starts Debian's chromium headless for the tests. It must run inside a network
// namespace with only loopback (scripts/test starts it so); these flags also keep
// the browser from making traffic of its own.
'use strict';

const puppeteer = require('puppeteer-core');

const BrowserPath = process.env.ZOR_CHROMIUM || '/usr/bin/chromium';

// No one call to the browser (its start, a key press, a canvas read) may take longer:
// a page stuck in a loop fails its test in seconds.
const CallBound = 10000;

// `extra` adds flags, such as a display's pixel ratio; with an X `display` the browser
// opens a window there, which takes real keys.
function launchBrowser(extra = [], display = null) {
  const args = [
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost',
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    '--disable-sync',
    '--disable-default-apps',
    '--disable-quic',
    ...extra,
  ];
  // Chromium's own sandbox refuses to start as root.
  if (process.getuid() === 0) args.push('--no-sandbox');
  const options = { executablePath: BrowserPath, args, timeout: CallBound, protocolTimeout: CallBound };
  if (display === null) return puppeteer.launch({ ...options, headless: true });
  return puppeteer.launch({ ...options, headless: false, env: { ...process.env, DISPLAY: display } });
}

module.exports = { launchBrowser };
