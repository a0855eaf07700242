// Turns the linked web build into the site a static host serves, and trims the content it carries.
//
//   node pack-site.mjs content CONTENT_DIR OUT_DIR
//       Copies the game's content without what only other programs read (the samples) and with the
//       whitespace outside strings taken out of each JSON file (every token is kept byte for byte, so
//       every number reads exactly as before). The link packs OUT_DIR into app.data.
//   node pack-site.mjs site LINK_DIR PAGE_DIR SITE_DIR
//       LINK_DIR holds the linker's app.js, app.wasm and app.data; PAGE_DIR the page's templates
//       (index.html, sw.js). Writes SITE_DIR afresh:
//       - app.HASH.js, app.HASH.wasm, app.HASH.data, the icons and the manifest, each named by a hash of
//         its bytes, so that a host may keep them for a year ("immutable"): a new build has new names;
//       - index.html, naming those files (and the sizes the loading bar counts to), and sw.js, the
//         service worker that precaches them: the two files a host must revalidate on every visit;
//       - beside each file that compresses, FILE.br (brotli, quality 11) and FILE.gz (gzip, level 9),
//         for a server to send as they are to a browser that accepts them.
//       Prints each file's size as it goes over the wire (brotli where it has one).
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { colours, iconPng, iconSvg } from "./draw-icons.mjs";

const skippedContent = new Set(["samples"]); // the samples program's scenes, never read by the game

function fail(message) {
    console.error(`pack-site: ${message}`);
    process.exit(1);
}

// JSON with the whitespace between tokens removed; strings (and escapes in them) copied as they are.
export function stripJsonWhitespace(text) {
    let out = "";
    let inString = false;
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        if (inString) {
            out += c;
            if (c === "\\") {
                out += text[++i] ?? "";
            } else if (c === '"') {
                inString = false;
            }
        } else if (c === '"') {
            inString = true;
            out += c;
        } else if (c !== " " && c !== "\t" && c !== "\n" && c !== "\r") {
            out += c;
        }
    }
    if (inString) throw new Error("a string is not closed");
    return out;
}

function packContent(source, target) {
    fs.rmSync(target, { recursive: true, force: true });
    const copy = (from, to) => {
        fs.mkdirSync(to, { recursive: true });
        for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
            const [src, dst] = [path.join(from, entry.name), path.join(to, entry.name)];
            if (entry.isDirectory()) {
                if (from !== source || !skippedContent.has(entry.name)) copy(src, dst);
            } else if (entry.name.endsWith(".json")) {
                try {
                    fs.writeFileSync(dst, stripJsonWhitespace(fs.readFileSync(src, "utf8")));
                } catch (error) {
                    fail(`${src}: ${error.message}`);
                }
            } else {
                fs.copyFileSync(src, dst);
            }
        }
    };
    copy(source, target);
}

const hashOf = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);

function hashedName(name, bytes) {
    const dot = name.indexOf(".");
    return `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
}

function fill(template, values, file) {
    return template.replace(/@([A-Z_]+)@/g, (match, key) => {
        if (!(key in values)) fail(`${file}: no value for ${match}`);
        return values[key];
    });
}

function readTemplate(dir, name) {
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) fail(`no ${file}`);
    return fs.readFileSync(file, "utf8");
}

// Writes `bytes` as SITE_DIR/name and, where compression pays, name.br and name.gz; returns the bytes a
// browser that accepts brotli receives.
function writeAsset(dir, name, bytes) {
    fs.writeFileSync(path.join(dir, name), bytes);
    const br = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                          [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
                                                          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
    if (br.length > bytes.length * 0.95) return bytes.length; // already compressed (a PNG)
    fs.writeFileSync(path.join(dir, name + ".br"), br);
    fs.writeFileSync(path.join(dir, name + ".gz"), zlib.gzipSync(bytes, { level: 9 }));
    return br.length;
}

function packSite(linkDir, pageDir, siteDir) {
    const read = (name) => {
        const file = path.join(linkDir, name);
        if (!fs.existsSync(file)) fail(`no ${file}: link the web program first`);
        return fs.readFileSync(file);
    };
    const [js, wasm, data] = ["app.js", "app.wasm", "app.data"].map(read);
    const svg = Buffer.from(iconSvg());
    const png = iconPng(192);
    const files = new Map(); // name in the site -> bytes
    const add = (name, bytes) => {
        const hashed = hashedName(name, bytes);
        files.set(hashed, bytes);
        return hashed;
    };
    const names = { js: add("app.js", js), wasm: add("app.wasm", wasm), data: add("app.data", data),
                    png: add("icon-192.png", png), svg: add("icon.svg", svg) };
    const manifest = {
        id: "./",
        name: "Varnholt",
        short_name: "Varnholt",
        start_url: "./",
        scope: "./",
        display: "standalone",
        orientation: "portrait",
        theme_color: colours.skyTop,
        background_color: colours.skyTop,
        icons: [{ src: names.png, sizes: "192x192", type: "image/png" },
                { src: names.svg, sizes: "any", type: "image/svg+xml" }],
    };
    names.manifest = add("manifest.webmanifest", Buffer.from(JSON.stringify(manifest)));
    const precached = [...files.keys()];
    const page = fill(readTemplate(pageDir, "index.html"), {
        APP_JS: names.js, APP_WASM: names.wasm, APP_DATA: names.data, WASM_BYTES: String(wasm.length),
        DATA_BYTES: String(data.length), MANIFEST: names.manifest, THEME: colours.skyTop,
        SKY_TOP: colours.skyTop, SKY_BOTTOM: colours.skyBottom, GATE: colours.gate,
        FAVICON: "data:image/svg+xml," + encodeURIComponent(iconSvg()),
    }, "index.html");
    // The worker names the build by all it caches, the page included: a change to any of them is a new
    // sw.js, which is what browsers look for.
    const version = hashOf(Buffer.from([...precached, page].join("\n")));
    const worker = fill(readTemplate(pageDir, "sw.js"), { VERSION: version, FILES: JSON.stringify(precached) },
                        "sw.js");
    files.set("index.html", Buffer.from(page));
    files.set("sw.js", Buffer.from(worker));

    fs.rmSync(siteDir, { recursive: true, force: true });
    fs.mkdirSync(siteDir, { recursive: true });
    let firstVisit = 0;
    for (const [name, bytes] of files) {
        const sent = writeAsset(siteDir, name, bytes);
        firstVisit += sent;
        console.log(`-- web: ${name}: ${bytes.length} bytes, ${sent} over the wire`);
    }
    console.log(`-- web: ${firstVisit} bytes over the wire for every file once (brotli)`);
}

const [command, ...args] = process.argv.slice(2);
if (command === "content" && args.length === 2) {
    packContent(...args);
} else if (command === "site" && args.length === 3) {
    packSite(...args);
} else {
    fail("usage: pack-site.mjs content CONTENT_DIR OUT_DIR | site LINK_DIR PAGE_DIR SITE_DIR");
}
