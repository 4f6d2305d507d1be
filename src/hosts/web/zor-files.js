// Files the page saves: their names, as the desktop gives them, and indexed PNG
// pictures, as the desktop writes them (palette, comment, size in dpi).

const lastStamps = {};

// What a save dialog offers to save a file as, by its name's ending.
const FileTypes = {
  png: { description: 'PNG picture', accept: { 'image/png': ['.png'] } },
  prn: { description: 'Printer file', accept: { 'application/octet-stream': ['.prn'] } },
};

function download(name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Where the browser offers a save dialog it asks, with the name proposed, rather than
// download: a download's indicator would lie over the page. `blob` may be a promise;
// the dialog opens at once, while the click or key that asked for it still counts.
export async function saveFile(name, blob) {
  if (window.showSaveFilePicker) {
    try {
      const handle = await window.showSaveFilePicker({ suggestedName: name, types: [FileTypes[name.split('.').pop()]] });
      const writable = await handle.createWritable();
      await writable.write(await blob);
      await writable.close();
      return;
    } catch (error) {
      // Declined by the user; otherwise refused or failed, so a download instead.
      if (error.name === 'AbortError') return;
    }
  }
  download(name, await blob);
}

function timeStamp(now) {
  const two = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
    `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
}

// As the desktop names them: a second file of a kind within the same second gets -1, -2, ...
export function stampedStem(kind) {
  const stamp = timeStamp(new Date());
  const last = lastStamps[kind];
  const count = last && last.stamp === stamp ? last.count + 1 : 0;
  lastStamps[kind] = { stamp, count };
  return `zor-${kind}-${stamp}${count > 0 ? `-${count}` : ''}`;
}

const crcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function pngChunk(type, body) {
  const chunk = new Uint8Array(12 + body.length);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, body.length);
  for (let i = 0; i < 4; ++i) chunk[4 + i] = type.charCodeAt(i);
  chunk.set(body, 8);
  let crc = 0xffffffff;
  for (let i = 4; i < 8 + body.length; ++i) crc = crcTable[(crc ^ chunk[i]) & 0xff] ^ (crc >>> 8);
  view.setUint32(8 + body.length, (crc ^ 0xffffffff) >>> 0);
  return chunk;
}

function latin1(text) {
  return Uint8Array.from(text, (character) => character.charCodeAt(0) & 0xff);
}

// picture: { width, height, pixels (a palette index each), palette (RGB), comment, dotsPerInch }.
export async function indexedPng(picture) {
  const { width, height, pixels, palette, comment, dotsPerInch } = picture;
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([8, 3, 0, 0, 0], 8);
  const rows = new Uint8Array((width + 1) * height);
  for (let y = 0; y < height; ++y) rows.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
  const stream = new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'));
  const compressed = new Uint8Array(await new Response(stream).arrayBuffer());
  const chunks = [pngChunk('IHDR', header), pngChunk('PLTE', palette)];
  if (comment) chunks.push(pngChunk('tEXt', latin1(`Comment\0${comment}`)));
  if (dotsPerInch > 0) {
    const physical = new Uint8Array(9);
    const perMetre = Math.round(dotsPerInch / 0.0254);
    new DataView(physical.buffer).setUint32(0, perMetre);
    new DataView(physical.buffer).setUint32(4, perMetre);
    physical[8] = 1;
    chunks.push(pngChunk('pHYs', physical));
  }
  chunks.push(pngChunk('IDAT', compressed), pngChunk('IEND', new Uint8Array(0)));
  return new Blob([new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), ...chunks], { type: 'image/png' });
}

// The program hands over the screen and its parameter summary.
export function saveScreenshot(picture) {
  saveFile(`${stampedStem('screen')}.png`, indexedPng(picture));
}
