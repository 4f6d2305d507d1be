// The tool buttons beside the screen and the panels they open: help, the link, the
// printout (printed or saved on request), a screenshot, a picture at a larger size
// and full screen.
import { currentAddress } from './zor-address.js';
import { pngBlob, saveFile, stampedStem } from './zor-files.js';
import { afterButton, giveKeysBack } from './zor-keys.js';
import { program } from './zor-program.js';
import { fitCanvas } from './zor-screen.js';
import { makeMovie, movieAsked, moviePanel } from './zor-movie.js';

const app = document.getElementById('app');
const printoutPanel = document.getElementById('printout');
const printoutPage = document.getElementById('printout-page');
const printSheet = document.getElementById('print-sheet');
const helpPanel = document.getElementById('help');
const helpButton = document.getElementById('help-button');
const linkPanel = document.getElementById('link');
const linkButton = document.getElementById('link-button');
const linkAddress = document.getElementById('link-address');
const linkStatus = document.getElementById('link-status');
const picturePanel = document.getElementById('picture');
const pictureButton = document.getElementById('picture-button');
const pictureStatus = document.getElementById('picture-status');
const movieButton = document.getElementById('movie-button');
const pageTitle = document.title;

// The printout the panel shows: its name stem and its two files.
let printout = null;

// Full screen: the whole page area, with its notices and panels.
export function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else app.requestFullscreen().catch(() => {});
}

// The program hands the screen and its parameter summary to saveScreenshot.
export function takeScreenshot() {
  if (program() && Module._zor_take_screenshot) Module._zor_take_screenshot();
}

// The click that asked for the picture being made, until it is saved.
let pictureAsked = null;

// The picture's panel asks for its size; the program then computes the diagram on
// view at that size, telling the panel how far it has come, and hands it to savePicture.
export function askForPicture() {
  if (!pictureAsked) pictureStatus.textContent = 'The diagram on view, every pixel computed at';
  showPanel(picturePanel, true);
}

export function pictureMade(percent) {
  pictureStatus.textContent = percent < 100 ? `Computing the picture: ${percent} %` : 'Computed; writing its file.';
}

export function pictureSaved() {
  if (pictureAsked && !picturePanel.hidden) closePanel(picturePanel, pictureAsked);
  pictureAsked = null;
}

function takePicture(scale, event) {
  if (pictureAsked) return;
  if (program() && Module._zor_take_picture && Module._zor_take_picture(scale)) {
    pictureAsked = event;
    pictureMade(0);
  } else {
    pictureStatus.textContent = 'A picture is made of a diagram on view: draw one (I), then choose its size:';
    afterButton(event);
  }
}

// raw: the printer's bytes; page: the printed page's PNG file.
export function showPrintout(raw, page) {
  const stem = stampedStem('print');
  const png = pngBlob(page);
  if (printout) URL.revokeObjectURL(printout.url);
  printout = { stem, png, prn: new Blob([raw], { type: 'application/octet-stream' }), url: URL.createObjectURL(png) };
  printoutPage.src = printout.url;
  printSheet.src = printout.url;
  printoutPanel.hidden = false;
  document.body.dataset.printouts = String(Number(document.body.dataset.printouts || 0) + 1);
  fitCanvas();
}

// While the print dialog is open the page's title is the printout's name, which the
// browser proposes for a PDF.
function titlePrint() {
  if (printout && !printoutPanel.hidden) document.title = printout.stem;
}

// Where the focus goes when a panel closes from the keyboard: the button that opened it.
const openers = new Map([
  [helpPanel, helpButton], [linkPanel, linkButton], [picturePanel, pictureButton], [moviePanel, movieButton],
]);

function showPanel(panel, shown) {
  panel.hidden = !shown;
  if (panel === helpPanel || panel === picturePanel || panel === moviePanel) openers.get(panel).setAttribute('aria-expanded', String(shown));
  fitCanvas();
}

function closePanel(panel, event) {
  const focusInside = panel.contains(document.activeElement);
  showPanel(panel, false);
  const opener = openers.get(panel);
  if (event.detail > 0 || !focusInside || !opener) giveKeysBack();
  else opener.focus();
}

function copyLink(event) {
  const address = currentAddress();
  if (address === null) return;
  linkAddress.value = address;
  linkStatus.textContent = 'This address opens ZOR with the current values:';
  showPanel(linkPanel, true);
  if (navigator.clipboard) {
    navigator.clipboard.writeText(address).then(() => {
      linkStatus.textContent = 'Copied. This address opens ZOR with the current values:';
    }, () => {});
  }
  afterButton(event);
}

// A button's click, then the focus as a click or the keyboard leaves it.
function onClick(id, action) {
  document.getElementById(id).addEventListener('click', (event) => {
    action(event);
    afterButton(event);
  });
}

export function connectPanels() {
  onClick('full-screen', toggleFullScreen);
  onClick('screenshot-button', takeScreenshot);
  onClick('help-button', () => showPanel(helpPanel, helpPanel.hidden));
  onClick('picture-button', () => (picturePanel.hidden ? askForPicture() : showPanel(picturePanel, false)));
  for (const button of picturePanel.querySelectorAll('[data-scale]'))
    button.addEventListener('click', (event) => takePicture(Number(button.dataset.scale), event));
  onClick('movie-button', () => {
    if (moviePanel.hidden) document.getElementById('movie-status').textContent = movieAsked;
    showPanel(moviePanel, moviePanel.hidden);
  });
  for (const button of moviePanel.querySelectorAll('[data-movie-scale]'))
    button.addEventListener('click', () => makeMovie(Number(button.dataset.movieScale)));
  linkButton.addEventListener('click', copyLink);
  onClick('print-button', () => {
    titlePrint();
    window.print();
  });
  onClick('save-picture', () => printout && saveFile(`${printout.stem}.png`, printout.png));
  onClick('save-printer-file', () => printout && saveFile(`${printout.stem}.prn`, printout.prn));
  for (const [id, panel] of [
    ['help-close', helpPanel], ['link-close', linkPanel], ['picture-close', picturePanel], ['movie-close', moviePanel],
    ['printout-close', printoutPanel],
  ])
    document.getElementById(id).addEventListener('click', (event) => closePanel(panel, event));
  // Escape in an open panel closes it.
  document.getElementById('panels').addEventListener('keydown', (event) => {
    const panel = event.target.closest('.panel');
    if (event.key !== 'Escape' || !panel) return;
    event.preventDefault();
    closePanel(panel, event);
  });
  window.addEventListener('beforeprint', titlePrint);
  window.addEventListener('afterprint', () => {
    document.title = pageTitle;
  });
  // The page's buttons give the keys back to the program rather than keep the focus.
  for (const button of document.querySelectorAll('button')) button.addEventListener('mousedown', (event) => event.preventDefault());
}
