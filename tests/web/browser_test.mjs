// The page of web/ (built by scripts/build-web.sh) in headless Chromium,
// served from a copy of its folder on 127.0.0.1 with the snapshot tool of
// its test mode beside it: the first start's advice, the installation from
// A: and a key, the main menu, the entry HELLO made and run, the mouse
// switched on, the pointer over GAMES and a click on it, drive C: saved and
// the page reloaded on the installed system; no request may go anywhere but
// the page's server. The PC's screen is read as text through the page's
// test mode.
//
//   node tests/web/browser_test.mjs --build BUILD [--screenshot FILE.png]
//
// BUILD holds web/, web-npm/ (the packages) and dos/dos-tools/. With
// --screenshot it writes the picture of the page showing the menu.
// Chromium is `chromium` on PATH, or ZV_CHROMIUM. Everything it and the
// driver write goes to a scratch folder, removed at the end.

import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { parseArgs } from "node:util";

import { DosScreen } from "./dos_screen.mjs";
import { serveFolder } from "./page_server.mjs";

const { values: options } = parseArgs({
    options: { build: { type: "string" }, screenshot: { type: "string" } },
});
if (options.build === undefined) {
    console.error("usage: browser_test.mjs --build BUILD [--screenshot FILE.png]");
    process.exit(2);
}
const build = path.resolve(options.build);
const screenshot = options.screenshot && path.resolve(options.screenshot);

function onPath(program) {
    for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
        const candidate = path.join(folder, program);
        try {
            fs.accessSync(candidate, fs.constants.X_OK);
            return candidate;
        } catch {
            // not in this folder
        }
    }
    return null;
}

const chromiumPath = process.env.ZV_CHROMIUM || onPath("chromium");
if (chromiumPath === null) {
    console.error("no chromium on PATH (scripts/setup.sh installs it) and no ZV_CHROMIUM");
    process.exit(1);
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zv-browser-"));
for (const folder of ["home", "tmp", "profile"]) {
    fs.mkdirSync(path.join(scratch, folder));
}
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
    process.on(signal, () => {
        fs.rmSync(scratch, { recursive: true, force: true });
        process.exit(1);
    });
}
// Chromium and the driver's library write beneath HOME and TMPDIR.
const home = path.join(scratch, "home");
Object.assign(process.env, {
    HOME: home,
    TMPDIR: path.join(scratch, "tmp"),
    XDG_CONFIG_HOME: path.join(home, ".config"),
    XDG_CACHE_HOME: path.join(home, ".cache"),
    XDG_DATA_HOME: path.join(home, ".local", "share"),
});

const { chromium } = createRequire(path.join(build, "web-npm", "package.json"))("playwright-core");

// The places of a menu: row 3 holds its entries, 10 columns each; rows 2
// and 4 the bars, whose label starts in column 27.
const mainTitle = "        ***  Zorvant  MAGIC  MAIN  MENU  ***";
const gameTitle = "        ***  Zorvant  MAGIC  GAME  MENU  ***";
const notInstalled = "Zorvant is not installed yet: type A: and then ZORVANT to install it.";
const exitLabel = "** Click - EXIT to DOS ! **";
const barLabel = (snapshot) => snapshot.row(2).substring(26, 53);
const padded = (text) => text.padEnd(80);
const lit = 0x20;      // black on green
const unlit = 0x1e;    // yellow on blue

// The keys a user presses for a character of a command line.
const keyNames = { ":": "Shift+Semicolon", " ": "Space", "\\": "Backslash", "/": "Slash" };
function keyFor(character) {
    if (keyNames[character] !== undefined) {
        return keyNames[character];
    }
    if (/[a-z]/.test(character)) {
        return "Key" + character.toUpperCase();
    }
    if (/[A-Z]/.test(character)) {
        return "Shift+Key" + character;
    }
    if (/[0-9]/.test(character)) {
        return "Digit" + character;
    }
    throw new Error(`no key for ${JSON.stringify(character)}`);
}

async function typeLine(page, line) {
    for (const character of line) {
        await page.keyboard.press(keyFor(character));
    }
    await page.keyboard.press("Enter");
}

// The middle of a text cell (row, column from 1) on the PC's canvas.
async function cellPoint(page, row, column) {
    const box = await page.locator("#dos canvas").boundingBox();
    return [box.x + (column - 0.5) * box.width / 80, box.y + (row - 0.5) * box.height / 25];
}

// Loads the page (by load()) and returns the screen of its PC once the PC
// has drawn its first frame.
async function started(page, load) {
    await load();
    await page.waitForFunction(() => window.zorvantCi !== undefined, null, { timeout: 60000 });
    try {
        await page.waitForFunction(() => window.zorvantCi.width() > 0, null, { timeout: 30000 });
    } catch {
        throw new Error("the PC drew no first frame");
    }
    return new DosScreen(page);
}

async function waitForStatus(page, text) {
    try {
        await page.waitForFunction(
            (text) => document.getElementById("status").textContent.includes(text), text,
            { timeout: 30000 });
    } catch {
        const status = await page.textContent("#status");
        throw new Error(`the page never said "${text}"; it says "${status}"`);
    }
}

// A menu as it stands once drawn: its title, the entries of row 3 and,
// with the mouse on, the bars' label.
const menu = (title, entries, bars) => (s) => s.row(1).startsWith(title) &&
    s.row(3) === padded(entries) && (bars === undefined || barLabel(s) === bars);
const allEntries = " GAMES     GO        HELLO     ZORVANT";

// A menu without the mouse ends at once; the next command line is typed at
// the prompt below it, as a user types it. Keys typed before that prompt is
// back can be lost: DOSBox-X's shell empties the keyboard buffer after a
// program started at its prompt.
const prompt = padded("C:\\ZORVANT>");
const menuThenPrompt = (title, entries) => (s) => menu(title, entries)(s) &&
    Array.from({ length: 20 }, (_, i) => s.row(6 + i)).includes(prompt);

async function run(page, origin) {
    let screen = await started(page, () => page.goto(`${origin}/?test`));

    await screen.waitFor((s) => s.row(1) === padded(notInstalled) && s.row(2) === padded("C:\\>"),
                         "the advice to install and the prompt");

    await page.locator("#dos canvas").click();
    await typeLine(page, "a:");
    await typeLine(page, "zorvant");
    await screen.waitFor((s) => s.shows("Press any other key for AUTO-INSTALLATION."),
                         "the installation prompt");
    await page.keyboard.press("Space");
    await screen.waitFor(menuThenPrompt(mainTitle, " GAMES     GO        ZORVANT"),
                         "the main menu and the prompt");
    await waitForStatus(page, "Drive C: saved in this browser");

    // The program on drive D: that the page's five minutes put in the menu.
    await typeLine(page, "zorvant hello d hello hello /friendly");
    await screen.waitFor((s) => s.shows("press any key to continue"), "DONE! of the new entry");
    await page.keyboard.press("Space");
    await screen.waitFor(menuThenPrompt(mainTitle, allEntries), "the menu with HELLO and the prompt");
    await typeLine(page, "hello");
    await screen.waitFor((s) => s.shows("Hello from D:\\HELLO, arguments: /FRIENDLY"),
                         "HELLO running");
    await page.keyboard.press("Space");
    await screen.waitFor(menuThenPrompt(mainTitle, allEntries), "the menu after HELLO and the prompt");

    await typeLine(page, "zorvant cfg");
    await screen.waitFor((s) => s.shows("Make your Selection!"), "the settings screen");
    await page.keyboard.press("KeyM");
    await screen.waitFor((s) => s.shows("ouse = MOUSE"), "the mouse switched on");
    await page.keyboard.press("KeyD");
    await screen.waitFor(menu(mainTitle, allEntries, exitLabel), "the menu with its bars");

    const [x, y] = await cellPoint(page, 3, 5);
    await page.mouse.move(x, y);
    const gamesLit = (s) => [1, 11, 21, 31].every(
        (column) => s.attribute(3, column) === (column === 1 ? lit : unlit));
    await screen.waitFor((s) => menu(mainTitle, allEntries, "**    GO TO GAME MENU    **")(s) &&
                             s.row(4).substring(26, 53) === "**    GO TO GAME MENU    **" &&
                             gamesLit(s),
                         "GAMES lit (black on green, the others yellow on blue) and its bars");
    if (screenshot) {
        // Once the player's note on the saving has gone.
        await page.locator("#dos .alert").waitFor({ state: "detached", timeout: 30000 });
        await page.screenshot({ path: screenshot });
    }

    await page.mouse.down();
    await new Promise((resolve) => setTimeout(resolve, 100));
    await page.mouse.up();
    await screen.waitFor(menu(gameTitle, " GO        ZORVANT"), "the game menu");

    await page.locator("#save").click();
    await waitForStatus(page, "Drive C: saved in this browser");

    screen = await started(page, () => page.reload());
    const shot = await screen.waitFor(menu(mainTitle, allEntries, exitLabel),
                                      "the installed menu with the mouse after the reload");
    assert.ok(!shot.shows(notInstalled), shot.text());
    const settings = await page.evaluate(async () =>
        Array.from(await window.zorvantCi.fsReadFile("C/ZORVANT/ZOR.CFG")));
    assert.equal(Buffer.from(settings).toString("latin1"),
                 "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
}

const site = path.join(scratch, "site");
fs.cpSync(path.join(build, "web"), site, { recursive: true });
fs.mkdirSync(path.join(site, "test"));
fs.copyFileSync(path.join(build, "dos", "dos-tools", "SCRSNAP.EXE"),
                path.join(site, "test", "SCRSNAP.EXE"));
let server = null;
const foreign = [];
const unanswered = [];
// Uncaught errors of the page and its workers, such as the emulator's own
// RuntimeError when it crashes.
const pageErrors = [];
let context = null;
let failed = false;
try {
    server = await serveFolder(site);
    context = await chromium.launchPersistentContext(path.join(scratch, "profile"), {
        executablePath: chromiumPath,
        headless: true,
        // Chromium refuses to start as root with its sandbox.
        chromiumSandbox: process.getuid?.() !== 0,
        viewport: { width: 1280, height: 800 },
        args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--no-first-run", "--disable-quic"],
    });
    const local = (url) => [server.origin + "/", "blob:" + server.origin + "/", "data:"].some(
        (start) => url.startsWith(start));
    context.on("request", (request) => {
        if (!local(request.url())) {
            foreign.push(request.url());
        }
    });
    context.on("response", (response) => {
        if (response.status() >= 400) {
            unanswered.push(`${response.url()} (${response.status()})`);
        }
    });
    context.on("requestfailed",
               (request) => unanswered.push(`${request.url()} (${request.failure()?.errorText})`));
    const page = context.pages()[0] ?? await context.newPage();
    page.on("websocket", (socket) => foreign.push(socket.url()));
    page.on("pageerror", (error) => pageErrors.push(error.stack ?? String(error)));
    await run(page, server.origin);
    assert.deepEqual(foreign, [], "requests that left the page's server");
    assert.deepEqual(unanswered, [], "requests the page's server could not answer");
    assert.deepEqual(pageErrors, [], "uncaught errors of the page");
    console.log("the page installed Zorvant, ran HELLO, lit and opened GAMES and kept drive C:; " +
                "no request left 127.0.0.1");
} catch (error) {
    failed = true;
    console.error(error);
    if (foreign.length > 0) {
        console.error("requests that left the page's server:", foreign);
    }
    for (const error of pageErrors) {
        console.error("the page's error:", error);
    }
} finally {
    await context?.close();
    await server?.close();
    fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
