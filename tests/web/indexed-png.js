// Reads 8-bit PNGs: the palette PNGs that zor-headless and the page write (pixel
// indices, palette, text chunks, pixels per metre) and the browser's RGB(A) captures.
'use strict';

const fs = require('node:fs');
const zlib = require('node:zlib');

function paeth(left, up, upLeft) {
  const p = left + up - upLeft;
  const pa = Math.abs(p - left);
  const pb = Math.abs(p - up);
  const pc = Math.abs(p - upLeft);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

const Channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function decodePng(data, name) {
  let width = 0;
  let height = 0;
  let colourType = 0;
  let palette = [];
  let pixelsPerMetre = 0;
  const texts = {};
  const compressed = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error(`${name}: not an 8-bit, non-interlaced PNG`);
    } else if (type === 'PLTE') {
      palette = Array.from({ length: length / 3 }, (_, i) => [body[3 * i], body[3 * i + 1], body[3 * i + 2]]);
    } else if (type === 'tEXt') {
      const zero = body.indexOf(0);
      texts[body.toString('latin1', 0, zero)] = body.toString('latin1', zero + 1);
    } else if (type === 'pHYs') {
      pixelsPerMetre = body[8] === 1 ? body.readUInt32BE(0) : 0;
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const channels = Channels[colourType];
  const stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const pixels = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, colourType, channels, pixels, palette, texts, pixelsPerMetre };
}

// A palette PNG, from a file or its bytes.
function readIndexedPng(file) {
  const data = Buffer.isBuffer(file) ? file : fs.readFileSync(file);
  const png = decodePng(data, Buffer.isBuffer(file) ? 'picture' : file);
  if (png.colourType !== 3) throw new Error('not a palette PNG');
  return png;
}

module.exports = { decodePng, readIndexedPng };
