// Files the page saves, with their names as the desktop gives them; the program writes
// the pictures' PNG files (palette, comment, size in dpi).

const lastStamps = {};

// What a save dialog offers to save a file as, by its name's ending.
const FileTypes = {
  png: { description: 'PNG picture', accept: { 'image/png': ['.png'] } },
  prn: { description: 'Printer file', accept: { 'application/octet-stream': ['.prn'] } },
  webm: { description: 'WebM video', accept: { 'video/webm': ['.webm'] } },
};

function download(name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// While a save dialog is open, a further save is not asked for: the browser would refuse
// a second dialog, and a download in its place is not what the user chose.
let dialogOpen = false;

// Where a file is written as its parts come, with the name proposed: where the browser
// offers a save dialog it asks rather than download (a download's indicator would lie
// over the page), opening in the pictures folder, then where the last file was saved
// (the id keeps it); otherwise the parts are gathered and downloaded at the end. A part
// is bytes for the end, or {type: 'write', position, data} for a place. null when the
// user declined or a dialog is open. Ask before anything else awaits: the dialog needs
// the click.
export async function openSaveTarget(name) {
  if (dialogOpen) return null;
  const fileType = FileTypes[name.split('.').pop()];
  if (window.showSaveFilePicker) {
    try {
      dialogOpen = true;
      let handle;
      try {
        handle = await window.showSaveFilePicker({ suggestedName: name, startIn: 'pictures', id: 'zor', types: [fileType] });
      } finally {
        dialogOpen = false;
      }
      const writable = await handle.createWritable();
      return { write: (part) => writable.write(part), close: () => writable.close(), abort: () => writable.abort() };
    } catch (error) {
      // Declined by the user; otherwise refused or failed, so a download instead.
      if (error.name === 'AbortError') return null;
    }
  }
  let parts = [];
  let end = 0;
  return {
    write: async (part) => {
      const placed = part.type === 'write' ? part
        : { position: end, data: new Uint8Array(part instanceof Blob ? await part.arrayBuffer() : part) };
      parts.push(placed);
      end = Math.max(end, placed.position + placed.data.length);
    },
    close: async () => {
      const bytes = new Uint8Array(end);
      for (const { position, data } of parts) bytes.set(data, position);
      download(name, new Blob([bytes], { type: Object.keys(fileType.accept)[0] }));
    },
    abort: async () => { parts = []; },
  };
}

// A file whose bytes are all there: where the file chosen cannot be written, a download instead.
export async function saveFile(name, blob) {
  const target = await openSaveTarget(name);
  if (!target) return;
  try {
    await target.write(blob);
    await target.close();
  } catch {
    download(name, blob);
  }
}

function timeStamp(now) {
  const two = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
    `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
}

// As the desktop names them: a second file of a kind within the same second gets -1, -2, ...
// after the stamp and what follows it (a picture's size).
export function stampedStem(kind, after = '') {
  const stamp = timeStamp(new Date()) + after;
  const last = lastStamps[kind];
  const count = last && last.stamp === stamp ? last.count + 1 : 0;
  lastStamps[kind] = { stamp, count };
  return `zor-${kind}-${stamp}${count > 0 ? `-${count}` : ''}`;
}

// A PNG file's bytes, as the program wrote them.
export function pngBlob(png) {
  return new Blob([png], { type: 'image/png' });
}

// The program hands over the screen with its parameter summary.
export function saveScreenshot(png) {
  saveFile(`${stampedStem('screen')}.png`, pngBlob(png));
}

// And the diagram computed at a larger size, named with its size as on the desktop.
export function savePicture(png, width, height) {
  const stem = stampedStem('picture', `-${width}x${height}`);
  saveFile(`${stem}.png`, pngBlob(png));
}
