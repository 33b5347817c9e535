#!/usr/bin/env node
// The web build in headless Chromium as on a phone: a 540x960 viewport at pixel ratio 2
// with touch, driven over the DevTools protocol with real touch events.
//   node tests/web/browser_test.js BUILD_DIR WORK_DIR REFERENCE_DIR
// REFERENCE_DIR holds the game's own headless pictures of the moments the touches reach,
// drawn by the web build under node at 1080x1920 in Japanese: stage01_key.png (tests/web/stage01_key.yaml)
// and home_again.png (tests/web/home_again.yaml, from the save the first one left).
// Prints one line per check and "N passed, N failed"; exits non-zero on a failure.
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser, temporaryFolder } = require('./cdp.js');
const { serve } = require('../../web/serve.js');

const [build, work, references] = process.argv.slice(2);
const CHROMIUM = process.env.WL_CHROMIUM || '/usr/bin/chromium';
const SAVE_FILE = '/saves/whiskerlock/prefs.txt';

// Touch points in CSS pixels of the 540x960 page: the middles of what
// tests/web/stage01_key.yaml taps (measured on its screenshots, which are 540x960 too).
const TOUCH = {
  title: [270, 795],     // /Title/StartButton
  noticeOk: [268, 570],  // /DialogCanvas/Notice/Ok
  window1: [100, 190],   // /HomeRoom/Windows/Window01
  key: [365, 805],       // /Room/Main/Key
  options: [495, 50],    // /CommonData/Canvas/OptionButton
  social: [385, 872],    // /MainCanvas/Panel/ButtonTwitter
};

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`web.browser.${name}: ${ok ? 'passed' : 'FAILED'}${detail ? ` (${detail})` : ''}`);
}

async function evaluate(page, expression) {
  const { result, exceptionDetails } = await page.send('Runtime.evaluate',
    { expression, awaitPromise: true, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

// Polls until `expression` is true in the page, every tenth of a second; a page that never
// gets there fails the run instead of holding it up.
async function until(page, expression, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (!(await evaluate(page, expression))) {
    if (Date.now() > end) throw new Error(`still not true after ${seconds} s: ${expression}`);
    await sleep(0.1);
  }
}

// A finger down and up at a point, as a phone's touch screen sends it.
async function touch(page, [x, y]) {
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await sleep(0.08);
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const readSave = `(() => { try { return Module.FS.readFile('${SAVE_FILE}', { encoding: 'utf8' }); }
                   catch (e) { return ''; } })()`;

// The save as IndexedDB holds it now, read straight from the database the page mounted.
const savedInDatabase = `new Promise((resolve) => {
  const open = indexedDB.open('/saves');
  open.onerror = () => resolve('');
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('${SAVE_FILE}');
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
    get.onerror = () => resolve('');
  };
})`;

// Where the canvas is on the page (CSS pixels), its own size in pixels, and whether the page scrolls.
const canvasLayout = `(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height, width: c.width, height: c.height,
           scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth };
})()`;

// How far the page's picture is from the reference, compared in the page itself: the mean
// difference of all channels (0..255) and the share of pixels that differ by more than 48.
function compareWithReference(screenshot, referencePng) {
  return `(async () => {
    const load = (data) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = reject;
      image.src = 'data:image/png;base64,' + data;
    });
    const [shot, wanted] = await Promise.all([load('${screenshot}'), load('${referencePng}')]);
    const pixels = (image) => {
      const canvas = document.createElement('canvas');
      canvas.width = wanted.width;
      canvas.height = wanted.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, wanted.width, wanted.height);
      return context.getImageData(0, 0, wanted.width, wanted.height).data;
    };
    const a = pixels(shot);
    const b = pixels(wanted);
    let total = 0;
    let far = 0;
    for (let i = 0; i < a.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(a[i + c] - b[i + c]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) far++;
    }
    return { mean: total / (a.length / 4 * 3), far: far / (a.length / 4), width: shot.width, height: shot.height };
  })()`;
}

// The page as the phone shows it (1080x1920 device pixels) against the reference picture.
async function checkPicture(page, name, picture) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(work, `${picture}.png`), Buffer.from(data, 'base64'));
  const wanted = fs.readFileSync(path.join(references, `${picture}.png`)).toString('base64');
  const difference = await evaluate(page, compareWithReference(data, wanted));
  check(name, difference.width === 1080 && difference.height === 1920 && difference.mean < 6 && difference.far < 0.02,
        JSON.stringify(difference));
}

async function openGame(browser, url, errors) {
  const page = await browser.openPage();
  page.on((message) => {
    if (message.method === 'Runtime.consoleAPICalled' && message.params.type === 'error') {
      errors.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      errors.push(message.params.exceptionDetails.exception?.description || message.params.exceptionDetails.text);
    } else if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error') {
      errors.push(message.params.entry.text);
    }
  });
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 2, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // The browser's language is the player's: the game follows navigator.languages (the
  // reference pictures are in Japanese, which no default of the machine gives).
  await page.send('Emulation.setUserAgentOverride', {
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36',
    acceptLanguage: 'ja-JP,ja',
  });
  await page.send('Page.navigate', { url });
  await until(page, `typeof Module !== 'undefined' && Module.calledRun === true`);
  return page;
}

async function main() {
  fs.mkdirSync(work, { recursive: true });
  const server = await new Promise((resolve) => serve(build, 0, (s) => resolve(s)));
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = new Browser(CHROMIUM, temporaryFolder('whiskerlock-chromium-'));
  const errors = [];
  try {
    const page = await openGame(browser, url, errors);
    const layout = await evaluate(page, canvasLayout);
    check('canvas_fills_the_phone_at_pixel_ratio_2',
          layout.left === 0 && layout.top === 0 && layout.cssWidth === 540 && layout.cssHeight === 960 &&
          layout.width === 1080 && layout.height === 1920 && !layout.scrolls, JSON.stringify(layout));
    check('audio_waits_for_the_first_touch',
          await evaluate(page, `!!Module.SDL2 && !!Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'suspended'`));

    await sleep(2);
    await touch(page, TOUCH.title);
    check('audio_starts_on_the_first_touch',
          await evaluate(page, `new Promise((resolve) => setTimeout(() => resolve(!!Module.SDL2 && !!Module.SDL2.audioContext &&
                                Module.SDL2.audioContext.state === 'running'), 500))`));
    await sleep(6);
    await touch(page, TOUCH.noticeOk);
    await sleep(1);
    await touch(page, TOUCH.window1);
    await sleep(1);
    await touch(page, TOUCH.window1);
    // The stage's name shows, then the tutorial's first guide points at the key.
    await sleep(6.5);
    await touch(page, TOUCH.key);
    await sleep(1.5);

    await checkPicture(page, 'canvas_shows_stage_1_with_the_key_picked_up', 'stage01_key');

    await until(page, `!Module.whiskerlockSaves.busy`);
    const save = await evaluate(page, readSave);
    check('progress_and_notice_flag_are_saved', /^int Stage01 = 1$/m.test(save) && /^int UpdateInfo = 1$/m.test(save),
          JSON.stringify(save));
    check('the_save_reaches_indexeddb', save !== '' && (await evaluate(page, savedInDatabase)) === save);

    // A reload reads the save from IndexedDB before the first scene: the title leads
    // straight home, without the one-time notice.
    await evaluate(page, `window.whiskerlockBeforeReload = true`);
    await page.send('Page.reload');
    await until(page, `!window.whiskerlockBeforeReload && typeof Module !== 'undefined' && Module.calledRun === true`);
    check('a_reload_keeps_the_save', save !== '' && (await evaluate(page, readSave)) === save);
    await sleep(2);
    await touch(page, TOUCH.title);
    await sleep(6);
    await checkPicture(page, 'after_a_reload_the_notice_stays_away', 'home_again');
    // The options menu's social link opens its address in a new tab (SDL_OpenURL after the
    // game's own check). window.open only notes the address: the test reaches no network.
    await evaluate(page, `window.openedAddresses = []; window.open = (address) => { openedAddresses.push(address); return null; }`);
    await touch(page, TOUCH.options);
    await sleep(1);
    await touch(page, TOUCH.social);
    await sleep(0.5);
    const opened = await evaluate(page, `window.openedAddresses`);
    check('the_social_link_opens_in_a_new_tab', opened.length === 1 && opened[0] === 'https://whiskerlock.example/social',
          JSON.stringify(opened));

    // Turned sideways (or a wider window): the 9:16 canvas is centred, at the pixel ratio.
    await page.send('Emulation.setDeviceMetricsOverride', { width: 960, height: 540, deviceScaleFactor: 2, mobile: true });
    await until(page, `document.getElementById('canvas').width !== 1080`);
    await sleep(0.5);
    const wide = await evaluate(page, canvasLayout);
    check('a_wider_screen_letterboxes_the_canvas',
          Math.abs(wide.cssWidth - 303.75) < 1 && wide.cssHeight === 540 && Math.abs(wide.left - 328.125) < 1 &&
          Math.abs(wide.width - 607.5) <= 1 && wide.height === 1080 && !wide.scrolls, JSON.stringify(wide));
    check('no_console_errors', errors.length === 0, errors.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`web.browser: FAILED (${error.stack})`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
