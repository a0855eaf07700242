// The balance report opened in headless Chromium: the program writes it for a content folder, the
// page is loaded from disk, and the check fails on any console error, page error or failed load, on
// any request that leaves the report's folder (the page must need no network), and on a plot that is
// missing or drawn empty.
//
//   node tests/web/report-test.mjs PROGRAM CONTENT_DIR OUT_DIR
//
// Exits 77 (skipped) when Chromium or playwright-core is not installed (./setup installs both).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const Skipped = 77;
const [program, content, outDir] = process.argv.slice(2);
if (!program || !content || !outDir) {
    console.error("usage: report-test.mjs PROGRAM CONTENT_DIR OUT_DIR");
    process.exit(2);
}

function findChromium() {
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
        } catch {
            // not this one
        }
    }
    return null;
}

const browserPath = findChromium();
let chromium;
try {
    ({ chromium } = await import("playwright-core"));
} catch {
    chromium = null;
}
if (!browserPath || !chromium) {
    console.log(`report-test: skipped: ${browserPath ? "playwright-core" : "chromium"} is not installed`);
    process.exit(Skipped);
}

fs.rmSync(outDir, { recursive: true, force: true });
execFileSync(program, ["--balance-report", outDir, "--content", content], { stdio: "inherit" });
const levels = fs.readdirSync(outDir).filter((name) => /^level-\d+\.svg$/.test(name)).length;
assert.ok(levels > 0, "the report wrote no level plot");

const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"];
if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
}
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
const problems = [];
try {
    const page = await browser.newPage({ viewport: { width: 800, height: 1000 } });
    page.on("console", (message) => message.type() === "error" && problems.push(`console: ${message.text()}`));
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("requestfailed", (request) => problems.push(`failed: ${request.url()}`));
    const folder = pathToFileURL(path.resolve(outDir)).href;
    page.on("request", (request) => {
        if (!request.url().startsWith(folder)) {
            problems.push(`leaves the report: ${request.url()}`);
        }
    });
    const response = await page.goto(`${folder}/index.html`, { waitUntil: "load", timeout: 30000 });
    assert.ok(response === null || response.ok(), "the page did not load");
    const plots = await page.$$eval("svg", (svgs) =>
        svgs.map((svg) => {
            const box = svg.getBoundingClientRect();
            const drawn = [...svg.querySelectorAll("polyline")].filter((line) => line.points.numberOfItems > 1);
            return { width: box.width, height: box.height, lines: drawn.length };
        }),
    );
    assert.equal(plots.length, levels + 1, "one plot per level and the difficulty curve");
    plots.forEach((plot, i) => {
        assert.ok(plot.width > 100 && plot.height > 100, `plot ${i} is drawn ${plot.width}x${plot.height}`);
        assert.ok(plot.lines >= 1, `plot ${i} has no line with points`);
    });
    await page.screenshot({ path: path.join(outDir, "report.png"), fullPage: true });
} finally {
    await browser.close();
}
assert.deepEqual(problems, [], "the page opens without errors");
console.log(`report-test: the report of ${levels} levels opened without errors`);
