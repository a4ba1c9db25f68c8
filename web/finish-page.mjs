// The last step of the page's build, once fairway.js, fairway.wasm and fairway.data are linked:
// the page with the code's size written in (its loading bar), the manifest, the icons, the
// service worker named after this build's files, and beside every file its gzip and brotli
// copies, which web/serve.py sends to a browser that takes them.
// Usage: node web/finish-page.mjs SOURCE_DIR BUILD_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';

const [src, out] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(out, name));
execFileSync(process.execPath, [path.join(src, 'draw-icons.mjs'), out]);

// The build's name: a hash of what the page is made of, the page's own source included.
const kBuiltFiles = ['fairway.js', 'fairway.wasm', 'fairway.data', 'favicon.png', 'favicon.ico', 'icon-192.png', 'icon-512.png',
                     'icon-maskable-512.png', 'LICENSE-DejaVu.txt'];
const kSources = ['index.html', 'manifest.webmanifest', 'sw.js'];
const hash = crypto.createHash('sha256');
for (const name of kBuiltFiles) hash.update(read(name));
for (const name of kSources) hash.update(fs.readFileSync(path.join(src, name)));
const build = hash.digest('hex').slice(0, 16);

const wasm = read('fairway.wasm');
fs.writeFileSync(path.join(out, 'index.html'),
                 fs.readFileSync(path.join(src, 'index.html'), 'utf8').replace('@FAIRWAY_WASM_BYTES@', String(wasm.length))
                   .replace('@FAIRWAY_BUILD@', build));
fs.copyFileSync(path.join(src, 'manifest.webmanifest'), path.join(out, 'manifest.webmanifest'));
fs.writeFileSync(path.join(out, 'sw.js'), fs.readFileSync(path.join(src, 'sw.js'), 'utf8').replaceAll('@FAIRWAY_BUILD@', build));

const kPageFiles = ['index.html', 'manifest.webmanifest', ...kBuiltFiles];
for (const name of [...kPageFiles, 'sw.js']) {
  if (name.endsWith('.png') || name.endsWith('.ico')) continue;  // already deflated
  const bytes = read(name);
  fs.writeFileSync(path.join(out, name + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(path.join(out, name + '.br'), zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
}
console.log(`web: page finished, build ${build}`);
