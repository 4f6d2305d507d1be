// The windows the gestures mean, worked out from the sweep's rules, and the k and y that
// the values line gives for a pixel.
'use strict';

const k = (w, col) => col * ((w.right - w.left) / 639) + w.left;
const y = (w, row) => w.bottom + (479 - row) * (w.top - w.bottom) / 479;

function zoomedBy(w, col, row, f) {
  const k0 = k(w, col);
  const y0 = y(w, row);
  return { left: k0 - (k0 - w.left) / f, right: k0 + (w.right - k0) / f, top: y0 + (w.top - y0) / f,
    bottom: y0 - (y0 - w.bottom) / f };
}

function draggedBy(w, dx, dy) {
  const dk = dx * (w.right - w.left) / 639;
  const dyv = dy * (w.top - w.bottom) / 479;
  return { left: w.left - dk, right: w.right - dk, top: w.top + dyv, bottom: w.bottom + dyv };
}

// The fewest decimals that tell neighbouring columns (rows) apart.
function valuesAt(w, col, row) {
  const decimals = (step) => {
    let d = 0;
    for (let unit = 1; unit > step && d < 17; unit /= 10) ++d;
    return d;
  };
  return `k=${k(w, col).toFixed(decimals((w.right - w.left) / 639))} ` +
    `y=${y(w, row).toFixed(decimals((w.top - w.bottom) / 479))}`;
}

module.exports = { k, y, zoomedBy, draggedBy, valuesAt };
