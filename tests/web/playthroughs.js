#!/usr/bin/env node
// Every scripted playthrough, as the desktop tests run them (tests/CMakeLists.txt), played
// by the web build under node: node tests/web/playthroughs.js BUILD_DIR WORK_DIR MANIFEST [JOBS],
// MANIFEST being the desktop build's e2e/playthroughs.tsv.
// Prints one line per run and "N passed, N failed" at the end; exits non-zero on a failure.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

const [build, work, manifest, jobsText] = process.argv.slice(2);
const jobs = Number(jobsText || 4);

// The runs: name, script, language, where it starts and the save it starts from, as the
// desktop build registers them (its e2e/playthroughs.tsv).
function runs() {
  return fs.readFileSync(manifest, 'utf8').split('\n').filter((line) => line).map((line) => {
    const [name, script, language, start, save] = line.split('\t');
    return { name, script, language, start: start ? start.split(' ') : [], save: save || null };
  });
}

// Paths of this machine are reached under /host inside the game (web/pre.js).
const host = (file) => '/host' + path.resolve(file);

// As long as ctest gives a desktop run (./test's --timeout): a hung game fails, not the whole test.
const RUN_SECONDS = 600;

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
    const deadline = setTimeout(() => {
      output += `\nstill running after ${RUN_SECONDS} s: stopped\n`;
      child.kill('SIGKILL');
    }, RUN_SECONDS * 1000);
    child.stdout.on('data', (d) => (output += d));
    child.stderr.on('data', (d) => (output += d));
    child.on('close', (code) => {
      clearTimeout(deadline);
      resolve({ run, code, output });
    });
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
