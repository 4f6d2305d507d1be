// The program's module (zor.js, which emscripten makes): what the page calls in it.

// The threaded build's workers, one for every core (the program hands its sweeps to
// them and leaves the page's thread to the page), load once the title screen is on
// view, so that they do not hold back the first frame; its sweep runs on the page's
// thread alone until all have loaded. They join emscripten's own pool of workers.
function startWorkers() {
  requestAnimationFrame(() => setTimeout(() => {
    const pool = window.Module.PThread;
    for (let worker = 0; worker < navigator.hardwareConcurrency; ++worker) {
      pool.allocateUnusedWorker();
      pool.loadWasmModuleToWorker(pool.unusedWorkers[pool.unusedWorkers.length - 1]);
    }
  }));
}

// The build to load, its start prepared in window.Module: zor-threads.js sweeps on
// every core, but its workers share the program's memory, which only a
// cross-origin-isolated page may; elsewhere zor.js runs on the page's one thread.
export function programScript() {
  if (!window.crossOriginIsolated) {
    console.info('ZOR runs on one thread: this page is not cross-origin isolated, so it may not share memory with workers.');
    return 'zor.js';
  }
  window.Module.postRun = [startWorkers];
  return 'zor-threads.js';
}

// None until its runtime is up: emscripten names the exports before they can be called.
export function program() {
  const module = window.Module;
  return module && module.calledRun ? module : undefined;
}

// Called directly: ccall, while the program waits, would take the call for one that waits.
export function withText(text, call) {
  const size = Module.lengthBytesUTF8(text) + 1;
  const pointer = Module._malloc(size);
  Module.stringToUTF8(text, pointer, size);
  try {
    return call(pointer);
  } finally {
    Module._free(pointer);
  }
}

// A message task, unlike a timer, is not held back to a few milliseconds; the
// browser paints and dispatches input between tasks.
export function yieldToBrowser() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

// Key codes the program gives back as a string, none of them 0.
export function codesOfText(text) {
  return Array.from(text, (character) => character.charCodeAt(0));
}
