// The Movie panel: the way from where exploring began to the diagram on view, each
// frame computed afresh by the program, a frame at a time between the page's events,
// and saved through the page's save path as it is made: an animated PNG that the
// program writes, or VP9 WebM through the browser's video encoder (WebCodecs) and the
// mediabunny muxer.
import { openSaveTarget, stampedStem } from './zor-files.js';
import { program } from './zor-program.js';

const panel = document.getElementById('movie');
const status = document.getElementById('movie-status');
const secondsField = document.getElementById('movie-seconds');
const FramesPerSecond = 30;
export const movieAsked = 'From where exploring began to here, every frame computed, for';

// What the program hands over for the movie being made: bytes of its file, or frames.
let pending = [];
let frameTaken = null;
let making = false;

export function takeMovieBytes(bytes) {
  pending.push(bytes);
}

export function takeMovieFrame(rgba, width, height) {
  if (frameTaken) frameTaken(rgba, width, height);
}

function yieldToBrowser() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

function format() {
  return panel.querySelector('input[name="movie-format"]:checked').value;
}

// The animated PNG: the program's bytes, written as they come.
function pngWriter(target) {
  return {
    frame: async () => {
      const parts = pending;
      pending = [];
      for (const part of parts) await target.write(part);
    },
    finish: () => target.close(),
  };
}

// VP9 at a quality that keeps single dots readable, muxed as the frames come; the
// file takes the muxer's writes at their places.
async function webmWriter(target, frames) {
  const { Output, WebMOutputFormat, StreamTarget, VideoSampleSource, VideoSample, QUALITY_VERY_HIGH } =
    await import('./mediabunny.min.js');
  const stream = new WritableStream({ write: (chunk) => target.write(chunk), close: () => target.close() });
  const output = new Output({ format: new WebMOutputFormat(), target: new StreamTarget(stream) });
  const source = new VideoSampleSource({ codec: 'vp9', bitrate: QUALITY_VERY_HIGH, keyFrameInterval: 2 });
  output.addVideoTrack(source, { frameRate: FramesPerSecond });
  await output.start();
  let number = 0;
  let added = Promise.resolve();
  frameTaken = (rgba, codedWidth, codedHeight) => {
    const sample = new VideoSample(rgba, {
      format: 'RGBA', codedWidth, codedHeight, timestamp: number / FramesPerSecond, duration: 1 / FramesPerSecond,
    });
    ++number;
    added = added.then(() => source.add(sample)).finally(() => sample.close());
  };
  return {
    frame: () => added,
    finish: async () => {
      frameTaken = null;
      await added;
      if (number !== frames) throw new Error('frames went missing');
      // The muxer closes the file.
      await output.finalize();
    },
  };
}

// Makes and saves the movie; a second ask while one is made does nothing.
export async function makeMovie(scale) {
  const module = program();
  if (making || !module || !module._zor_movie_start) return;
  const seconds = Number(secondsField.value);
  if (!(seconds >= Number(secondsField.min) && seconds <= Number(secondsField.max))) {
    status.textContent = `Seconds: from ${secondsField.min} to ${secondsField.max}. ${movieAsked}`;
    return;
  }
  const webm = format() === 'webm';
  if (webm && !('VideoEncoder' in window)) {
    status.textContent = `This browser has no video encoder: choose the animated PNG. ${movieAsked}`;
    return;
  }
  pending = [];
  const frames = module._zor_movie_start(seconds, FramesPerSecond, scale, webm ? 0 : 1);
  if (frames <= 0) {
    status.textContent = frames < 0 ? 'A movie goes from where exploring began to here: zoom or move first, then choose:'
      : 'A movie is made of a diagram on view: draw one (I), zoom or move, then choose:';
    return;
  }
  making = true;
  const stem = stampedStem('movie');
  const name = `${stem}.${webm ? 'webm' : 'png'}`;
  let target = null;
  try {
    target = await openSaveTarget(name);
    if (!target) {
      module._zor_movie_stop();
      status.textContent = `Not saved. ${movieAsked}`;
      return;
    }
    const writer = webm ? await webmWriter(target, frames) : pngWriter(target);
    for (let made = 0, more = 1; more === 1; ++made) {
      more = module._zor_movie_frame();
      if (more < 0) throw new Error('the movie could not be made');
      await writer.frame();
      status.textContent = `${stem}: ${Math.floor((100 * (made + 1)) / frames)} %`;
      await yieldToBrowser();
    }
    await writer.finish();
    status.textContent = `Saved as ${name}. ${movieAsked}`;
    document.body.dataset.movies = String(Number(document.body.dataset.movies || 0) + 1);
  } catch (error) {
    module._zor_movie_stop();
    if (target) await target.abort().catch(() => {});
    status.textContent = `Not saved: ${error.message}. ${movieAsked}`;
  } finally {
    pending = [];
    frameTaken = null;
    making = false;
  }
}

export { panel as moviePanel };
