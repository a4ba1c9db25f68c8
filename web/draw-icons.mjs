// The page's icons, drawn here rather than taken from anywhere: a ball on a green hill before a
// flag, under the sky. Written as PNG files into a folder: icon-192.png, icon-512.png (rounded
// corners), icon-maskable-512.png (the picture filling the square, its subject inside the middle
// 80% that a phone's mask keeps), favicon.png (32x32) and favicon.ico (the same picture, for the
// browsers that ask for that name whatever the page says).
// Usage: node web/draw-icons.mjs OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
// RGBA pixels, top row first, as an 8-bit RGBA PNG.
function encodePng(size, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8;  // bits per channel
  ihdr[9] = 6;  // RGBA
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) rgba.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
                        chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const kSkyTop = [78, 160, 214], kSkyLow = [186, 226, 240];
const kHill = [88, 170, 72], kHillDark = [62, 138, 56];
const kBall = [250, 250, 246], kBallShade = [200, 206, 210];
const kPole = [70, 60, 52], kFlag = [226, 64, 52];

// The colour at (x, y) of the picture, both from 0 to 1 over its square, y down; null outside
// the rounded corners when `rounded`. `scale` shrinks the subject towards the middle.
function colourAt(x, y, { rounded, scale }) {
  if (rounded) {
    const r = 0.2, cx = Math.min(Math.max(x, r), 1 - r), cy = Math.min(Math.max(y, r), 1 - r);
    if ((x - cx) ** 2 + (y - cy) ** 2 > r * r) return null;
  }
  // The subject's own coordinates: the middle of the square stays put.
  const u = 0.5 + (x - 0.5) / scale, v = 0.5 + (y - 0.5) / scale;
  let c = mix(kSkyTop, kSkyLow, Math.min(1, Math.max(0, y)));
  // The hill: a wide circle whose top rises to the right of the middle.
  const hill = (u - 0.62) ** 2 + (v - 1.55) ** 2 < 0.95 ** 2;
  const hillEdge = (u - 0.62) ** 2 + (v - 1.55) ** 2 < 0.9 ** 2;
  if (hill || y > 0.5 + (1.02 - 0.5) * scale) c = hillEdge || !hill ? kHill : kHillDark;
  // The flag on its pole, stuck in the hill's top.
  if (u > 0.655 && u < 0.685 && v > 0.2 && v < 0.62) c = kPole;
  if (u >= 0.685 && v > 0.2 && v < 0.2 + 0.18 * (1 - (u - 0.685) / 0.2) && u < 0.885) c = kFlag;
  // The ball, resting on the slope, lit from the top left.
  const bx = 0.36, by = 0.63, br = 0.13, d = Math.hypot(u - bx, v - by);
  if (d < br) {
    const light = Math.hypot(u - (bx - 0.05), v - (by - 0.05)) / (br * 1.6);
    c = mix(kBall, kBallShade, Math.min(1, light));
    // Dimples: a few darker dots.
    for (const [dx, dy] of [[-0.04, -0.03], [0.02, -0.05], [0.05, 0.01], [-0.01, 0.03], [0.035, 0.06], [-0.06, 0.03]]) {
      if (Math.hypot(u - bx - dx, v - by - dy) < 0.012) c = mix(c, kBallShade, 0.7);
    }
  }
  return c;
}

function draw(size, options) {
  const rgba = Buffer.alloc(size * size * 4);
  const n = 4;  // samples a side, for smooth edges
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < n; ++sy) {
        for (let sx = 0; sx < n; ++sx) {
          const c = colourAt((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, options);
          if (!c) continue;
          r += c[0]; g += c[1]; b += c[2]; ++a;
        }
      }
      const i = (py * size + px) * 4;
      rgba[i] = a ? Math.round(r / a) : 0;
      rgba[i + 1] = a ? Math.round(g / a) : 0;
      rgba[i + 2] = a ? Math.round(b / a) : 0;
      rgba[i + 3] = Math.round(255 * a / (n * n));
    }
  }
  return encodePng(size, rgba);
}

const out = process.argv[2] || '.';
fs.mkdirSync(out, { recursive: true });
const plain = { rounded: true, scale: 1 }, maskable = { rounded: false, scale: 0.78 };
fs.writeFileSync(path.join(out, 'icon-192.png'), draw(192, plain));
fs.writeFileSync(path.join(out, 'icon-512.png'), draw(512, plain));
fs.writeFileSync(path.join(out, 'icon-maskable-512.png'), draw(512, maskable));
const favicon = draw(32, plain);
fs.writeFileSync(path.join(out, 'favicon.png'), favicon);
// An icon file holding the PNG as its one picture: a header, one directory entry, the PNG.
const ico = Buffer.alloc(22);
ico.writeUInt16LE(1, 2);   // an icon
ico.writeUInt16LE(1, 4);   // one picture
ico[6] = 32;               // width
ico[7] = 32;               // height
ico.writeUInt16LE(1, 10);  // colour planes
ico.writeUInt16LE(32, 12); // bits per pixel
ico.writeUInt32LE(favicon.length, 14);
ico.writeUInt32LE(22, 18); // where the picture starts
fs.writeFileSync(path.join(out, 'favicon.ico'), Buffer.concat([ico, favicon]));
