// The page's folder served as README says: `python3 -m http.server`, bound
// to 127.0.0.1, on a free port.

import { spawn } from "node:child_process";

export function serveFolder(folder) {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                     "--directory", folder],
                         { stdio: ["ignore", "pipe", "ignore"] });
    const close = () => new Promise((resolve) => {
        if (server.exitCode !== null || server.signalCode !== null) {
            resolve();
            return;
        }
        server.once("exit", resolve);
        server.kill();
    });
    return new Promise((resolve, reject) => {
        let said = "";
        server.on("error", reject);
        server.on("exit", () => reject(new Error(`python3 -m http.server ended: ${said}`)));
        server.stdout.on("data", (data) => {
            said += data;
            const port = said.match(/port (\d+)/);
            if (port !== null) {
                resolve({ origin: `http://127.0.0.1:${port[1]}`, close });
            }
        });
    });
}
