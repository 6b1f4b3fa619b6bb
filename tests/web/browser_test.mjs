// The web release played in a real browser: Debian's Chromium, headless, driven through
// puppeteer-core with real mouse and keyboard events. It waits for the main menu, plays tutorial
// field 1's recorded solution (TUTORIAL, the field's bar, PLAY / RESUME, the tab hidden a moment
// and the game resumed, then each move: a click on the piece, its key) to FIELD COMPLETED, reads
// the frame rate over 5 s,
// saves a screenshot, goes back to the main menu, quits and plays again. Then it starts the game
// once more drawing through WebGL, and sees the page's message where the browser has no WebGL, no
// WebAssembly, or the download fails. It prints what it measured.
//
//   node tests/web/browser_test.mjs URL SCREENSHOT.png
//
// Without a GPU the page draws on its own into a 2D canvas, as it does for a player whose browser
// would draw WebGL on the processor. CHROMIUM names the browser to run; otherwise `chromium` is
// looked for on PATH.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const [url, screenshotPath] = process.argv.slice(2);
if (!url || !screenshotPath) {
  console.error('usage: node tests/web/browser_test.mjs URL SCREENSHOT.png');
  process.exit(2);
}
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The game's screens (its screen_mode) and the middles of its buttons, in the surface's pixels.
const screen = { mainMenu: 0, playing: 1, gameMenu: 12, fieldCompleted: 13, tutorialSelect: 15 };
const button = {
  quitGame: [505, 271],    // main menu
  tutorial: [505, 371],
  middleBar: [497, 275],   // tutorial select: the field on the bar
  playResume: [505, 121],  // game menu
  endScreen: [495, 309],   // FIELD COMPLETED's one button
};
const cellMiddle = (i) => (i - 1) * 51 + 25;

// The recorded solution of a field, as its field file gives it.
function solution(file) {
  const lines = readFileSync(file, 'utf8').split('\n');
  const start = lines.findIndex((l) => l.trim() === 'solution');
  if (start < 0) throw new Error(file + ' has no solution');
  return lines.slice(start + 1).map((l) => l.replace(/;.*/, '').trim()).filter((l) => l)
    .map((l) => { const [col, row, key] = l.split(/\s+/); return { col: +col, row: +row, key }; });
}
const keyOf = { left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', use: 'Space' };

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH: install Debian\'s chromium, or set CHROMIUM');
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// This browser's processes of a kind (renderer, gpu-process), and their memory and processor
// time, from the process table where there is one (the figures are left out otherwise).
function pidsOf(type) {
  try {
    const parent = new Map();
    for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
      try {
        parent.set(pid, readFileSync('/proc/' + pid + '/stat', 'utf8').replace(/^.*\) /, '').split(' ')[1]);
      } catch {
        // gone meanwhile
      }
    }
    const ours = (pid) => {
      for (let p = pid; p && p !== '0' && p !== '1'; p = parent.get(p)) if (+p === browser.process().pid) return true;
      return false;
    };
    return [...parent.keys()].filter((pid) => ours(pid)
      && / --type=([a-z-]+)/.exec(readFileSync('/proc/' + pid + '/cmdline', 'utf8').replace(/\0/g, ' '))?.[1] === type);
  } catch {
    return [];
  }
}
const rss = (pid) => +(/VmRSS:\s+(\d+)/.exec(readFileSync('/proc/' + pid + '/status', 'utf8'))?.[1] || 0);
// What the process holds alone, the libraries it shares with the browser's others left out (kB).
const privateKb = (pid) => {
  const t = readFileSync('/proc/' + pid + '/smaps_rollup', 'utf8');
  return +(/Private_Clean:\s+(\d+)/.exec(t)?.[1] || 0) + +(/Private_Dirty:\s+(\d+)/.exec(t)?.[1] || 0);
};
function cpuSeconds(pid) {
  const fields = readFileSync('/proc/' + pid + '/stat', 'utf8').replace(/^.*\) /, '').split(' ');
  return (+fields[11] + +fields[12]) / 100;  // utime and stime, at the usual 100 ticks a second
}
async function cpuPercent(pid, ms) {
  const c0 = cpuSeconds(pid), t0 = performance.now();
  await sleep(ms);
  return +((cpuSeconds(pid) - c0) / ((performance.now() - t0) / 1000) * 100).toFixed(1);
}

const figures = {};
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  if (!ok) failures++;
}

const args = [
  // No GPU, as on a machine without one: WebGL is drawn on the processor, by SwiftShader.
  '--disable-gpu', '--enable-unsafe-swiftshader',
  // Nothing that reaches out of this machine.
  '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync',
  // Sound plays into nothing.
  '--mute-audio',
];
// Chromium will not start as root with its sandbox; a user's run keeps it.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const launch = (extra = []) => puppeteer.launch({ executablePath: chromium(), headless: true,
                                                  args: [...args, ...extra],
                                                  defaultViewport: { width: 1280, height: 900 } });
const browser = await launch();
const logged = [];

// The page's own message where the game cannot run: its text, once it shows.
async function problem(on, address, prepare = async () => {}) {
  const page = await on.newPage();
  await prepare(page);
  await page.goto(address, { waitUntil: 'load' });
  const shown = await page.waitForFunction(() => !document.getElementById('problem').hidden,
    { timeout: 30000, polling: 50 }).then(() => true, () => false);
  const text = shown ? await page.evaluate(() => document.getElementById('problem-text').textContent) : '';
  await page.close();
  return text;
}

// A page of the game, and what the test does with it.
async function open(address) {
  const page = await browser.newPage();
  page.on('console', (m) => logged.push(m.text()));
  page.on('pageerror', (e) => logged.push('page error: ' + e.message));
  const hook = (expr, arg) => page.evaluate(expr, arg);
  const until = (expr, seconds, arg) =>
    page.waitForFunction(expr, { timeout: seconds * 1000, polling: 20 }, arg).then(() => true, () => false);
  const describe = async () => 'the page is ' + (await hook(() => window.quendrabelPage?.state)) +
    ', on screen ' + (await hook(() => window.quendrabelPage?.screenMode()));
  await page.goto(address, { waitUntil: 'load' });
  if (!await until(() => window.quendrabelPage?.frames() > 0, 60)) throw new Error('the game never ran: ' + await describe());
  return { page, hook, until, describe };
}

try {
  const { page, hook, until, describe } = await open(url);
  figures.first_frame_ms = Math.round(await hook(() => performance.now()));
  figures.drawing = await hook(() => window.quendrabelPage.drawing());
  check(await hook(() => window.quendrabelPage.state === 'running'), 'the page has loaded and started the game');
  const onScreen = (mode, seconds = 10) => until((m) => window.quendrabelPage.screenMode() === m, seconds, mode);
  // Waiting is counted in the game's own frames, so that a slow machine only takes longer (or
  // until the run ends).
  const frames = () => hook(() => window.quendrabelPage.frames());
  const afterFrames = async (n) => until((f) => window.quendrabelPage.state !== 'running'
                                                || window.quendrabelPage.frames() >= f, 60, (await frames()) + n);
  // The game's keys are the game's: whatever the browser would do with them is prevented.
  await hook(() => {
    window.keysLetThrough = [];
    window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.keysLetThrough.push(e.key); });
  });

  if (!await until(() => window.quendrabelPage.introDone() && window.quendrabelPage.screenMode() === 0, 60))
    throw new Error('the main menu never came: ' + await describe());
  figures.main_menu_ms = Math.round(await hook(() => performance.now()));

  const renderer = pidsOf('renderer').sort((a, b) => rss(b) - rss(a))[0];

  // Surface pixels to the page's, through the canvas as the page has scaled it.
  const box = await hook(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, s: r.width / 1024 };
  });
  figures.canvas_scale = +box.s.toFixed(3);
  const at = (x, y) => [box.x + (x + 0.5) * box.s, box.y + (y + 0.5) * box.s];
  const mouse = page.mouse;
  // A press held over a few frames, long enough for the game to take it: it reads held buttons
  // once a frame, and stops the whole loop for 199 ms after each press it accepts.
  const click = async ([x, y]) => {
    await mouse.move(...at(x, y), { steps: 4 });
    await afterFrames(2);
    await mouse.down();
    await afterFrames(3);
    await mouse.up();
  };

  // A browser starts a page's sound only after a click or a key; a headless one lets it start at
  // once, so its sound is held back here as a player's browser would hold it.
  await afterFrames(30);
  await hook(() => window.quendrabelPage.holdSound());
  check(await hook(() => window.quendrabelPage.soundState()) === 'suspended' && await afterFrames(30),
    'until the first click the game runs, silent');
  await click(button.tutorial);
  check(await onScreen(screen.tutorialSelect), 'TUTORIAL opens the tutorial fields');
  check(await until(() => window.quendrabelPage.soundState() === 'running', 5), 'the first click starts the sound');
  await afterFrames(20);
  await click(button.middleBar);
  check(await onScreen(screen.gameMenu), 'the first field\'s bar opens its game menu');
  await afterFrames(20);
  await click(button.playResume);
  check(await onScreen(screen.playing, 20), 'PLAY / RESUME, the countdown, then play');
  await afterFrames(30);

  // A hidden tab runs no frame and processes no sound; back in view, the game shows its game menu,
  // paused as by the pause key.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(300);
  const before = { frames: await frames(), cpu: renderer ? cpuSeconds(renderer) : 0 };
  await sleep(3000);
  const after = { frames: await frames(), cpu: renderer ? cpuSeconds(renderer) : 0 };
  check(await hook(() => document.hidden) && after.frames === before.frames, 'a hidden tab runs no game frame');
  check(await hook(() => window.quendrabelPage.soundState()) === 'suspended', 'a hidden tab\'s sound is suspended');
  if (renderer) figures.hidden_cpu_percent = +((after.cpu - before.cpu) / 3 * 100).toFixed(1);
  await page.bringToFront();
  await other.close();
  check(await onScreen(screen.gameMenu), 'back in view, play is paused on the game menu');
  check(await until(() => window.quendrabelPage.soundState() === 'running', 5), 'and its sound goes on');
  await afterFrames(20);
  await click(button.playResume);
  check(await onScreen(screen.playing, 20), 'PLAY / RESUME goes on with the field');
  await afterFrames(30);

  const moves = solution(join(root, 'assets', 'fields', 'tutorial_01.txt'));
  for (const m of moves) {
    // The piece is selected with the left button, then its key acts on it.
    await mouse.move(...at(cellMiddle(m.col), cellMiddle(m.row)), { steps: 6 });
    await afterFrames(3);
    await mouse.down();
    await afterFrames(3);
    await mouse.up();
    await page.keyboard.down(keyOf[m.key]);
    await afterFrames(3);
    await page.keyboard.up(keyOf[m.key]);
    // The arrow slides 3 pixels a frame, and its item's burst must end before the next selection.
    await afterFrames(150);
  }
  check(await onScreen(screen.fieldCompleted, 20),
    'the recorded solution (' + moves.length + ' moves) wins: FIELD COMPLETED');
  check((await hook(() => window.keysLetThrough)).length === 0,
    'the page kept the browser from acting on the game\'s keys ' + JSON.stringify(await hook(() => window.keysLetThrough)));

  figures.frame_rate = +(await hook(() => window.quendrabelPage.frameRate(5000))).toFixed(2);
  check(Math.abs(figures.frame_rate - 60) <= 1, 'the game steps at 60 frames a second, within 1, over 5 s');
  await page.screenshot({ path: screenshotPath });
  // The surface follows the window, its shape kept and centred: a tall narrow window now.
  await page.setViewport({ width: 800, height: 1000 });
  await sleep(300);
  const fitted = await hook(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height].map(Math.round);
  });
  check(fitted[0] === 0 && fitted[2] === 800 && Math.abs(fitted[3] - 585) <= 1 && Math.abs(fitted[1] - 207) <= 1,
    'the surface follows a resize, its shape kept and centred: ' + fitted.join(' '));
  await page.setViewport({ width: 1280, height: 900 });
  await sleep(300);
  if (renderer) figures.cpu_percent_renderer = await cpuPercent(renderer, 3000);
  // WebGL, and the compositing, on the processor: the GPU process does that work here.
  const gpu = pidsOf('gpu-process')[0];
  if (gpu) figures.cpu_percent_gpu_process = await cpuPercent(gpu, 3000);
  // What the tab holds: the module's memory, the JavaScript heap, and the processes' whole.
  figures.wasm_memory_mb = +((await hook(() => window.quendrabelPage.memoryBytes())) / 1048576).toFixed(1);
  figures.js_heap_mb = +((await page.metrics()).JSHeapUsedSize / 1048576).toFixed(1);
  if (renderer) figures.renderer_rss_mb = +(rss(renderer) / 1024).toFixed(1);
  if (renderer) figures.renderer_private_mb = +(privateKb(renderer) / 1024).toFixed(1);
  if (gpu) figures.gpu_process_rss_mb = +(rss(gpu) / 1024).toFixed(1);

  // QUIT GAME leaves the page's own screen, never the game's last frame, and it plays again.
  await click(button.endScreen);
  check(await onScreen(screen.mainMenu), 'FIELD COMPLETED\'s button goes back to the main menu');
  await afterFrames(30);
  await click(button.quitGame);
  check(await until(() => window.quendrabelPage.state === 'ended', 10)
        && await hook(() => document.getElementById('canvas').hidden && !document.getElementById('ended').hidden),
  'QUIT GAME ends the run: the canvas gives way to a screen that offers to play again');
  check(await hook(() => window.quendrabelPage.screenMode()) === -1, 'no run is left behind');
  await page.click('#again');
  check(await until(() => window.quendrabelPage.state === 'running' && window.quendrabelPage.frames() > 30, 20),
    'PLAY AGAIN starts a new run from the intro');
  await page.close();

  // Drawing through WebGL, as a player with a GPU has it: here on the processor, so it is only
  // started and watched for a moment.
  const webgl = await open(url + (url.includes('?') ? '&' : '?') + 'renderer=webgl');
  check(await webgl.hook(() => window.quendrabelPage.drawing()) === 'webgl'
        && await webgl.until(() => window.quendrabelPage.frames() > 60, 30),
  'through WebGL the game starts and runs');
  await webgl.page.close();

  // On a slow line the bar shows the bytes come in, against the whole.
  const slow = await browser.newPage();
  await slow.setCacheEnabled(false);  // the earlier pages' copy would come at once
  const cdp = await slow.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 12 * 1048576, uploadThroughput: 1048576 });
  await slow.goto(url, { waitUntil: 'load' });
  await sleep(1200);
  const midway = await slow.evaluate(() => [+document.getElementById('bar').getAttribute('aria-valuenow'),
                                            document.getElementById('bytes').textContent]);
  check(midway[0] > 0 && midway[0] < 100 && / of /.test(midway[1]), 'the bar shows the download under way: ' + midway[1]);
  const done = await slow.waitForFunction(() => window.quendrabelPage.state === 'running', { timeout: 60000 })
    .then(() => slow.evaluate(() => document.getElementById('bar').getAttribute('aria-valuenow')), () => null);
  check(done === '100', 'the bar reaches the whole before the game starts');
  await slow.close();

  // Where the game cannot run, the page says why, in place of a blank page.
  const noWasm = await problem(browser, url, (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }));
  check(/cannot run WebAssembly/.test(noWasm), 'without WebAssembly the page says so: ' + noWasm.slice(0, 60));
  const failing = async (status) => problem(browser, url, async (p) => {
    await p.setRequestInterception(true);
    p.on('request', (r) => (r.url().endsWith('.wasm')
      ? (status ? r.respond({ status, body: 'gone' }) : r.abort('connectionfailed')) : r.continue()));
  });
  const notFound = await failing(404);
  check(/could not be downloaded.*404/.test(notFound), 'a download the server refuses is named: ' + notFound.slice(0, 80));
  const cut = await failing(0);
  check(/could not be downloaded|broke off/.test(cut), 'a connection that fails is named: ' + cut.slice(0, 80));
  const noGl = await launch(['--disable-webgl']);
  try {
    const text = await problem(noGl, url);
    check(/no WebGL/.test(text), 'without WebGL the page says so: ' + text.slice(0, 60));
  } finally {
    await noGl.close();
  }
} catch (err) {
  check(false, err.message);
} finally {
  if (failures) console.log('the page\'s console, last:\n  ' + logged.slice(-20).join('\n  '));
  await browser.close();
}
console.log('figures ' + JSON.stringify(figures));
process.exit(failures ? 1 : 0);
