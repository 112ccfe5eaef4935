// The PC's screen in the page, as text: the snapshots that SCRSNAP writes to
// T:\SNAP.BIN (dos/tools/scrsnap.cpp: 80 x 25 cells of character and
// attribute, the cursor, the mouse, the snapshot's number), read through the
// command interface that the page's test mode gives (window.zorvantCi).

const snapshotSize = 4010;
// A snapshot counts as taken after an input when it is this many snapshots
// (of two timer ticks each) later: the programs have polled many times.
const snapshotsAfterInput = 3;

export class Snapshot {
    constructor(bytes) {
        this.bytes = bytes;
        this.number = bytes[4008] | (bytes[4009] << 8);
    }

    // Row 1 to 25 as text (code page 437 bytes as Latin-1 characters).
    row(row) {
        let text = "";
        for (let column = 0; column < 80; ++column) {
            text += String.fromCharCode(this.bytes[((row - 1) * 80 + column) * 2]);
        }
        return text;
    }

    attribute(row, column) {
        return this.bytes[((row - 1) * 80 + column - 1) * 2 + 1];
    }

    shows(text) {
        for (let row = 1; row <= 25; ++row) {
            if (this.row(row).includes(text)) {
                return true;
            }
        }
        return false;
    }

    text() {
        const rows = [];
        for (let row = 1; row <= 25; ++row) {
            rows.push(`  [${this.row(row)}]`);
        }
        return rows.join("\n");
    }
}

// One for each load of the page: the snapshots count from 1 again.
export class DosScreen {
    constructor(page) {
        this.page = page;
        this.last = 0;
        // A read of the file while SCRSNAP replaces it (delete, then rename)
        // never answers, and the command interface then refuses that name
        // for good: each such read moves on to another spelling of the path.
        this.spelling = 0;
    }

    async read() {
        const path = "T/" + "./".repeat(this.spelling) + "SNAP.BIN";
        const bytes = await this.page.evaluate(async (path) => {
            const ci = window.zorvantCi;
            const tree = await ci.fsTree();
            const folder = (tree.nodes ?? []).find((node) => node.name === "T");
            if (!(folder?.nodes ?? []).some((node) => node.name === "SNAP.BIN")) {
                return [];
            }
            const late = new Promise((resolve) => setTimeout(() => resolve(null), 2000));
            const file = await Promise.race([ci.fsReadFile(path), late]);
            return file === null ? null : Array.from(file);
        }, path);
        if (bytes === null) {
            ++this.spelling;
            return null;
        }
        return bytes.length === snapshotSize ? new Snapshot(bytes) : null;
    }

    // The first snapshot taken a while after the last one waited for that
    // passes the test; an error naming what and showing the last screen when
    // none comes in time.
    async waitFor(test, what, seconds = 30) {
        const first = this.last + snapshotsAfterInput;
        const deadline = Date.now() + seconds * 1000;
        let last = null;
        while (Date.now() < deadline) {
            const snapshot = await this.read();
            if (snapshot !== null) {
                last = snapshot;
                if (snapshot.number >= first && test(snapshot)) {
                    this.last = snapshot.number;
                    return snapshot;
                }
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        const screen = last === null ? "(none)" : `(snapshot ${last.number})\n${last.text()}`;
        throw new Error(`the PC never showed ${what}; the last screen ${screen}`);
    }
}
