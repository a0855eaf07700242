// A tiny static server for the web build, on localhost only: the build's own files and nothing else.
//
//   node apps/varnholt-web/serve.mjs [WEB_DIR] [PORT]     (default: build/wasm/web, 8000; prints the URL)
//
// The browser test imports serve() and lets it pick a free port (0).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };

export function serve(dir, port = 0) {
    const root = path.resolve(dir);
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, "http://localhost");
        const name = decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname);
        const file = path.join(root, path.normalize(name));
        if (!["GET", "HEAD"].includes(request.method) || !file.startsWith(root + path.sep) || !fs.existsSync(file) ||
            !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
                                  "Cache-Control": "no-store" });
        fs.createReadStream(file).pipe(response);
    });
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
