#!/usr/bin/env node
// Every scripted playthrough, as the desktop tests run them (tests/CMakeLists.txt), played
// by the web build under node: node tests/web/playthroughs.js BUILD_DIR WORK_DIR [JOBS].
// Prints one line per run and "N passed, N failed" at the end; exits non-zero on a failure.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

const source = path.resolve(__dirname, '..', '..');
const [build, work, jobsText] = process.argv.slice(2);
const jobs = Number(jobsText || 4);
const LANGUAGES = { ja: 'ja', en: 'en', zhHans: 'zh-Hans', zhHant: 'zh-Hant', ko: 'ko' };

function scriptsIn(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) return scriptsIn(file);
    return /\.yaml$/.test(entry.name) && !/^((bonus_)?steps|touch_allowances)\.yaml$/.test(entry.name) ? [file] : [];
  });
}

// The runs: name, language, where it starts and the save it starts from.
function runs() {
  const list = [];
  for (const script of [...scriptsIn(path.join(source, 'tests/scripts')), ...scriptsIn(path.join(source, 'tests/e2e'))]) {
    let name = path.basename(script, '.yaml');
    const save = path.join(path.dirname(script), name + '.prefs.txt');
    let start = [];
    const inScene = path.relative(path.join(source, 'tests/e2e'), script).match(/^([A-Za-z0-9]+)\/[^/]+$/);
    if (script.includes('/tests/scripts/')) {
      start = ['--scene', 'Demo'];
    } else if (inScene) {
      start = ['--scene', inScene[1]];
      name = `${inScene[1]}.${name}`;
    }
    const only = name.match(/_(ja|en|zhHans|zhHant|ko)$/);
    const languages = only ? [only[1]] : Object.keys(LANGUAGES);
    for (const language of languages) {
      list.push({ name: only ? name : `${name}.${language}`, script, language: LANGUAGES[language], start,
                  save: fs.existsSync(save) ? save : null });
    }
  }
  return list;
}

// Paths of this machine are reached under /host inside the game (web/pre.js).
const host = (file) => '/host' + path.resolve(file);

function play(run) {
  const prefs = path.join(work, `${run.name}.prefs.txt`);
  const shots = path.join(work, 'screenshots', run.name);
  fs.rmSync(prefs, { force: true });
  if (run.save) fs.copyFileSync(run.save, prefs);
  fs.mkdirSync(shots, { recursive: true });
  const args = ['--headless', '--seed', '1', '--lang', run.language, ...run.start, '--play', host(run.script),
                '--prefs', host(prefs), '--screenshot-dir', host(shots)];
  return new Promise((resolve) => {
    // Node's own fetch cannot read the .wasm from a file; emscripten 3.1.6 falls back to fs without it.
    const child = spawn(process.execPath, ['--no-experimental-fetch', path.join(__dirname, 'node_game.js'), build, ...args]);
    let output = '';
    child.stdout.on('data', (d) => (output += d));
    child.stderr.on('data', (d) => (output += d));
    child.on('close', (code) => resolve({ run, code, output }));
  });
}

async function main() {
  fs.mkdirSync(work, { recursive: true });
  const queue = runs();
  let passed = 0;
  let failed = 0;
  const worker = async () => {
    for (let run = queue.shift(); run; run = queue.shift()) {
      const result = await play(run);
      if (result.code === 0) {
        passed++;
        console.log(`web.play.${run.name}: passed`);
      } else {
        failed++;
        console.log(`web.play.${run.name}: FAILED (exit ${result.code})\n${result.output}`);
      }
    }
  };
  await Promise.all(Array.from({ length: jobs }, worker));
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
