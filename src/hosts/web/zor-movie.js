// The Movie panel: the way from where exploring began to the diagram on view, each
// frame computed afresh by the program, a frame at a time between the page's events,
// and saved through the page's save path as it is made.
import { openSaveTarget, stampedStem } from './zor-files.js';
import { program } from './zor-program.js';

const panel = document.getElementById('movie');
const status = document.getElementById('movie-status');
const secondsField = document.getElementById('movie-seconds');
const FramesPerSecond = 30;
export const movieAsked = 'From where exploring began to here, every frame computed, for';

// The bytes the program writes for the movie, until the file takes them.
let pending = [];
let making = false;

export function takeMovieBytes(bytes) {
  pending.push(bytes);
}

function yieldToBrowser() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

async function writePending(target) {
  const parts = pending;
  pending = [];
  for (const part of parts) await target.write(part);
}

// Makes and saves the movie; a second ask while one is made does nothing.
export async function makeMovie(scale) {
  const module = program();
  if (making || !module || !module._zor_movie_start) return;
  const seconds = Number(secondsField.value);
  if (!(seconds >= 0.1 && seconds <= 600)) {
    status.textContent = 'Seconds: from 0.1 to 600. ' + movieAsked;
    return;
  }
  pending = [];
  const frames = module._zor_movie_start(seconds, FramesPerSecond, scale);
  if (frames <= 0) {
    status.textContent = frames < 0 ? 'A movie goes from where exploring began to here: zoom or move first, then choose:'
      : 'A movie is made of a diagram on view: draw one (I), zoom or move, then choose:';
    return;
  }
  making = true;
  const stem = stampedStem('movie');
  const name = `${stem}.png`;
  try {
    const target = await openSaveTarget(name);
    if (!target) {
      module._zor_movie_stop();
      status.textContent = 'Not saved. ' + movieAsked;
      return;
    }
    let made = 0;
    for (let more = 1; more === 1; ++made) {
      more = module._zor_movie_frame();
      if (more < 0) throw new Error('the movie could not be made');
      await writePending(target);
      status.textContent = `${stem}: ${Math.floor((100 * (made + 1)) / frames)} %`;
      await yieldToBrowser();
    }
    await target.close();
    status.textContent = `Saved as ${name}. ` + movieAsked;
    document.body.dataset.movies = String(Number(document.body.dataset.movies || 0) + 1);
  } catch (error) {
    module._zor_movie_stop();
    status.textContent = `Not saved: ${error.message}. ` + movieAsked;
  } finally {
    pending = [];
    making = false;
  }
}

export { panel as moviePanel };
