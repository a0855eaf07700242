// The web build played in headless Chromium (the system's, with WebGL 2 in software), served on
// localhost by a small static server of our own. Each check opens the page as a phone would (390x844,
// touch, a device pixel ratio of 1) and reads the game through the page's debug interface,
// window.varnholt. Fingers are real touch events sent through Chromium's DevTools protocol.
//
//   node tests/web/browser-test.mjs [WEB_DIR]     (default: build/wasm/web)
//
// Screenshots go to WEB_DIR/../browser-shots. Runs every check; exits non-zero if any failed.
import { chromium } from "playwright-core";

import { serve } from "../../apps/varnholt-web/serve.mjs";

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] ?? path.join(here, "../../build/wasm/web"));
const shotDir = path.join(webDir, "../browser-shots");
const phone = { width: 390, height: 844 };
const started = Date.now();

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

    static async open(browser, origin, query, { initScript } = {}) {
        const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, hasTouch: true,
                                                   isMobile: true });
        if (initScript) await context.addInitScript(initScript);
        const page = await context.newPage();
        const game = new GamePage(context, page, origin);
        game.cdp = await context.newCDPSession(page);
        await game.goto(query);
        return game;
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
    figures.firstFrameReloadsMs = [];
    for (let i = 0; i < 3; ++i) figures.firstFrameReloadsMs.push(Math.round(await game.reload()));
    await game.close();
}

// The drawing buffer follows the CSS size times the device pixel ratio, also when the phone turns.
async function sizing(browser, origin) {
    const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, hasTouch: true,
                                               isMobile: true });
    const page = await context.newPage();
    await page.goto(`${origin}/index.html?seed=1`);
    const size = () => page.evaluate(() => {
        const c = document.getElementById("canvas");
        return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    await page.waitForFunction(() => window.varnholt.frames() >= 2, null, { timeout: 30000 });
    assert.deepEqual(await size(), [780, 1688, 390, 844], "portrait at a pixel ratio of 2: twice the CSS size");
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.getElementById("canvas").width === 1688, null, { timeout: 10000 })
        .catch(() => {});
    assert.deepEqual(await size(), [1688, 780, 844, 390], "turned to landscape: the buffer follows");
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
    assert.ok(!asked.includes("app.wasm"), "the game is not even downloaded");
    await context.close();
}

async function dragSteers(browser, origin) {
    const game = await GamePage.open(browser, origin, "?seed=1");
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

const checks = [
    ["the first frame is drawn, with the sky", firstFrame],
    ["the canvas follows the pixel ratio and the phone's rotation", sizing],
    ["without WebGL 2 the page says so", noWebGl2],
    ["a one-finger drag steers the runner (also after a canceled finger), and so does the mouse", dragSteers],
    ["level 1 completes, Next starts level 2, a reload starts at level 2", levelsAndReload],
    ["with local storage throwing, one warning and play goes on", storageThrows],
    ["hiding the page or taking its focus pauses simulated time", hidingPauses],
    ["sound off in the settings is kept across a reload", soundSettingKept],
];

async function main() {
    if (!fs.existsSync(path.join(webDir, "app.wasm"))) {
        throw new Error(`no web build in ${webDir} (cmake --preset wasm && cmake --build --preset wasm)`);
    }
    fs.rmSync(shotDir, { recursive: true, force: true });
    const server = await serve(webDir);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const browser = await chromium.launch({
        executablePath: findChromium(),
        headless: true,
        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    });
    const figures = {};
    let failed = 0;
    const only = process.env.BROWSER_TEST_ONLY;
    try {
        for (const [name, check] of checks) {
            if (only && !name.includes(only)) continue;
            const t0 = Date.now();
            try {
                await check(browser, origin, figures);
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
    if (figures.firstFrameMs !== undefined) {
        console.log(`browser test: first frame drawn ${figures.firstFrameMs} ms after navigation ` +
                    `(a new browser), ${figures.firstFrameReloadsMs.join(", ")} ms on reloads`);
    }
    console.log(`browser test: ${failed ? failed + " failed" : "all passed"} in ` +
                `${((Date.now() - started) / 1000).toFixed(1)} s; screenshots in ${shotDir}`);
    process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
    console.error(`browser test: ${error.message}`);
    process.exitCode = 1;
});
