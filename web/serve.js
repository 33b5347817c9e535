#!/usr/bin/env node
// Serves the web build on this machine only, compressed as a web server would serve it:
//   node web/serve.js [FOLDER] [PORT]   (default build-web and 8000; port 0 picks a free one)
// Prints "serving http://127.0.0.1:PORT/" once it listens. Only files inside FOLDER are
// served; every other path is a 404.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Compressed once per file and kept: the same bytes every time, and the sizes to report.
const compressed = new Map();

function gzipOf(file) {
  const stat = fs.statSync(file);
  const known = compressed.get(file);
  if (known && known.mtime === stat.mtimeMs) return known.bytes;
  const bytes = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  compressed.set(file, { mtime: stat.mtimeMs, bytes });
  return bytes;
}

function serve(folder, port, onListening) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    let file;
    try {
      // A malformed escape (%E0%A4%A) throws here too: not found, and the server goes on.
      const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      file = fs.realpathSync(path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name)));
    } catch (e) {
      file = null;
    }
    if (!file || !file.startsWith(root + path.sep) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const body = gzip ? gzipOf(file) : fs.readFileSync(file);
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  server.listen(port, '127.0.0.1', () => onListening(server, server.address().port));
  return server;
}

// The bytes a browser downloads for the page: each file gzipped, as served.
function servedSizes(folder) {
  const sizes = {};
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const file = path.join(folder, name);
    sizes[name] = { raw: fs.statSync(file).size, served: gzipOf(file).length };
  }
  return sizes;
}

module.exports = { serve, servedSizes };

if (require.main === module) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8000);
  serve(folder, port, (server, actual) => console.log(`serving http://127.0.0.1:${actual}/`));
}
