// A plain static server for the page's folder on 127.0.0.1, as
// `python3 -m http.server` serves it, plus extra files at fixed paths (the
// test mode's snapshot tool). It keeps every path it could not serve.

import fs from "node:fs/promises";
import http from "node:http";
import path from "node:path";

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".woff": "font/woff",
    ".txt": "text/plain; charset=utf-8",
};

export async function serveFolder(folder, extras) {
    const root = path.resolve(folder);
    const missing = [];
    const server = http.createServer(async (request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
        const inside = path.resolve(root, "." + (name.endsWith("/") ? name + "index.html" : name));
        const file = extras[name] ?? inside;
        try {
            if (extras[name] === undefined && !inside.startsWith(root + path.sep)) {
                throw new Error("outside the folder");
            }
            const body = await fs.readFile(file);
            response.writeHead(200, {
                "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
            });
            response.end(body);
        } catch {
            missing.push(name);
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        missing,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}
