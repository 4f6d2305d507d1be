// Serves a static folder on 127.0.0.1, for the browser under test and for scripts/web.
//   node site-server.js DIR PORT        serves DIR, cross-origin isolated, until stopped
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Only a cross-origin-isolated page may share memory with its workers, which the
// program's threads need.
const Isolation = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// Only files inside the folder: a path's ".." parts are resolved away before it is joined.
function fileOf(root, url) {
  const name = path.posix.normalize(decodeURIComponent(url.pathname)).replace(/^(\/\.\.)+/, '');
  return path.join(root, name.endsWith('/') ? `${name}index.html` : name);
}

// At a free port unless told; `isolated: false` serves as a plain static host does.
function serveFolder(root, { isolated = true, port = 0 } = {}) {
  const server = http.createServer((request, response) => {
    const file = fileOf(root, new URL(request.url, 'http://127.0.0.1'));
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const type = Types[path.extname(file)] || 'application/octet-stream';
      response.writeHead(200, { 'Content-Type': type, ...(isolated ? Isolation : {}) });
      response.end(body);
    });
  });
  // Stops at once, also with connections the browser keeps open.
  const stop = () => new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, stop, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  serveFolder(root, { port: Number(port) }).catch((error) => {
    console.error(error.message);
    process.exit(1);
  });
}

module.exports = { serveFolder };
