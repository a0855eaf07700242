// The web build played in headless Chromium (the system's, with WebGL 2 in software), served on
// localhost by the README's own server (apps/varnholt-web/serve.mjs). Each check opens the page as a
// phone would (390x844, touch, a device pixel ratio of 1 unless it says otherwise) and reads the game
// through the page's debug interface, window.varnholt. Fingers are real touch events sent through
// Chromium's DevTools protocol.
//
//   node tests/web/browser-test.mjs [WEB_DIR]     (default: build/wasm/web)
//
// Besides behaviour it measures, and prints: the bytes a first visit transfers (asserted against the
// budget below, counted from the browser's request log, which also sees the service worker's requests,
// and from what the server sent), the first frame on an emulated slow phone link (throttled by the
// test's own server, so that it is the same on every run) and on an offline second visit, and the frame
// rates at device pixel ratios 1, 2 and 3. Times and rates are printed, never asserted: this machine
// is shared. In fixed steps the page's trace of 12 levels is compared with the native program's.
//
// Screenshots go to WEB_DIR/../browser-shots. Runs every check; exits non-zero if any failed.
import { chromium } from "playwright-core";

import { serve } from "../../apps/varnholt-web/serve.mjs";

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] ?? path.join(here, "../../build/wasm/web"));
const shotDir = path.join(webDir, "../browser-shots");
const phone = { width: 390, height: 844 };
const started = Date.now();
const firstVisitBudget = 460800; // bytes over the wire, 450 KiB
const slowLink = { bitsPerSecond: 1.6e6, roundTripMs: 150 }; // a slow phone connection
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// `promise`, or an error naming `what` after `ms` milliseconds: no check waits forever.
function within(ms, what, promise) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}
const hashedName = /^app\.[0-9a-f]{12}\.(js|wasm|data)$|^icon.*\.[0-9a-f]{12}\.(png|svg)$|^manifest\.[0-9a-f]{12}\.webmanifest$/;
const siteFiles = () => fs.readdirSync(webDir).filter((name) => hashedName.test(name));

function findChromium() {
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
        } catch {
            // not this one
        }
    }
    throw new Error("no chromium on PATH (./setup installs it)");
}

// --- A page, its fingers and its readings

class GamePage {
    constructor(context, page, origin) {
        this.context = context;
        this.page = page;
        this.origin = origin;
        this.console = [];
        this.foreign = [];
        page.on("console", (message) => this.console.push({ type: message.type(), text: message.text() }));
        page.on("pageerror", (error) => this.console.push({ type: "pageerror", text: String(error) }));
        page.on("request", (request) => {
            if (!request.url().startsWith(origin + "/")) this.foreign.push(request.url());
        });
    }

    static async open(browser, origin, query, { initScript, deviceScaleFactor = 1, beforeLoad } = {}) {
        const context = await browser.newContext({ viewport: phone, deviceScaleFactor, hasTouch: true,
                                                   isMobile: true });
        if (initScript) await context.addInitScript(initScript);
        const page = await context.newPage();
        const game = new GamePage(context, page, origin);
        game.cdp = await context.newCDPSession(page);
        if (beforeLoad) await beforeLoad(game);
        await game.goto(query);
        return game;
    }

    // Every request of the context (the page's and its service worker's), with the bytes each moved
    // over the network: headers and body as received, 0 for one answered from a cache. Where the
    // browser never reports a request's sizes (it happens, now and then, to a service worker's
    // request), its response's headers and Content-Length stand in.
    logRequests() {
        this.requests = [];
        this.context.on("requestfinished", (request) => {
            const entry = { url: request.url(), worker: Boolean(request.serviceWorker()) };
            const measured = request.sizes().then((sizes) => ({
                ...entry, bytes: Math.max(0, sizes.responseBodySize + sizes.responseHeadersSize) }));
            const fromHeaders = async () => {
                const headers = (await request.response())?.headersArray() ?? [];
                const length = Number(headers.find((h) => h.name.toLowerCase() === "content-length")?.value ?? 0);
                const headerBytes = headers.reduce((sum, h) => sum + h.name.length + h.value.length + 4, 0);
                return { ...entry, bytes: length + headerBytes, fromHeaders: true };
            };
            const unknown = () => ({ ...entry, bytes: 0, unknown: true });
            this.requests.push(within(3000, "sizes", measured).catch(() => within(1000, "headers", fromHeaders()))
                .catch(unknown));
        });
    }

    async requestLog() {
        await sleep(300); // the last requests' ends
        return within(10000, "the request log", Promise.all(this.requests));
    }

    // Resolves once the page's service worker is active (it registers once the game runs).
    serviceWorkerReady() {
        return within(30000, "the service worker to be active",
                      this.page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state)));
    }

    async goto(query) {
        this.debug = query.includes("debug");
        this.console = []; // what this load of the page says
        await this.page.goto(`${this.origin}/index.html${query}`);
        await this.waitForFirstFrame();
    }

    async waitForFirstFrame() {
        await this.page.waitForFunction(() => window.varnholt.frames() >= 1, null, { timeout: 30000, polling: "raf" });
        return this.page.evaluate(() => performance.now()); // milliseconds since the navigation began
    }

    async reload() {
        this.console = [];
        await this.page.reload();
        return this.waitForFirstFrame();
    }

    read() {
        return this.page.evaluate(() => window.varnholt.read());
    }

    async waitFor(what, predicate, timeout, arg) {
        try {
            await this.page.waitForFunction(predicate, arg, { timeout, polling: 50 });
        } catch (error) {
            throw new Error(`timed out waiting for ${what}; game: ${JSON.stringify(await this.read())}`);
        }
    }

    // Lets the page draw `count` more frames.
    async frames(count) {
        const target = (await this.read()).frames + count;
        await this.waitFor(`${count} frames`, (n) => window.varnholt.frames() >= n, 30000, target);
    }

    async touch(type, x, y) {
        if (type === "touchStart") this.finger = (this.finger ?? 0) + 1; // a new id per touch, as browsers give
        const touchPoints = type === "touchEnd" || type === "touchCancel" ? [] : [{ x, y, id: this.finger }];
        await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    }

    // `end`: "touchEnd", or "touchCancel" as when the browser takes the finger away (a system gesture).
    // The finger moves on a timer, as a real one does, not once per awaited frame: the runner's speed
    // is each frame's drag, so a move followed by still frames before the next physics step is lost.
    async drag(from, to, steps, end = "touchEnd") {
        await this.touch("touchStart", from.x, from.y);
        await this.frames(2);
        const moves = steps * 3;
        for (let i = 1; i <= moves; ++i) {
            const t = i / moves;
            await this.touch("touchMove", from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            await new Promise((resolve) => setTimeout(resolve, 12));
        }
        await this.frames(1);
        await this.touch(end);
        await this.frames(2);
    }

    async tap(point) {
        await this.touch("touchStart", point.x, point.y);
        await this.frames(2);
        await this.touch("touchEnd");
        await this.frames(3);
    }

    async tapButton(action) {
        await this.waitFor(`the button ${action}`, (a) => window.varnholt.button(a) !== null, 30000, action);
        await this.tap(await this.page.evaluate((a) => window.varnholt.button(a), action));
    }

    stored(key) {
        return this.page.evaluate((k) => window.localStorage.getItem("varnholt." + k), key);
    }

    // The drawn canvas: how many distinct colours (5 bits a channel), and the mean colour of each row.
    canvasPixels() {
        return this.page.evaluate(() => {
            const canvas = document.getElementById("canvas");
            const copy = document.createElement("canvas");
            copy.width = canvas.width;
            copy.height = canvas.height;
            const context = copy.getContext("2d");
            context.drawImage(canvas, 0, 0);
            const { data, width, height } = context.getImageData(0, 0, copy.width, copy.height);
            const colours = new Set();
            const rows = [];
            for (let y = 0; y < height; ++y) {
                let r = 0, g = 0, b = 0;
                for (let x = 0; x < width; ++x) {
                    const i = 4 * (y * width + x);
                    r += data[i]; g += data[i + 1]; b += data[i + 2];
                    if (x % 4 === 0 && y % 4 === 0) colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | data[i + 2] >> 3);
                }
                rows.push([r / width, g / width, b / width]);
            }
            // The sky: the leftmost column's top pixels, which no road or tree covers there.
            const sky = [];
            for (let y = 0; y < Math.min(height, 24); ++y) {
                const i = 4 * (y * width);
                sky.push([data[i], data[i + 1], data[i + 2]]);
            }
            return { colours: colours.size, rows, sky, width, height };
        });
    }

    async shot(name) {
        fs.mkdirSync(shotDir, { recursive: true });
        await this.page.screenshot({ path: path.join(shotDir, `${name}.png`) });
    }

    warnings(pattern) {
        return this.console.filter((m) => (m.type === "warning" || m.type === "error") && pattern.test(m.text));
    }

    async close() {
        assert.deepEqual(this.foreign, [], "the page asked for nothing but its own files");
        const errors = this.console.filter((m) => m.type === "pageerror");
        assert.deepEqual(errors, [], "no script error on the page");
        if (!this.debug) {
            const analytics = this.console.filter((m) => m.text.startsWith("analytics: "));
            assert.deepEqual(analytics, [], "analytics stay off the console unless asked for");
        }
        await this.context.close();
    }
}

// --- The checks

async function firstFrame(browser, origin, figures) {
    const game = await GamePage.open(browser, origin, "?seed=1");
    figures.firstFrameMs = Math.round(await game.page.evaluate(() => performance.now()));
    await game.frames(5);
    const pixels = await game.canvasPixels();
    assert.equal(pixels.width, phone.width, "the drawing buffer is the CSS size at a pixel ratio of 1");
    assert.equal(pixels.height, phone.height);
    assert.ok(pixels.colours >= 16, `a drawn frame has many colours (saw ${pixels.colours})`);
    const [top, bottom] = [pixels.rows[2], pixels.rows[pixels.height - 3]];
    const difference = top.reduce((sum, c, i) => sum + Math.abs(c - bottom[i]), 0);
    assert.ok(difference > 30, `the top (sky) differs from the bottom (road): ${top} vs ${bottom}`);
    const [skyTop, skyLow] = [pixels.sky[0], pixels.sky[pixels.sky.length - 1]];
    assert.ok(skyTop[2] > skyTop[0] + 40, `the sky is blue at the top: ${skyTop}`);
    const change = skyTop.reduce((sum, c, i) => sum + Math.abs(c - skyLow[i]), 0);
    assert.ok(change >= 3, `the sky is a gradient, not one flat colour: ${skyTop} to ${skyLow}`);
    await game.shot("first-frame");
    assert.deepEqual(game.warnings(/./), [], "a normal load says nothing on the console");
    assert.equal(await game.page.evaluate(() => Module.kilnAudio.contexts().length), 0,
                 "no audio context before the player's first gesture");
    assert.ok(await game.page.isHidden("#notice"), "storage works: no notice");
    figures.firstFrameReloadsMs = [];
    for (let i = 0; i < 3; ++i) figures.firstFrameReloadsMs.push(Math.round(await game.reload()));
    assert.deepEqual(game.warnings(/./), [], "a reload says nothing on the console either");
    await game.close();
}

// The drawing buffer is the CSS size times a drawing scale: the pixel ratio at most 2 (lower while
// frames run long, never below the CSS size), the same on both axes, also when the phone turns.
async function sizing(browser, origin) {
    const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 3, hasTouch: true,
                                               isMobile: true });
    const page = await context.newPage();
    await page.goto(`${origin}/index.html?seed=1`);
    const size = () => page.evaluate(() => {
        const c = document.getElementById("canvas");
        return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    const expectScaled = async (css, what) => {
        const [width, height, cssWidth, cssHeight] = await size();
        assert.deepEqual([cssWidth, cssHeight], css, `${what}: the CSS size`);
        const scale = width / cssWidth;
        assert.ok(scale >= 1 && scale <= 2, `${what}: a scale from 1 to 2 at a pixel ratio of 3 (${width}x${height})`);
        assert.ok(Math.abs(height - cssHeight * scale) <= 1, `${what}: one scale on both axes (${width}x${height})`);
    };
    await page.waitForFunction(() => window.varnholt.frames() >= 2, null, { timeout: 30000 });
    await expectScaled([390, 844], "portrait");
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.getElementById("canvas").clientWidth === 844, null, { timeout: 10000 })
        .catch(() => {});
    const turnedAt = await page.evaluate(() => window.varnholt.frames());
    await page.waitForFunction((n) => window.varnholt.frames() >= n + 3, turnedAt, { timeout: 30000 });
    await expectScaled([844, 390], "turned to landscape: the buffer follows");
    const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
    assert.ok(scroll[0] <= scroll[1], `nothing to scroll: ${scroll}`);
    await context.close();
}

// Without WebGL 2 the page says so instead of loading the game.
async function noWebGl2(browser, origin) {
    const context = await browser.newContext({ viewport: phone });
    await context.addInitScript(() => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === "webgl2" ? null : original.call(this, kind, ...rest);
        };
    });
    const page = await context.newPage();
    const asked = [];
    page.on("request", (request) => asked.push(request.url().split("/").pop()));
    await page.goto(`${origin}/index.html`);
    const text = await page.textContent("#status");
    assert.match(text, /WebGL 2/, "the message names what is missing");
    assert.ok(!asked.some((name) => /\.(wasm|data)$/.test(name)), `the game is not even downloaded: ${asked}`);
    await context.close();
}

// The level runs at a quarter of real speed, so that all the drags fit in it also on a busy machine,
// where each frame and each sent touch takes longer.
async function dragSteers(browser, origin) {
    const game = await GamePage.open(browser, origin, "?seed=1&timescale=0.25");
    await game.frames(3);
    await game.page.evaluate(() => {
        window.mouseEvents = 0;
        for (const type of ["mousedown", "mousemove", "mouseup"]) {
            window.addEventListener(type, () => ++window.mouseEvents, true);
        }
    });
    const before = (await game.read()).playerX;
    await game.drag({ x: 195, y: 650 }, { x: 330, y: 650 }, 10);
    assert.equal(await game.page.evaluate(() => window.mouseEvents), 0,
                 "a finger makes no mouse events: one finger is one touch");
    const afterRight = (await game.read()).playerX;
    assert.ok(Math.abs(afterRight - before) > 0.3, `a drag steers the runner: x ${before} -> ${afterRight}`);
    await game.waitFor("the audio to run after the first gesture", () => Module.kilnAudio.state() === "running", 5000);
    assert.equal(await game.page.evaluate(() => Module.kilnAudio.contexts().length), 1, "one audio context");
    await game.drag({ x: 330, y: 650 }, { x: 60, y: 650 }, 10, "touchCancel");
    const afterLeft = (await game.read()).playerX;
    assert.ok(Math.sign(afterLeft - afterRight) === -Math.sign(afterRight - before),
              `a drag the other way steers back: ${afterRight} -> ${afterLeft}`);
    await game.drag({ x: 60, y: 650 }, { x: 330, y: 650 }, 10);
    const afterCancel = (await game.read()).playerX;
    assert.ok(Math.sign(afterCancel - afterLeft) === Math.sign(afterRight - before),
              `a canceled finger is gone: the next finger steers again: ${afterLeft} -> ${afterCancel}`);
    await game.shot("steering");
    await game.reload(); // a new level, waiting for its first move, which the mouse makes
    await game.frames(3);
    const mouseStart = (await game.read()).playerX;
    await game.page.mouse.move(60, 650);
    await game.page.mouse.down();
    for (let i = 1; i <= 30; ++i) { // on a timer, as in a finger's drag
        await game.page.mouse.move(60 + 9 * i, 650);
        await new Promise((resolve) => setTimeout(resolve, 12));
    }
    await game.page.mouse.up();
    await game.frames(2);
    const mouseEnd = (await game.read()).playerX;
    assert.ok(Math.abs(mouseEnd - mouseStart) > 0.3, `a mouse drag steers too: x ${mouseStart} -> ${mouseEnd}`);

    // A page that stood still for 1.5 s (a stalled or hidden tab) moves the game on by one capped frame.
    const stalled = await game.page.evaluate(() => {
        const time = window.varnholt.time();
        const until = performance.now() + 1500;
        while (performance.now() < until) { /* the page's main thread stands still */ }
        return time;
    });
    await game.frames(1);
    const jump = (await game.read()).time - stalled;
    assert.ok(jump > 0 && jump < 0.5, `after a stall the game moves on by a capped frame, not 1.5 s: ${jump}`);
    await game.close();
}

// Level 1 played by the careful bot, which taps Next on the completed panel as a finger would; level 2
// starts and is stored at once; a reload starts at level 2. In debug the analytics go to the console.
async function levelsAndReload(browser, origin) {
    const game = await GamePage.open(browser, origin, "?seed=1&bot=careful&timescale=8&debug=1");
    assert.equal((await game.read()).level, 1, "a new player starts at level 1");
    await game.waitFor("level 2", () => window.varnholt.level() >= 2, 120000);
    assert.equal((await game.read()).level, 2, "the game goes on to level 2");
    assert.equal(await game.stored("level"), "2", "the reached level is in local storage at once");
    const analytics = game.console.filter((m) => m.text.startsWith("analytics: ")).map((m) => m.text);
    const completed = analytics.findIndex((t) => t.includes('"LevelComplete"') && t.includes('"level_01"'));
    const next = analytics.findIndex((t) => t.includes('"LevelStart"') && t.includes('"level_02"'));
    assert.ok(completed >= 0 && next > completed, `level 1 completed, then level 2 started: ${analytics}`);
    await game.frames(10);
    await game.shot("level-2");
    await game.goto("?seed=1");
    const reloaded = await game.read();
    assert.equal(reloaded.level, 2, "after a reload the game starts at the stored level");
    for (const bad of ["2.5", "abc", "99999999999"]) {
        await game.page.evaluate((v) => window.localStorage.setItem("varnholt.level", v), bad);
        await game.reload();
        assert.equal((await game.read()).level, 1, `a stored level of '${bad}' reads as the default`);
    }
    await game.page.evaluate(() => {
        window.localStorage.removeItem("varnholt.level");
        window.localStorage.setItem("level", "5"); // another page's entry on the same origin
    });
    await game.reload();
    assert.equal((await game.read()).level, 1, "an entry outside the game's namespace is not the game's");
    assert.equal(await game.stored("level"), null);
    await game.close();
}

// Local storage that cannot be used: one warning, and the game plays on in memory.
const brokenStorage = [
    ["forbidden (every access throws)", () => {
        Object.defineProperty(window, "localStorage", {
            configurable: true,
            get() { throw new DOMException("storage is disabled", "SecurityError"); },
        });
    }],
    ["full (every write throws)", () => {
        Storage.prototype.setItem = function () { throw new DOMException("full", "QuotaExceededError"); };
    }],
];

async function storageThrows(browser, origin) {
    for (const [name, initScript] of brokenStorage) {
        const game = await GamePage.open(browser, origin, "?seed=2&bot=careful&timescale=8", { initScript });
        const start = await game.read();
        await game.waitFor("a few simulated seconds", (t) => window.varnholt.time() > t + 3, 30000, start.time);
        const later = await game.read();
        assert.equal(later.level, 1, name);
        assert.ok(later.teeth > 0, `${name}: the runner has teeth, the level is being played`);
        assert.equal(game.warnings(/storage/).length, 1,
                     `${name}: one storage warning: ${JSON.stringify(game.warnings(/storage/))}`);
        assert.match(await game.page.textContent("#notice"), /progress will not be kept/i, `${name}: the notice`);
        assert.ok(await game.page.isVisible("#notice"), `${name}: the notice shows on screen`);
        await game.close();
    }
}

// Hiding the page (or taking its focus) pauses the engine: no simulated time passes while frames go on,
// and the pause panel shows on return; its Resume button plays on.
async function hidingPauses(browser, origin) {
    const game = await GamePage.open(browser, origin, "?seed=3&bot=careful&timescale=2");
    await game.waitFor("play", () => window.varnholt.time() > 1, 30000);
    const pausedAtOnce = await game.page.evaluate(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        document.dispatchEvent(new Event("visibilitychange"));
        return window.varnholt.paused(); // a hidden page gets no frames: the pause cannot wait for one
    });
    assert.ok(pausedAtOnce, "hiding pauses at once");
    await game.frames(2);
    const hidden = await game.read();
    assert.ok(hidden.paused, "hidden: paused");
    await game.frames(20);
    const stillHidden = await game.read();
    assert.equal(stillHidden.time, hidden.time, "no simulated time passes while hidden");
    await game.page.evaluate(() => {
        delete document.hidden;
        delete document.visibilityState;
        document.dispatchEvent(new Event("visibilitychange"));
    });
    await game.frames(10);
    const back = await game.read();
    assert.ok(back.paused, "back on the page: still paused until the player resumes");
    assert.equal(back.time, hidden.time);
    await game.shot("paused-on-return");
    await game.tapButton("OnResumeButtonClick");
    await game.frames(10);
    const resumed = await game.read();
    assert.ok(!resumed.paused && resumed.time > hidden.time, "Resume plays on");

    assert.ok(await game.page.evaluate(() => {
        window.dispatchEvent(new FocusEvent("blur"));
        return window.varnholt.paused();
    }), "losing focus pauses at once");
    await game.frames(2);
    const blurred = await game.read();
    await game.frames(10);
    assert.equal((await game.read()).time, blurred.time, "no simulated time passes without focus");
    await game.close();
}

// The pause button opens the settings; sound off is stored at once and still off after a reload.
async function soundSettingKept(browser, origin) {
    const game = await GamePage.open(browser, origin, "?seed=4");
    assert.equal(await game.stored("sound"), null, "a new player has no stored sound setting");
    await game.tapButton("OnPauseButtonClick");
    assert.ok((await game.read()).paused, "the pause button pauses");
    await game.shot("settings");
    await game.tapButton("OnSoundButtonClick");
    assert.equal(await game.stored("sound"), "0", "sound off is stored at once");
    await game.reload();
    assert.equal(await game.stored("sound"), "0", "still off after a reload");
    await game.tapButton("OnPauseButtonClick");
    await game.tapButton("OnSoundButtonClick");
    assert.equal(await game.stored("sound"), "1", "the reloaded game knew it was off: one tap turns it on");
    await game.close();
}

// The server answers as a real host: the best encoding the browser accepts, the right types, hashed
// files kept a year, the page and the worker's script revalidated, and nothing but the build's files.
async function serverHeaders(browser, origin) {
    const files = siteFiles();
    const wasm = files.find((name) => name.endsWith(".wasm"));
    const get = (name, headers = {}) => fetch(`${origin}/${name}`, { headers });
    const cases = [
        [wasm, "br, gzip", 200, "br", "application/wasm"],
        [wasm, "gzip", 200, "gzip", "application/wasm"],
        [wasm, "identity", 200, null, "application/wasm"],
        [wasm, "gzip;q=0, br;q=0", 200, null, "application/wasm"],
        ["index.html", "gzip, deflate, br", 200, "br", "text/html; charset=utf-8"],
        ["sw.js", "br", 200, "br", "text/javascript"],
        [files.find((name) => name.endsWith(".webmanifest")), "br", 200, "br", "application/manifest+json"],
        [files.find((name) => name.endsWith(".png")), "br", 200, null, "image/png"],
        [`${wasm}.br`, "br", 404, null, null],
        ["..%2f..%2fCMakeCache.txt", "br", 404, null, null],
        ["missing.js", "br", 404, null, null],
    ];
    for (const [name, accept, status, encoding, type] of cases) {
        const response = await get(name, { "Accept-Encoding": accept });
        assert.equal(response.status, status, `${name} (${accept}): status`);
        if (status !== 200) continue;
        assert.equal(response.headers.get("content-encoding"), encoding, `${name} (${accept}): encoding`);
        assert.equal(response.headers.get("content-type"), type, `${name}: type`);
        const body = Buffer.from(await response.arrayBuffer()); // fetch decodes br and gzip
        assert.ok(body.equals(fs.readFileSync(path.join(webDir, name))), `${name} (${accept}): the file's bytes`);
    }
    for (const name of files) {
        const response = await get(name);
        assert.equal(response.headers.get("cache-control"), "public, max-age=31536000, immutable", name);
    }
    for (const name of ["index.html", "sw.js"]) {
        const response = await get(name, { "Accept-Encoding": "br" });
        assert.equal(response.headers.get("cache-control"), "no-cache", name);
        const again = await get(name, { "Accept-Encoding": "br", "If-None-Match": response.headers.get("etag") });
        assert.equal(again.status, 304, `${name}: revalidated while its ETag matches`);
    }
    assert.equal((await fetch(`${origin}/index.html`, { method: "POST" })).status, 405);
}

// A first visit moves at most the budget over the wire (the page's requests and the service worker's
// precache together); the service worker then has every hashed file, and a reload moves only
// revalidations of the page and the worker's script.
async function transferAndReload(browser, origin, figures, server) {
    let sentFrom = server.sent.length;
    const game = await GamePage.open(browser, origin, "?seed=1", { beforeLoad: (g) => g.logRequests() });
    assert.equal(await game.serviceWorkerReady(), "activated", "the service worker is active");
    const log = await game.requestLog();
    const browserBytes = log.reduce((sum, r) => sum + r.bytes, 0);
    const sent = server.sent.slice(sentFrom);
    const serverBytes = sent.reduce((sum, r) => sum + r.wire, 0);
    figures.firstVisit = { browserBytes, serverBytes, requests: log.length,
                           workerRequests: log.filter((r) => r.worker).length,
                           fromHeaders: log.filter((r) => r.fromHeaders).length,
                           unknown: log.filter((r) => r.unknown).map((r) => r.url.split("/").pop()) };
    for (const entry of sent.filter((e) => /\.(js|wasm|data)$/.test(e.url) && e.status === 200)) {
        assert.equal(entry.encoding, "br", `${entry.url} went brotli-compressed`);
    }
    assert.ok(browserBytes <= firstVisitBudget,
              `a first visit moves at most ${firstVisitBudget} bytes (the browser counted ${browserBytes})`);
    assert.ok(serverBytes <= firstVisitBudget,
              `a first visit moves at most ${firstVisitBudget} bytes (the server sent ${serverBytes})`);
    const fetched = new Set(sent.map((e) => e.url.slice(1)));
    for (const name of siteFiles()) assert.ok(fetched.has(name), `${name} was fetched (by the page or the worker)`);

    sentFrom = server.sent.length;
    await game.reload();
    await game.frames(5);
    // The browser's check for a new build (made now rather than whenever the browser gets to it).
    await within(10000, "the update check", game.page.evaluate(() =>
        navigator.serviceWorker.getRegistration().then((r) => r.update())));
    await sleep(300);
    const again = server.sent.slice(sentFrom);
    assert.ok(again.some((e) => e.url === "/sw.js" && e.status === 304), "the update check revalidates sw.js");
    figures.reload = { serverBytes: again.reduce((sum, r) => sum + r.wire, 0),
                       answers: again.map((e) => `${e.url} ${e.status}`) };
    for (const entry of again) {
        assert.ok(["/index.html", "/sw.js"].includes(entry.url) && entry.status === 304,
                  `a reload only revalidates the page and the worker's script: ${figures.reload.answers}`);
    }
    await game.close();
}

// Offline after a first visit: the page starts from the service worker's cache, which holds every
// hashed file as built, and level 1 is played to its end.
async function offline(browser, origin, figures) {
    const game = await GamePage.open(browser, origin, "?seed=5&bot=careful&timescale=8");
    await game.serviceWorkerReady();
    await game.context.setOffline(true);
    game.console = [];
    figures.offlineFirstFrameMs = Math.round(await game.reload());
    const files = siteFiles();
    const sizes = await game.page.evaluate((names) => Promise.all(names.map((name) =>
        fetch(name).then((r) => (r.ok ? r.arrayBuffer().then((b) => b.byteLength) : -r.status), () => -1))), files);
    files.forEach((name, i) => assert.equal(sizes[i], fs.statSync(path.join(webDir, name)).size,
                                            `offline, the service worker serves ${name} as built`));
    await game.waitFor("level 2, offline", () => window.varnholt.level() >= 2, 120000);
    await game.shot("offline-level-2");
    await game.context.setOffline(false);
    await game.close();
}

// A new build reaches a player in the background: while a level is played, the new service worker
// installs and takes over, and the running page carries on untouched; the next start is the new build,
// and the old build's cache is gone.
async function update(browser) {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), "varnholt-site-"));
    fs.cpSync(webDir, site, { recursive: true });
    const server = await serve(site);
    const origin = `http://127.0.0.1:${server.address().port}`;
    try {
        const game = await GamePage.open(browser, origin, "?seed=7&bot=careful");
        await game.serviceWorkerReady();
        const caches = () => game.page.evaluate(() => caches.keys());
        const [before] = await caches();
        // The next build: another page, another worker (in plain files: the old compressed ones go).
        for (const name of ["index.html", "sw.js"]) {
            for (const suffix of [".br", ".gz"]) fs.rmSync(path.join(site, name + suffix), { force: true });
        }
        const page = fs.readFileSync(path.join(site, "index.html"), "utf8");
        fs.writeFileSync(path.join(site, "index.html"), page.replace("<title>", '<meta name="build" content="next"><title>'));
        const worker = fs.readFileSync(path.join(site, "sw.js"), "utf8");
        fs.writeFileSync(path.join(site, "sw.js"), worker.replace(/const version = "([0-9a-f]+)"/, 'const version = "$1next"'));
        await game.page.evaluate(() => window.startedHere = true);
        const playing = await game.read();
        await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await game.waitFor("the new build's cache", (old) => caches.keys().then((k) => k.length === 1 && k[0] !== old),
                           30000, before);
        await game.frames(10);
        const still = await game.read();
        assert.ok(await game.page.evaluate(() => window.startedHere === true), "the running page was not reloaded");
        assert.ok(still.frames > playing.frames && still.time > playing.time && still.level === playing.level,
                  "the level goes on while the new build arrives");
        assert.equal(await game.page.$("meta[name=build]"), null, "the running page is still the old build");
        await game.reload();
        assert.ok(await game.page.$("meta[name=build]"), "the next start is the new build");
        assert.deepEqual(await caches(), [before + "next"], "only the new build's cache is kept");
        await game.close();
    } finally {
        server.close();
        fs.rmSync(site, { recursive: true, force: true });
    }
}

// The native program, for the trace comparison: VARNHOLT_NATIVE, or else the newest of the release and
// debug builds' (./run-tests builds the debug one just before the web stage).
function findNative() {
    if (process.env.VARNHOLT_NATIVE) return process.env.VARNHOLT_NATIVE;
    const built = ["release", "debug"].map((preset) => path.join(here, `../../build/${preset}/apps/varnholt/varnholt`))
        .filter((file) => fs.existsSync(file));
    return built.sort((a, b) => fs.statSync(b).mtimeMs - fs.statSync(a).mtimeMs)[0];
}

// In fixed steps (1/60 s an engine frame, as the native headless run plays, several per display frame)
// the page plays 12 levels with the careful bot and writes the native program's trace for the same
// seed, byte for byte. The page's screen is the headless one (1080 x 1920 game pixels).
async function sameTraceAsNative(browser, origin, figures) {
    const native = findNative();
    if (!native) {
        figures.trace = "skipped: no native program (build the debug or release preset, or set VARNHOLT_NATIVE)";
        return;
    }
    const [seed, levels] = [11, 12];
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "varnholt-trace-"));
    try {
        const traceFile = path.join(work, "native.jsonl");
        execFileSync(native, ["--trace", traceFile, "--seed", String(seed), "--levels", String(levels), "--bot",
                              "careful", "--headless", "--data-dir", path.join(work, "data")], { stdio: "ignore" });
        const expected = fs.readFileSync(traceFile, "utf8").split("\n").filter(Boolean);
        const endings = (lines) => lines.filter((l) => /"event":"level_(complete|fail)"/.test(l)).length;
        assert.equal(endings(expected), levels, "the native trace ends after the levels asked for");

        const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
        const page = await context.newPage();
        const t0 = Date.now();
        await page.goto(`${origin}/index.html?seed=${seed}&bot=careful&fixedstep=1&trace=1&timescale=20`);
        await page.waitForFunction((n) => window.varnholt.trace().split("\n").length > n, expected.length,
                                   { timeout: 300000, polling: 500 });
        const played = (await page.evaluate(() => window.varnholt.trace())).split("\n").slice(0, expected.length);
        await context.close();
        const first = played.findIndex((line, i) => line !== expected[i]);
        assert.equal(first, -1, `the page's trace is the native one; line ${first + 1} differs:\n` +
                                `     page:   ${played[first]}\n     native: ${expected[first]}`);
        figures.trace = `${expected.length} lines over ${levels} levels (seed ${seed}) the same as the native ` +
                        `program's, played in ${((Date.now() - t0) / 1000).toFixed(1)} s`;
    } finally {
        fs.rmSync(work, { recursive: true, force: true });
    }
}

// Chromium's own installability check, in a persistent (not incognito) profile, finds nothing
// missing; the manifest names icons that exist, as the pictures it says they are.
async function installable(browser, origin) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "varnholt-install-"));
    const context = await chromium.launchPersistentContext(profile, { ...launchOptions(), viewport: phone });
    try {
        const page = context.pages()[0] ?? (await context.newPage());
        await page.goto(`${origin}/index.html`);
        await page.waitForFunction(() => window.varnholt.frames() >= 1, null, { timeout: 30000 });
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await context.newCDPSession(page);
        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, [], "Chromium finds the page installable");
        const manifest = await page.evaluate(() =>
            fetch(document.querySelector("link[rel=manifest]").href).then((r) => r.json()));
        assert.equal(manifest.display, "standalone");
        assert.equal(manifest.orientation, "portrait");
        assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
        assert.ok(manifest.name && manifest.short_name, "a name and a short name");
        assert.ok(manifest.icons.length >= 2, "icons");
        for (const icon of manifest.icons) {
            const bytes = Buffer.from(fs.readFileSync(path.join(webDir, icon.src)));
            if (icon.type === "image/png") {
                assert.ok(bytes.subarray(1, 4).toString() === "PNG", `${icon.src} is a PNG`);
                const side = `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
                assert.equal(side, icon.sizes, `${icon.src} is as large as the manifest says`);
            } else {
                assert.equal(icon.type, "image/svg+xml");
                assert.match(bytes.toString(), /^<svg /, `${icon.src} is an SVG picture`);
            }
        }
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

// A first visit over a slow phone link, throttled by a server of its own: the page shows the game's
// sky at once, its bar follows the bytes of the module and the content as they arrive, and the time
// to the first frame is printed.
async function slowLinkFirstVisit(browser, origin, figures) {
    const server = await serve(webDir, 0, { link: slowLink });
    const slowOrigin = `http://127.0.0.1:${server.address().port}`;
    try {
        const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, hasTouch: true,
                                                   isMobile: true });
        await context.addInitScript(() => {
            window.progress = [];
            document.addEventListener("DOMContentLoaded", () => {
                const fill = document.getElementById("fill");
                new MutationObserver(() => window.progress.push(parseFloat(fill.style.width)))
                    .observe(fill, { attributes: true, attributeFilter: ["style"] });
            });
        });
        const page = await context.newPage();
        await page.goto(`${slowOrigin}/index.html?seed=1`, { waitUntil: "domcontentloaded" });
        const firstPaint = await page.evaluate(() => [getComputedStyle(document.body).backgroundColor,
                                                      getComputedStyle(document.body).backgroundImage]);
        await page.screenshot({ path: path.join(shotDir, "slow-link-loading.png") });
        await page.waitForFunction(() => window.varnholt.frames() >= 1, null, { timeout: 60000, polling: "raf" });
        figures.slowFirstFrameMs = Math.round(await page.evaluate(() => performance.now()));
        const progress = await page.evaluate(() => window.progress);
        assert.equal(firstPaint[0], "rgb(90, 182, 240)", "the page's first paint is the game's sky colour");
        assert.match(firstPaint[1], /linear-gradient/, "and its gradient");
        assert.ok(progress.length >= 10, `the bar moves many times on a slow link (${progress.length})`);
        assert.ok(progress.every((p, i) => i === 0 || p >= progress[i - 1]), "the bar never goes back");
        assert.ok(progress.at(-1) >= 99.9, `the bar ends full (${progress.at(-1)})`);
        figures.slowProgressSteps = progress.length;
        await context.close();
    } finally {
        server.close();
    }
}

// Frame rates at pixel ratios 1, 2 and 3, printed: the drawing scale keeps dense screens near the
// rate of a plain one. The scale is checked to stay within its bounds.
async function frameRates(browser, origin, figures) {
    figures.frameRates = [];
    for (const ratio of [1, 2, 3]) {
        const game = await GamePage.open(browser, origin, "?seed=6&bot=careful", { deviceScaleFactor: ratio });
        await sleep(4000); // the drawing scale settles
        const rate = () => game.page.evaluate(() => [window.varnholt.frames(), performance.now()]);
        const [f0, t0] = await rate();
        await sleep(3000);
        const [f1, t1] = await rate();
        const scale = await game.page.evaluate(() => {
            const c = document.getElementById("canvas");
            return c.width / c.clientWidth;
        });
        assert.ok(scale >= 1 && scale <= Math.min(ratio, 2) + 0.01, `pixel ratio ${ratio}: a scale of ${scale}`);
        figures.frameRates.push({ ratio, fps: (1000 * (f1 - f0)) / (t1 - t0), scale });
        await game.close();
    }
}

// With a notch and a home bar emulated (safe-area insets), nothing the UI draws lies under them, on
// the HUD and on the pause panel; without them the HUD does reach into those edges.
async function safeArea(browser, origin, figures) {
    const insets = { top: 47, bottom: 34, left: 0, right: 0 }; // a portrait phone's notch and home bar
    const inside = (r) => r.x >= insets.left - 0.5 && r.y >= insets.top - 0.5 &&
                          r.x + r.width <= phone.width - insets.right + 0.5 &&
                          r.y + r.height <= phone.height - insets.bottom + 0.5;
    const plain = await GamePage.open(browser, origin, "?seed=1");
    await plain.frames(5);
    const unguarded = (await plain.page.evaluate(() => window.varnholt.hud())).filter((r) => !inside(r));
    assert.ok(unguarded.length > 0, "without insets, the HUD reaches into the edges the insets will cover");
    await plain.close();

    const game = await GamePage.open(browser, origin, "?seed=1", {
        beforeLoad: (g) => g.cdp.send("Emulation.setSafeAreaInsetsOverride", { insets }),
    });
    await game.frames(5);
    const check = async (what) => {
        const rects = await game.page.evaluate(() => window.varnholt.hud());
        assert.ok(rects.length > 0, `${what}: the UI draws something`);
        const outside = rects.filter((r) => !inside(r));
        assert.deepEqual(outside, [], `${what}: nothing under the insets ${JSON.stringify(insets)}`);
        return rects.length;
    };
    figures.safeAreaRects = await check("the HUD");
    await game.shot("safe-area-hud");
    await game.tapButton("OnPauseButtonClick");
    figures.safeAreaRects += await check("the pause panel");
    await game.shot("safe-area-pause");
    await game.close();
}

const checks = [
    ["the server sends the best encoding, the right types and cache headers", serverHeaders],
    ["the first frame is drawn, with the sky", firstFrame],
    ["a first visit stays within the transfer budget; a reload only revalidates", transferAndReload],
    ["offline, the service worker serves every file and level 1 plays to its end", offline],
    ["a new build arrives in the background and starts at the next start, not mid-level", update],
    ["Chromium finds the page installable; the manifest's icons exist", installable],
    ["in fixed steps the page plays 12 levels with the native program's trace", sameTraceAsNative],
    ["on a slow link the sky shows at once and the bar follows the bytes", slowLinkFirstVisit],
    ["the drawing scale keeps dense screens smooth", frameRates],
    ["with safe-area insets, nothing of the HUD or the panels lies under them", safeArea],
    ["the canvas follows the pixel ratio and the phone's rotation", sizing],
    ["without WebGL 2 the page says so", noWebGl2],
    ["a one-finger drag steers the runner (also after a canceled finger), and so does the mouse", dragSteers],
    ["level 1 completes, Next starts level 2, a reload starts at level 2", levelsAndReload],
    ["with local storage throwing, one warning and play goes on", storageThrows],
    ["hiding the page or taking its focus pauses simulated time", hidingPauses],
    ["sound off in the settings is kept across a reload", soundSettingKept],
];

function launchOptions() {
    return {
        executablePath: findChromium(),
        headless: true,
        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    };
}

function printFigures(figures) {
    const say = (text) => console.log(`browser test: ${text}`);
    if (figures.firstFrameMs !== undefined) {
        say(`first frame drawn ${figures.firstFrameMs} ms after navigation (a new browser), ` +
            `${figures.firstFrameReloadsMs.join(", ")} ms on reloads`);
    }
    if (figures.firstVisit) {
        const v = figures.firstVisit;
        say(`a first visit moved ${v.browserBytes} bytes by the browser's request log (${v.requests} requests, ` +
            `${v.workerRequests} of them the service worker's, ${v.fromHeaders} sized by their headers` +
            `${v.unknown.length ? `, no size known for ${v.unknown.join(" ")}` : ""}), ` +
            `${v.serverBytes} by the server's; ` +
            `budget ${firstVisitBudget}`);
    }
    if (figures.reload) say(`a reload moved ${figures.reload.serverBytes} bytes: ${figures.reload.answers.join(", ")}`);
    if (figures.slowFirstFrameMs !== undefined) {
        say(`first frame after ${figures.slowFirstFrameMs} ms on a ${slowLink.bitsPerSecond / 1e6} Mbit/s link ` +
            `with ${slowLink.roundTripMs} ms round trips (the bar moved ${figures.slowProgressSteps} times)`);
    }
    if (figures.offlineFirstFrameMs !== undefined) say(`first frame after ${figures.offlineFirstFrameMs} ms offline`);
    if (figures.frameRates) {
        const rates = figures.frameRates.map((r) => `${r.fps.toFixed(1)} fps at pixel ratio ${r.ratio} ` +
                                                    `(drawing scale ${r.scale.toFixed(2)})`);
        const ratio = figures.frameRates[2].fps / figures.frameRates[0].fps;
        say(`${rates.join(", ")}; ratio 3 to 1: ${ratio.toFixed(2)}`);
    }
    if (figures.trace) say(`trace: ${figures.trace}`);
    if (figures.safeAreaRects !== undefined) say(`${figures.safeAreaRects} UI rectangles clear of the safe-area insets`);
}

async function main() {
    if (!fs.existsSync(path.join(webDir, "index.html"))) {
        throw new Error(`no web build in ${webDir} (cmake --preset wasm && cmake --build --preset wasm)`);
    }
    fs.rmSync(shotDir, { recursive: true, force: true });
    fs.mkdirSync(shotDir, { recursive: true });
    const server = await serve(webDir);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const browser = await chromium.launch(launchOptions());
    const figures = {};
    let failed = 0;
    const only = process.env.BROWSER_TEST_ONLY;
    try {
        for (const [name, check] of checks) {
            if (only && !only.split("|").some((part) => name.includes(part))) continue;
            const t0 = Date.now();
            try {
                await check(browser, origin, figures, server);
                console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
            } catch (error) {
                ++failed;
                console.log(`FAIL ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)\n     ${error.message}`);
            }
        }
    } finally {
        await browser.close();
        server.close();
    }
    printFigures(figures);
    console.log(`browser test: ${failed ? failed + " failed" : "all passed"} in ` +
                `${((Date.now() - started) / 1000).toFixed(1)} s; screenshots in ${shotDir}`);
    process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
    console.error(`browser test: ${error.message}`);
    process.exitCode = 1;
});
