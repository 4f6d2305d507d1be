// The page around the program: it starts the program and answers what the program
// asks of it (window.zorPage, called from zor.js); each concern is a module of its own.
import { TypedOn, followNewFragments, fragmentKeys, keepValuesInAddress } from './zor-address.js';
import { savePicture, saveScreenshot } from './zor-files.js';
import {
  askProgram, atTitleScreen, awaitsKey, connectKeys, endKeys, hostTyping, keepTitleScreen, keysWaiting, nextKey, resetField,
  showTouchKeys, takeKey, typeForUser,
} from './zor-keys.js';
import {
  askForPicture, connectPanels, pictureMade, pictureSaved, showPrintout, takeScreenshot, toggleFullScreen,
} from './zor-panels.js';
import { mirrorScreen, speakValues } from './zor-mirror.js';
import * as orbit from './zor-orbit.js';
import { takeMovieBytes, takeMovieFrame } from './zor-movie.js';
import { attach } from './zor-pointing.js';
import { codesOfText, programScript, yieldToBrowser } from './zor-program.js';
import { canvas, followSize, paint, refitOnNewRatio, ringOnlyAfterTab, setDrawOver, showScreen } from './zor-screen.js';
import { toneOff, toneOn } from './zor-sound.js';

const endNotice = document.getElementById('ended');
const restartButton = document.getElementById('restart');
const values = document.getElementById('values');
const pointing = attach(canvas, paint, values, orbit);
speakValues(values);
setDrawOver(pointing.drawOver);

function restart() {
  window.location.reload();
}

window.zorPage = {
  showScreen,

  keyReadStarted(reads) {
    if (reads === 1) keepTitleScreen();
    refitOnNewRatio();
    // Keys typed ahead (a link, a paste) pass screens that nobody sees.
    if (keysWaiting() === 0) {
      keepValuesInAddress();
      mirrorScreen();
    }
    document.body.dataset.keyReads = String(reads);
    pointing.keyReadStarted();
  },

  startPointing(handle) {
    pointing.start(handle);
  },

  startOrbit: orbit.startOrbit,
  showOrbit: orbit.showOrbit,

  awaitsKey,

  keysQueued: keysWaiting,

  // Keys the host types for the user, after those already typed.
  typeKeys(codes) {
    typeForUser(codes);
  },

  hostTyping,

  nextKey,
  takeKey,

  yieldToBrowser,

  toneOn,
  toneOff,

  offerPrintout(raw, page) {
    showPrintout(raw, page);
  },

  saveScreenshot,

  askProgram,
  pictureMade,

  savePicture(png, width, height) {
    pictureSaved();
    savePicture(png, width, height);
  },

  takeMovieBytes,
  takeMovieFrame,

  programEnded(exitCode) {
    endKeys();
    toneOff();
    document.body.dataset.exitCode = String(exitCode);
    endNotice.hidden = false;
    restartButton.focus();
  },
};

function startProgram() {
  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // Before main: the address's lines are typed after the title screen's key.
    onRuntimeInitialized() {
      typeForUser(codesOfText(fragmentKeys()));
    },
  };
  const script = document.createElement('script');
  script.src = programScript();
  document.body.appendChild(script);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('zor-sw.js').catch(() => {});
}

followSize();
ringOnlyAfterTab();
followNewFragments(
  () => (atTitleScreen() ? TypedOn.TitleScreen : pointing.diagramComing() ? TypedOn.DiagramView : TypedOn.CommandScreen),
  (fragment) => pointing.glideToFragment(fragment), (keys) => typeForUser(codesOfText(keys)));
connectKeys({ toggleFullScreen, takeScreenshot, askForPicture, toggleOrbit: orbit.toggleOrbit, restart });
connectPanels();
restartButton.addEventListener('click', restart);
showTouchKeys();
resetField();
// A page opened from a file may not load the program's module (the page says so).
if (location.protocol !== 'file:') startProgram();
canvas.focus();
