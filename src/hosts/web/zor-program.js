// The program's module (zor.js, which emscripten makes): what the page calls in it.

// The build to load: zor-threads.js sweeps on every core, but its workers share the
// program's memory, which only a cross-origin-isolated page may; elsewhere zor.js
// runs on the page's one thread.
export function programScript() {
  if (window.crossOriginIsolated) return 'zor-threads.js';
  console.info('ZOR runs on one thread: this page is not cross-origin isolated, so it may not share memory with workers.');
  return 'zor.js';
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

// Key codes the program gives back as a string, none of them 0.
export function codesOfText(text) {
  return Array.from(text, (character) => character.charCodeAt(0));
}
