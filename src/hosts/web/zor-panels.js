// The tool buttons beside the screen and the panels they open: help, the link, the
// printout (printed or saved on request), a screenshot and full screen.
import { currentAddress } from './zor-address.js';
import { indexedPng, saveFile, stampedStem } from './zor-files.js';
import { giveKeysBack } from './zor-keys.js';
import { program } from './zor-program.js';
import { fitCanvas } from './zor-screen.js';

const app = document.getElementById('app');
const printoutPanel = document.getElementById('printout');
const printoutPage = document.getElementById('printout-page');
const printSheet = document.getElementById('print-sheet');
const helpPanel = document.getElementById('help');
const helpButton = document.getElementById('help-button');
const linkPanel = document.getElementById('link');
const linkAddress = document.getElementById('link-address');
const linkStatus = document.getElementById('link-status');

// The printout the panel shows: its name stem and its two files.
let printout = null;

// Full screen: the whole page area, with its notices and panels.
export function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else app.requestFullscreen().catch(() => {});
  giveKeysBack();
}

// The program hands the screen and its parameter summary to saveScreenshot.
export function takeScreenshot() {
  if (program() && Module._zor_take_screenshot) Module._zor_take_screenshot();
  giveKeysBack();
}

// raw: the printer's bytes; picture: the printed page.
export async function showPrintout(raw, picture) {
  const stem = stampedStem('print');
  const png = await indexedPng(picture);
  if (printout) URL.revokeObjectURL(printout.url);
  printout = { stem, png, prn: new Blob([raw], { type: 'application/octet-stream' }), url: URL.createObjectURL(png) };
  printoutPage.src = printout.url;
  printSheet.src = printout.url;
  printoutPanel.hidden = false;
  document.body.dataset.printouts = String(Number(document.body.dataset.printouts || 0) + 1);
  fitCanvas();
}

function closePrintout() {
  printoutPanel.hidden = true;
  fitCanvas();
  giveKeysBack();
}

function onPrintoutButton(action) {
  if (printout) action(printout);
  giveKeysBack();
}

function showPanel(panel, shown) {
  panel.hidden = !shown;
  fitCanvas();
  giveKeysBack();
}

function copyLink() {
  const address = currentAddress();
  if (address === null) return;
  linkAddress.value = address;
  linkStatus.textContent = 'This address opens ZOR with the current values:';
  linkPanel.hidden = false;
  fitCanvas();
  if (navigator.clipboard) {
    navigator.clipboard.writeText(address).then(() => {
      linkStatus.textContent = 'Copied. This address opens ZOR with the current values:';
    }, () => {});
  }
  giveKeysBack();
}

export function connectPanels() {
  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  helpButton.addEventListener('click', () => {
    showPanel(helpPanel, helpPanel.hidden);
    helpButton.setAttribute('aria-expanded', String(!helpPanel.hidden));
  });
  document.getElementById('help-close').addEventListener('click', () => {
    showPanel(helpPanel, false);
    helpButton.setAttribute('aria-expanded', 'false');
  });
  document.getElementById('link-button').addEventListener('click', copyLink);
  document.getElementById('link-close').addEventListener('click', () => showPanel(linkPanel, false));
  document.getElementById('screenshot-button').addEventListener('click', takeScreenshot);
  document.getElementById('print-button').addEventListener('click', () => onPrintoutButton(() => window.print()));
  document.getElementById('save-picture').addEventListener('click',
    () => onPrintoutButton((shown) => saveFile(`${shown.stem}.png`, shown.png)));
  document.getElementById('save-printer-file').addEventListener('click',
    () => onPrintoutButton((shown) => saveFile(`${shown.stem}.prn`, shown.prn)));
  document.getElementById('printout-close').addEventListener('click', closePrintout);
  // The page's buttons give the keys back to the program rather than keep the focus.
  for (const button of document.querySelectorAll('button')) button.addEventListener('mousedown', (event) => event.preventDefault());
}
