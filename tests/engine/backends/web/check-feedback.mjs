// Drives the sound and vibration check page in headless Chromium through the browser's debugging
// protocol over a pipe (no packages needed), with the browser's real gesture rules in force
// (--autoplay-policy=user-gesture-required). Usage: node check-feedback.mjs <dir with index.html>
// Exits 0 when every check holds, 1 otherwise; prints one line per check.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';

const pageDir = process.argv[2];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
  try {
    const body = readFileSync(join(pageDir, name.replace(/\.\./g, '')));
    response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'feedback-check-'));
const flags = ['--headless=new', '--remote-debugging-pipe', `--autoplay-policy=${process.env.POLICY || 'document-user-activation-required'}`,
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) {
  flags.push('--no-sandbox');
}
const browser = spawn(process.env.CHROMIUM || 'chromium', flags,
  { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });

// The protocol: JSON messages separated by NUL bytes, commands on fd 3, answers and events on fd 4.
let nextId = 1;
const waiting = new Map();
const listeners = [];
let pending = '';
browser.stdio[4].on('data', (chunk) => {
  pending += chunk.toString('utf8');
  let end;
  while ((end = pending.indexOf('\0')) >= 0) {
    const message = JSON.parse(pending.slice(0, end));
    pending = pending.slice(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      message.error ? reject(new Error(message.error.message)) : resolve(message.result);
    } else {
      listeners.forEach((listener) => listener(message));
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A fresh page in its own browser context (no gesture carried over), `setup` run before its scripts.
async function openPage(setup) {
  const { browserContextId } = await send('Target.createBrowserContext');
  const { targetId } = await send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = { sessionId, warnings: [] };
  listeners.push((message) => {
    if (message.sessionId === sessionId && message.method === 'Runtime.consoleAPICalled' &&
        message.params.type === 'warning') {
      page.warnings.push(message.params.args.map((arg) => arg.value).join(' '));
    }
  });
  await send('Runtime.enable', {}, sessionId);
  await send('Page.enable', {}, sessionId);
  await send('Page.addScriptToEvaluateOnNewDocument', { source: setup }, sessionId);
  await send('Page.navigate', { url }, sessionId);
  page.eval = async (expression) => {
    const answer = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true },
      sessionId);
    return answer.result.value;
  };
  page.mouse = async (type) => send('Input.dispatchMouseEvent',
    { type, x: 100, y: 100, button: 'left', clickCount: 1 }, sessionId);
  page.touch = async (type) => send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x: 100, y: 100, id: 1 }] }, sessionId);
  // Ready once the first frames have handed the output its first samples.
  const ready = 'window.checkReady && Module.kilnAudio && Module.kilnAudio.framesMixed > 0';
  for (let i = 0; i < 100 && !(await page.eval(ready)); ++i) {
    await sleep(100);
  }
  return page;
}

let failures = 0;
function check(what, holds, detail) {
  console.log(`${holds ? 'ok  ' : 'FAIL'} ${what}${detail === undefined ? '' : ` (${detail})`}`);
  failures += holds ? 0 : 1;
}
const recordVibrations = `window.vibrations = [];
  navigator.vibrate = function (pattern) { window.vibrations.push(Array.from(pattern)); return true; };`;
const state = '(Module.kilnAudio ? Module.kilnAudio.state() : "no readout")';
const suspendAll = 'Promise.all(Module.kilnAudio.contexts().map(function (c) { return c.suspend(); }))';
const frames = '(Module.kilnAudio ? Module.kilnAudio.framesMixed : -1)';

async function waitFor(page, expression, ms) {
  for (let waited = 0; waited < ms && !(await page.eval(expression)); waited += 50) {
    await sleep(50);
  }
  return page.eval(expression);
}

async function touchPath() {
  const page = await openPage(recordVibrations);
  check('before any gesture the audio is suspended', (await page.eval(state)) === 'suspended',
    await page.eval(state));
  const queued = await page.eval(frames);
  await sleep(300);
  const later = await page.eval(frames);
  check('before the first gesture the mixer waits', later === queued, `${queued} -> ${later}`);
  await page.eval('Module._feedback_check_vibrate()');
  check('no buzz before the player touched the page', (await page.eval('vibrations.length')) === 0);
  await page.touch('touchStart');
  await sleep(400);
  check('a touchstart alone does not start the audio', (await page.eval(state)) === 'suspended',
    await page.eval(state));
  await page.touch('touchEnd');
  check('the touchend starts it', await waitFor(page, `${state} === "running"`, 2000), await page.eval(state));
  const before = await page.eval(frames);
  await sleep(1000);
  const flowed = (await page.eval(frames)) - before;
  check('samples flow once running (about 48000 frames a second)', flowed > 20000 && flowed < 96000, flowed);
  await page.eval('Module._feedback_check_vibrate()');
  check('a buzz after the gesture reaches navigator.vibrate with durations only, negatives as 0',
    JSON.stringify(await page.eval('vibrations')) === '[[30,0,60]]', JSON.stringify(await page.eval('vibrations')));
  check('no warning with audio present', page.warnings.length === 0, page.warnings.join(' | '));
  // The library's own one-time listeners are spent by now: only ours can resume it again.
  await page.eval(suspendAll);
  await page.touch('touchStart');
  await page.touch('touchEnd');
  check('suspended again, the next touchend resumes it', await waitFor(page, `${state} === "running"`, 2000),
    await page.eval(state));
}

async function clickPath() {
  const page = await openPage('');
  check('a fresh page is suspended too', (await page.eval(state)) === 'suspended', await page.eval(state));
  await page.mouse('mousePressed');
  await page.mouse('mouseReleased');
  check('a click starts the audio', await waitFor(page, `${state} === "running"`, 2000), await page.eval(state));
  // Suspended again later (as a phone does on a call): the next gesture must resume it again.
  await page.eval(suspendAll);
  check('suspended again from outside', (await page.eval(state)) === 'suspended', await page.eval(state));
  await page.mouse('mousePressed');
  await page.mouse('mouseReleased');
  check('the next click resumes it again', await waitFor(page, `${state} === "running"`, 2000),
    await page.eval(state));
}

async function noAudio() {
  const page = await openPage('delete window.AudioContext; delete window.webkitAudioContext;');
  const before = await page.eval(frames);
  await sleep(300);
  const after = await page.eval(frames);
  check('without WebAudio: state "none", and the page keeps running silently',
    (await page.eval(state)) === 'none' && after > before, `${await page.eval(state)}, ${before} -> ${after}`);
  const audioWarnings = page.warnings.filter((text) => /audio/i.test(text));
  check('without WebAudio: exactly one warning', audioWarnings.length === 1, page.warnings.join(' | '));
}

async function noVibration() {
  const page = await openPage('delete Navigator.prototype.vibrate; window.onerror = function () { window.failed = true; };');
  await page.mouse('mousePressed');
  await page.mouse('mouseReleased');
  const threw = await page.eval('try { Module._feedback_check_vibrate(); false } catch (e) { String(e) }');
  check('without the Vibration API a buzz is skipped silently', threw === false && page.warnings.length === 0,
    threw || page.warnings.join(' | '));
}

try {
  await touchPath();
  await clickPath();
  await noAudio();
  await noVibration();
} catch (error) {
  check('the check ran', false, error.message);
} finally {
  const exited = new Promise((done) => browser.once('exit', done));
  browser.kill();
  await exited;
  server.close();
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch {
    // a helper process of the browser still writing its profile: leave the temporary folder
  }
}
console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
process.exit(failures ? 1 : 0);
