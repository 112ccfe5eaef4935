// A real DOS PC in Node for the tests: DOSBox-X from the emulators package
// (its dosboxXNode back end), with no window, its drives in memory.
//
//   node dos_pc.js ROOT
//
// ROOT holds dosbox.conf and the drive folders (a, c, d, t), which are
// loaded into the emulator's memory at the same relative paths (as a zip
// bundle, which keeps empty folders too), so that the configuration mounts
// them as "MOUNT C c". While it runs:
//
// - the snapshot that SCRSNAP writes to C:\SNAP.BIN is copied to
//   ROOT/c/SNAP.BIN each time its count changes (written under another name
//   and renamed, so a reader only ever sees a whole one);
// - standard input takes one command a line:
//     move FX FY     the pointer to that share of the screen's width and
//                    height (0 to 1)
//     button N 0|1   mouse button N (0 left, 1 right, 2 middle) up or down
//     key NAME       a key pressed and let go: Enter, a letter or a digit
//     end            the drives written back over ROOT's folders, then the end
// - standard output says "ready" once the PC runs and "done" at the end;
//   standard error gets what DOSBox-X writes to its console.
//
// A failure ends it with status 1 and the reason on standard error; so does
// the end of standard input before "end".

"use strict";

const fs = require("fs");
const path = require("path");
const fflate = require("fflate");

require("emulators");
const emulators = global.emulators;
emulators.pathPrefix = path.dirname(require.resolve("emulators")) + "/";

const drive_folders = ["a", "c", "d", "t"];
const snapshot = { name: "SNAP.BIN", size: 4010, count_at: 4008 };
const poll_ms = 20;

// The package's key codes (those of GLFW).
function key_code(name) {
    if (name === "Enter") {
        return 257;
    }
    if (/^[a-zA-Z0-9]$/.test(name)) {
        return name.toUpperCase().charCodeAt(0);
    }
    throw new Error("no key named " + name);
}

// A host folder as fflate takes it: a file's bytes under its name, a folder
// as an object of the same kind.
function folder_tree(folder) {
    const tree = {};
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
        const full = path.join(folder, entry.name);
        tree[entry.name] = entry.isDirectory() ? folder_tree(full) : fs.readFileSync(full);
    }
    return tree;
}

function fail(message) {
    process.stderr.write("dos_pc: " + message + "\n");
    process.exit(1);
}

// A failed read of a name leaves the package's promise for it behind, so that
// every later read of that name is refused; the same file under a spelling
// of its path not yet used ("c/./SNAP.BIN") is read afresh.
class FileReader {
    constructor(ci) {
        this.ci = ci;
        this.spellings = {};
    }

    async read(folder, name) {
        const key = folder + "/" + name;
        const spelling = folder + "/" + "./".repeat(this.spellings[key] || 0) + name;
        try {
            return await this.ci.fsReadFile(spelling);
        } catch (error) {
            this.spellings[key] = (this.spellings[key] || 0) + 1;
            return null;
        }
    }
}

function find_node(tree, names) {
    let node = tree;
    for (const name of names) {
        node = (node.nodes || []).find((child) => child.name === name);
        if (node === undefined) {
            return null;
        }
    }
    return node;
}

// Copies SCRSNAP's snapshot to the host when a new one is there. The file
// is asked for only once the tree shows it, as SCRSNAP makes it a while
// after the start.
class SnapshotMirror {
    constructor(ci, reader, root) {
        this.ci = ci;
        this.reader = reader;
        this.target = path.join(root, "c", snapshot.name);
        this.seen = false;
        this.count = -1;
    }

    async poll() {
        if (!this.seen) {
            this.seen = find_node(await this.ci.fsTree(), ["c", snapshot.name]) !== null;
            if (!this.seen) {
                return;
            }
        }
        const bytes = await this.reader.read("c", snapshot.name);
        if (bytes === null || bytes.length !== snapshot.size) {
            return;
        }
        const count = bytes[snapshot.count_at] | (bytes[snapshot.count_at + 1] << 8);
        if (count === this.count) {
            return;
        }
        this.count = count;
        fs.writeFileSync(this.target + ".part", bytes);
        fs.renameSync(this.target + ".part", this.target);
    }
}

// The emulator's drive folders over the host's: each replaced whole, so that
// files deleted in DOS are gone on the host too.
async function write_back(ci, reader, root) {
    const tree = await ci.fsTree();
    for (const folder of drive_folders) {
        const node = find_node(tree, [folder]);
        const host = path.join(root, folder);
        fs.rmSync(host, { recursive: true, force: true });
        fs.mkdirSync(host);
        if (node !== null) {
            await write_nodes(reader, node, folder, host);
        }
    }
}

async function write_nodes(reader, node, prefix, host) {
    for (const child of node.nodes || []) {
        const relative = prefix + "/" + child.name;
        const target = path.join(host, child.name);
        if (child.nodes !== null) {
            fs.mkdirSync(target);
            await write_nodes(reader, child, relative, target);
        } else {
            const bytes = await reader.read(prefix, child.name);
            if (bytes === null) {
                throw new Error("cannot read " + relative + " back");
            }
            fs.writeFileSync(target, bytes);
        }
    }
}

function obey(ci, words) {
    switch (words[0]) {
        case "move":
            ci.sendMouseMotion(Number(words[1]), Number(words[2]));
            return;
        case "button":
            ci.sendMouseButton(Number(words[1]), words[2] === "1");
            return;
        case "key":
            ci.simulateKeyPress(key_code(words[1]));
            return;
    }
    throw new Error("no command " + words[0]);
}

async function main() {
    const root = process.argv[2];
    if (root === undefined) {
        fail("usage: node dos_pc.js ROOT");
    }
    const drives = {};
    for (const folder of drive_folders) {
        const host = path.join(root, folder);
        if (fs.existsSync(host)) {
            drives[folder] = folder_tree(host);
        }
    }
    const configuration = fs.readFileSync(path.join(root, "dosbox.conf"), "utf8");
    const ci = await emulators.dosboxXNode([
        { dosboxConf: configuration, jsdosConf: { version: emulators.version } },
        fflate.zipSync(drives, { level: 0 }),
    ]);
    // What DOSBox-X writes to its console goes to standard error: the log a
    // failed test shows.
    ci.events().onStdout((text) => process.stderr.write(text));
    const reader = new FileReader(ci);
    const mirror = new SnapshotMirror(ci, reader, root);

    const lines = [];
    let input_open = true;
    let pending = "";
    process.stdin.setEncoding("utf8");
    process.stdin.on("data", (text) => {
        pending += text;
        const parts = pending.split("\n");
        pending = parts.pop();
        lines.push(...parts);
    });
    process.stdin.on("end", () => {
        input_open = false;
    });

    process.stdout.write("ready\n");
    for (;;) {
        while (lines.length > 0) {
            const words = lines.shift().trim().split(/\s+/);
            if (words[0] === "end") {
                ci.pause();
                await write_back(ci, reader, root);
                process.stdout.write("done\n");
                process.exit(0);
            }
            if (words[0] !== "") {
                obey(ci, words);
            }
        }
        if (!input_open) {
            fail("standard input ended before \"end\"");
        }
        await mirror.poll();
        await new Promise((resolve) => setTimeout(resolve, poll_ms));
    }
}

main().catch((error) => fail(error.stack || String(error)));
