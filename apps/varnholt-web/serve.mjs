// A small static server for the web build, on localhost only, that serves it as a real host should:
//
//   node apps/varnholt-web/serve.mjs [WEB_DIR] [PORT]     (default: build/wasm/web, 8000; prints the URL)
//
// - Encoding: the best precompressed file the browser accepts (FILE.br, then FILE.gz, written by the
//   build), with Content-Encoding and Vary: Accept-Encoding; the file as it is otherwise.
// - Caching: the content-hashed files (a name with a hash, app.0123456789ab.wasm) are kept a year and
//   never revalidated; the page and the service worker's script (the only fixed names) are revalidated
//   on every use: an ETag, and 304 Not Modified while it matches.
// - Only GET and HEAD of the build's own files; anything else is 404 (or 405 for other methods).
//
// The browser test imports serve(), lets it pick a free port (0), reads what it sent (server.sent: one
// entry a response, with the bytes written) and can slow it to a phone's link (options.link: a
// bandwidth shared by all responses, and a round trip before each response, two on a new connection).
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".svg": "image/svg+xml",
                ".webmanifest": "application/manifest+json" };
const hashed = /\.[0-9a-f]{12}\./; // pack-site.mjs names
const encodings = [["br", ".br"], ["gzip", ".gz"]]; // best first

export const cacheControl = (name) =>
    hashed.test(path.basename(name)) ? "public, max-age=31536000, immutable" : "no-cache";

// The encodings the request's Accept-Encoding allows (a q of 0 refuses one).
function accepted(header) {
    const allowed = new Set();
    for (const part of (header ?? "").split(",")) {
        const [name, ...params] = part.trim().toLowerCase().split(";");
        const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
        if (name && !(q && Number(q.slice(2)) === 0)) allowed.add(name);
    }
    return allowed;
}

const etags = new Map(); // file -> [mtime, tag]
function etagOf(file, stat) {
    const known = etags.get(file);
    if (known && known[0] === stat.mtimeMs) return known[1];
    const tag = `"${crypto.createHash("sha256").update(fs.readFileSync(file)).digest("base64url").slice(0, 16)}"`;
    etags.set(file, [stat.mtimeMs, tag]);
    return tag;
}

// A link of `bitsPerSecond`, shared in turns (16 KB chunks) by every response being sent, and
// `roundTripMs` before each response starts (two round trips on a new connection: its handshake).
class Link {
    constructor({ bitsPerSecond, roundTripMs }) {
        this.bytesPerMs = bitsPerSecond / 8000;
        this.roundTripMs = roundTripMs;
        this.queue = [];
        this.pumping = false;
        this.busyUntil = 0;
    }

    wait(ms) {
        return new Promise((resolve) => setTimeout(resolve, ms));
    }

    async firstByte(socket) {
        const trips = socket.usedBefore ? 1 : 2;
        socket.usedBefore = true;
        await this.wait(trips * this.roundTripMs);
    }

    send(response, body) {
        return new Promise((resolve) => {
            this.queue.push({ response, body, offset: 0, resolve });
            if (!this.pumping) this.pump();
        });
    }

    pump() {
        const job = this.queue.shift();
        this.pumping = Boolean(job);
        if (!job) return;
        const chunk = job.body.subarray(job.offset, job.offset + 16384);
        job.offset += chunk.length;
        const now = performance.now();
        this.busyUntil = Math.max(this.busyUntil, now) + chunk.length / this.bytesPerMs;
        setTimeout(() => {
            job.response.write(chunk);
            if (job.offset < job.body.length) {
                this.queue.push(job);
            } else {
                job.resolve();
            }
            this.pump();
        }, Math.max(0, this.busyUntil - now));
    }
}

export function serve(dir, port = 0, options = {}) {
    const root = path.resolve(dir);
    const sent = [];
    let link = options.link ? new Link(options.link) : null;
    const server = http.createServer(async (request, response) => {
        const url = new URL(request.url, "http://localhost");
        let name;
        try {
            name = decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname);
        } catch {
            name = "/";
        }
        const file = path.join(root, path.normalize(name));
        const found = file.startsWith(root + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile() &&
                      !/\.(br|gz)$/.test(file);
        const headers = {};
        let status = 200;
        let body = Buffer.alloc(0);
        if (!["GET", "HEAD"].includes(request.method)) {
            status = 405;
            headers.Allow = "GET, HEAD";
        } else if (!found) {
            status = 404;
        } else {
            const allowed = accepted(request.headers["accept-encoding"]);
            const [encoding, suffix] = encodings.find(([e, s]) => allowed.has(e) && fs.existsSync(file + s)) ?? [];
            const chosen = encoding ? file + suffix : file;
            const tag = etagOf(chosen, fs.statSync(chosen));
            Object.assign(headers, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
                                     "Cache-Control": cacheControl(file), ETag: tag });
            if (fs.existsSync(file + ".br") || fs.existsSync(file + ".gz")) headers.Vary = "Accept-Encoding";
            if (encoding) headers["Content-Encoding"] = encoding;
            if (request.headers["if-none-match"] === tag) {
                status = 304;
            } else {
                body = fs.readFileSync(chosen);
                headers["Content-Length"] = body.length;
            }
        }
        if (request.method === "HEAD") body = Buffer.alloc(0);
        if (link) await link.firstByte(request.socket);
        const entry = { url: url.pathname, status, encoding: headers["Content-Encoding"] ?? null, bytes: body.length,
                        wire: 0 };
        sent.push(entry);
        const before = request.socket.bytesWritten;
        response.on("finish", () => {
            entry.wire = request.socket.bytesWritten - before; // headers and body, as they went out
        });
        response.writeHead(status, headers);
        if (link && body.length) await link.send(response, body);
        response.end(link ? undefined : body);
    });
    server.sent = sent;
    // Changes the link for the responses from now on (null: full speed).
    server.setLink = (options) => {
        link = options ? new Link(options) : null;
    };
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => resolve(server));
    });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const here = path.dirname(fileURLToPath(import.meta.url));
    const dir = path.resolve(process.argv[2] ?? path.join(here, "../../build/wasm/web"));
    if (!fs.existsSync(path.join(dir, "index.html"))) {
        console.error(`serve: no web build in ${dir} (cmake --preset wasm && cmake --build --preset wasm)`);
        process.exit(1);
    }
    const server = await serve(dir, Number(process.argv[3] ?? 8000));
    console.log(`Varnholt: open http://127.0.0.1:${server.address().port}/ (Ctrl+C stops the server)`);
}
