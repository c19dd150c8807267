// The web build in a phone-sized browser: Debian's chromium, headless, with
// touch emulation on a 915x412 landscape viewport, driven over its DevTools
// protocol. The page loads, the menu appears, a touch on Start reaches the
// game, a drag on the stick moves the player, screenshots are taken, and
// after a reload of the page the store still holds the money it had.
//
//   node browser-test.js [--build DIR] [--shots DIR]
'use strict';
const CDP = require('chrome-remote-interface');
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
};
const root = path.resolve(__dirname, '..', '..');
const buildDir = path.resolve(option('--build', path.join(root, 'build-web')));
const shotsDir = path.resolve(option('--shots', path.join(root, 'build-web', 'screenshots')));
const WIDTH = 915, HEIGHT = 412;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const children = [];
let failures = 0;

function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${!ok && detail !== undefined ? ': ' + JSON.stringify(detail) : ''}`);
  if (!ok) failures++;
  return ok;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

async function startServer() {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', buildDir],
                       { stdio: 'ignore' });
  children.push(server);
  for (let i = 0; i < 100; i++) {
    const up = await new Promise((r) => {
      const c = net.connect(port, '127.0.0.1', () => { c.end(); r(true); });
      c.on('error', () => r(false));
    });
    if (up) return port;
    await sleep(100);
  }
  throw new Error('the page server did not start');
}

// Chromium prints the DevTools address once it listens.
function startBrowser(profile) {
  const browser = spawn('chromium', [
    '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
    '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    `--window-size=${WIDTH},${HEIGHT}`, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  children.push(browser);
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text.slice(-500))), 30000);
    browser.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    browser.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${text.slice(-500)}`)));
  });
}

async function main() {
  if (!fs.existsSync(path.join(buildDir, 'emberline.html'))) throw new Error(`no web build in ${buildDir} (make web)`);
  fs.mkdirSync(shotsDir, { recursive: true });
  const port = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'emberline-webtest-'));
  const devtools = await startBrowser(profile);
  const client = await CDP({ host: '127.0.0.1', port: devtools });
  const { Page, Runtime, Emulation, Input } = client;
  const logs = [];
  Runtime.consoleAPICalled((e) => logs.push(e.args.map((a) => a.value).join(' ')));
  Runtime.exceptionThrown((e) => logs.push('exception: ' + JSON.stringify(e.exceptionDetails.text)));
  await Promise.all([Page.enable(), Runtime.enable()]);
  await Emulation.setDeviceMetricsOverride({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: true,
                                             screenOrientation: { type: 'landscapePrimary', angle: 90 } });
  await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });

  const evaluate = async (expression) => {
    const r = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.text + ' in ' + expression);
    return r.result.value;
  };
  const consoleCmd = async (line) => {
    const text = await evaluate(`Module.ccall('emberline_console', 'string', ['string'], [${JSON.stringify(line)}])`);
    return JSON.parse(text);
  };
  const waitFor = async (what, probe, seconds) => {
    const end = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < end) {
      try { last = await probe(); if (last) return last; } catch (e) { last = e.message; }
      await sleep(200);
    }
    throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(last)}); page log:\n${logs.slice(-30).join('\n')}`);
  };
  const screenshot = async (name) => {
    const { data } = await Page.captureScreenshot({ format: 'png' });
    fs.writeFileSync(path.join(shotsDir, name), Buffer.from(data, 'base64'));
  };
  const touch = (type, points) => Input.dispatchTouchEvent({
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })) });
  // Screen pixels of the game (the drawing buffer) to page pixels.
  const toPage = async (x, y) => {
    const s = await evaluate(`(() => { const c = Module.canvas, r = c.getBoundingClientRect();
      return [r.left, r.top, r.width / c.width, r.height / c.height]; })()`);
    return [s[0] + x * s[2], s[1] + y * s[3]];
  };
  const gameReady = () => evaluate(`typeof Module !== 'undefined' && Module.calledRun === true`);

  const url = `http://127.0.0.1:${port}/emberline.html`;
  await Page.navigate({ url });
  await waitFor('the game to start in the page', gameReady, 120);
  const menu = await waitFor('the start button', async () => {
    const r = await consoleCmd('rect ButtonStart');
    return r.ok && r.visible && r.width > 0 ? r : null;
  }, 60);
  check((await consoleCmd('scene')).scene === 'MenuScene', 'the menu appears');
  await sleep(1500);   // the panel has finished sliding in
  const start = await consoleCmd('rect ButtonStart');
  await screenshot('web-menu.png');

  const [sx, sy] = await toPage(start.x, start.y);
  await touch('touchStart', [[sx, sy]]);
  await sleep(80);
  await touch('touchEnd', []);
  const game = await waitFor('the game scene', async () => {
    const s = await consoleCmd('scene');
    return s.scene === 'GameScene' && !s.loading ? s : null;
  }, 60);
  check(game.scene === 'GameScene', 'a touch on Start reaches the game scene');
  await sleep(2000);

  // The stick: where the touch controls put it.
  const stick = await consoleCmd('rect Joystick');
  const before = await consoleCmd('get Player:Transform.position');
  if (check(stick.ok && stick.visible, 'the stick is on the screen', stick)) {
    const [jx, jy] = await toPage(stick.x, stick.y);
    await touch('touchStart', [[jx, jy]]);
    for (let i = 1; i <= 10; i++) { await touch('touchMove', [[jx, jy - i * 6]]); await sleep(30); }
    await sleep(1500);
    await screenshot('web-move.png');
    await touch('touchEnd', []);
    const after = await consoleCmd('get Player:Transform.position');
    const moved = before.ok && after.ok ? Math.hypot(after.value[0] - before.value[0], after.value[2] - before.value[2]) : 0;
    check(moved > 0.5, 'a drag on the stick moves the player', { before, after });
  }

  // Money in the store, then a reload of the page.
  const money = await consoleCmd('store set PlayerMoney 4321');
  check(money.ok, 'the store takes a write', money);
  await sleep(1500);   // the end of the frame copies it to IndexedDB
  const saved = await evaluate('Module.emberlinePersistState.done');
  check(saved > 0, 'the store was copied to the browser storage', saved);
  await Page.reload({ ignoreCache: true });
  await sleep(500);
  await waitFor('the game to start again', gameReady, 120);
  const kept = await consoleCmd('store get PlayerMoney');
  check(kept.value === 4321, 'the store kept its money over a reload', kept);

  await client.close();
  return failures;
}

main().then((n) => {
  console.log(n === 0 ? 'browser test: all passed' : `browser test: ${n} failed`);
  process.exitCode = n === 0 ? 0 : 1;
}).catch((e) => {
  console.error('browser test: ' + (e.stack || e));
  process.exitCode = 1;
}).finally(() => { for (const c of children) c.kill('SIGTERM'); });
