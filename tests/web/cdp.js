// A small client of Chromium's DevTools protocol over --remote-debugging-pipe (no
// WebSocket needed): messages are JSON, each ended by a NUL byte, on file descriptors 3
// (to the browser) and 4 (from it).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Browser {
  // Starts headless Chromium with a fresh profile in `profile` (made when missing).
  constructor(executable, profile) {
    fs.mkdirSync(profile, { recursive: true });
    this.process = spawn(executable, [
      '--headless=new', '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
      `--user-data-dir=${profile}`, '--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
      '--no-sandbox', '--disable-background-networking', '--disable-component-update', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.log = '';
    this.process.stderr.on('data', (d) => (this.log += d));
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => this.process.on('exit', resolve));
  }

  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
    } else if (message.method) {
      for (const listener of this.listeners) listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  on(listener) { this.listeners.push(listener); }

  // A new tab, attached: its send(method, params) and its events.
  async openPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = {
      targetId,
      send: (method, params) => this.send(method, params, sessionId),
      on: (listener) => this.on((m) => m.sessionId === sessionId && listener(m)),
      close: () => this.send('Target.closeTarget', { targetId }),
    };
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 5000))]);
    } catch (e) {
      // Already gone.
    }
    if (this.process.exitCode === null) this.process.kill();
    await this.exited;
  }
}

function temporaryFolder(name) { return fs.mkdtempSync(path.join(os.tmpdir(), name)); }

module.exports = { Browser, temporaryFolder };
