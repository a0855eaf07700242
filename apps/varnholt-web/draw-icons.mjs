// The web app's icons, drawn here from the game's own shapes and colours: a stack of three teeth on the
// first level's sky, with the yellow of the game's buttons beneath. No image files are kept: the build
// draws a PNG for the manifest (home screen, install prompt) and writes the same picture as SVG: the
// manifest's icon for every other size, and the page's favicon.
//
// The picture is defined once, as shapes in a 100 x 100 square (`shapes`); the PNG rasteriser and the SVG
// writer both read it.
import zlib from "node:zlib";

export const colours = { skyTop: "#5AB6F0", skyBottom: "#DDF1FF", tooth: "#FFFFFF", shade: "#D8E4EE",
                         gate: "#FFD23F" };

// A tooth: a rounded crown over two roots, its top left at (x, y), `w` wide, with a shaded rim `rim`
// wide around it so that stacked teeth stay apart.
function tooth(x, y, w, rim) {
    const parts = (grow, fill) => [
        { kind: "rect", x: x - grow, y: y - grow, w: w + 2 * grow, h: w * 0.5 + 2 * grow, r: w * 0.24 + grow, fill },
        { kind: "ellipse", cx: x + w * 0.28, cy: y + w * 0.5, rx: w * 0.2 + grow, ry: w * 0.3 + grow, fill },
        { kind: "ellipse", cx: x + w * 0.72, cy: y + w * 0.5, rx: w * 0.2 + grow, ry: w * 0.3 + grow, fill },
    ];
    return [...parts(rim, colours.shade), ...parts(0, colours.tooth)];
}

// The lowest tooth first: each tooth above is drawn over the one below it.
export const shapes = [
    { kind: "rect", x: 18, y: 80, w: 64, h: 8, r: 4, fill: colours.gate },
    ...tooth(31, 52, 38, 1.6),
    ...tooth(31, 32, 38, 1.6),
    ...tooth(31, 12, 38, 1.6),
];

function parseColour(hex) {
    return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

function inside(shape, x, y) {
    if (shape.kind === "ellipse") {
        const dx = (x - shape.cx) / shape.rx, dy = (y - shape.cy) / shape.ry;
        return dx * dx + dy * dy <= 1;
    }
    const r = Math.min(shape.r, shape.w / 2, shape.h / 2);
    const nx = Math.min(Math.max(x, shape.x + r), shape.x + shape.w - r);
    const ny = Math.min(Math.max(y, shape.y + r), shape.y + shape.h - r);
    const inBox = x >= shape.x && x <= shape.x + shape.w && y >= shape.y && y <= shape.y + shape.h;
    return inBox && (x - nx) ** 2 + (y - ny) ** 2 <= r * r;
}

function skyAt(v) {
    const [top, bottom] = [parseColour(colours.skyTop), parseColour(colours.skyBottom)];
    return top.map((c, i) => c + (bottom[i] - c) * v);
}

// The colour of one sample point (in the 100-unit square): the last shape that covers it, or the sky.
function sample(x, y) {
    for (let i = shapes.length - 1; i >= 0; --i) {
        if (inside(shapes[i], x, y)) return parseColour(shapes[i].fill);
    }
    return skyAt(y / 100);
}

// RGB pixels of the picture at `size` pixels a side, each pixel the mean of 4 x 4 samples.
function rasterise(size) {
    const pixels = Buffer.alloc(size * size * 3);
    const grid = 4;
    for (let py = 0; py < size; ++py) {
        for (let px = 0; px < size; ++px) {
            const sum = [0, 0, 0];
            for (let sy = 0; sy < grid; ++sy) {
                for (let sx = 0; sx < grid; ++sx) {
                    const c = sample((px + (sx + 0.5) / grid) * 100 / size, (py + (sy + 0.5) / grid) * 100 / size);
                    for (let i = 0; i < 3; ++i) sum[i] += c[i];
                }
            }
            for (let i = 0; i < 3; ++i) pixels[3 * (py * size + px) + i] = Math.round(sum[i] / (grid * grid));
        }
    }
    return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(kind, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(kind, 4, "latin1");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
}

// An 8-bit RGB PNG of the icon, `size` pixels a side. Each row is stored as its difference from the row
// above (filter "up"): the sky changes slowly downwards, so most of each row is zeros.
export function iconPng(size) {
    const pixels = rasterise(size);
    const stride = size * 3;
    const rows = Buffer.alloc(size * (stride + 1));
    for (let y = 0; y < size; ++y) {
        rows[y * (stride + 1)] = 2;
        for (let x = 0; x < stride; ++x) {
            const above = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            rows[y * (stride + 1) + 1 + x] = (pixels[y * stride + x] - above) & 255;
        }
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header.set([8, 2, 0, 0, 0], 8); // 8 bits a channel, RGB, deflate, no interlace
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                          chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

// The same picture as SVG: the manifest's scalable icon, and the favicon (a data: URL in the page, so
// that it costs no request).
export function iconSvg() {
    const round = (v) => Math.round(v * 10) / 10;
    const body = shapes.map((s) => s.kind === "ellipse"
        ? `<ellipse cx="${round(s.cx)}" cy="${round(s.cy)}" rx="${round(s.rx)}" ry="${round(s.ry)}" fill="${s.fill}"/>`
        : `<rect x="${round(s.x)}" y="${round(s.y)}" width="${round(s.w)}" height="${round(s.h)}" ` +
          `rx="${round(Math.min(s.r, s.w / 2, s.h / 2))}" fill="${s.fill}"/>`).join("");
    return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><defs><linearGradient id="s" x2="0" ` +
           `y2="1"><stop offset="0" stop-color="${colours.skyTop}"/><stop offset="1" ` +
           `stop-color="${colours.skyBottom}"/></linearGradient></defs><rect width="100" height="100" ` +
           `rx="18" fill="url(#s)"/>${body}</svg>`;
}
