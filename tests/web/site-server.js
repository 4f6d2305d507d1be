// Serves a static folder on 127.0.0.1 at a free port, for the browser under test.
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

// Only files inside the folder: a path's ".." parts are resolved away before it is joined.
function fileOf(root, url) {
  const name = path.posix.normalize(decodeURIComponent(url.pathname)).replace(/^(\/\.\.)+/, '');
  return path.join(root, name.endsWith('/') ? `${name}index.html` : name);
}

function serveFolder(root) {
  const server = http.createServer((request, response) => {
    const file = fileOf(root, new URL(request.url, 'http://127.0.0.1'));
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  // Stops at once, also with connections the browser keeps open.
  const stop = () => new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, stop, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serveFolder };
