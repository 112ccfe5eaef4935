// Starts the DOS PC of the page and keeps its drive C: in the browser.
"use strict";

// The emulator the PC runs on: "dosbox" or "dosboxX". With "dosboxX" the
// page runs DOSBox-X's build that pauses through the browser's WebAssembly
// promise integration (JSPI), and DOSBox where the browser lacks JSPI: the
// package's other DOSBox-X build crashes with a RuntimeError now and then in
// its shell, at CLS above all, which every batch file of Zorvant starts with.
// DOSBox-X stays off for another reason: its shell empties the keyboard
// buffer around a program started at its prompt, so a click on an entry of
// a menu that ZORVANT started there (after the installation, ZORVANT CFG or
// a new entry) types the entry's name into nothing. DOSBox keeps it, as DOS
// does.
const backend = "dosbox";

// The player's setting for DOSBox-X's JSPI build, in the browser's storage
// under the player's prefix; the player reads it as js-dos.js loads.
const jspiSetting = "jsdos.8.jspi";

// The bundle holds the PC's settings and drives A:, C: (empty) and D:;
// build-web.sh names it after its contents, so that a browser that kept an
// older one loads the new one.
const bundleUrl = "@BUNDLE@";

// Where the browser keeps what changed on the PC, the same for every
// version of the page, so that drive C: outlives an update.
const savedDriveKey = "zorvant-drive-c";

// Polled until the installation is done, then saved once.
const installMarker = "C/ZORVANT/ZORINSTL.DAT";
const pollMilliseconds = 1000;

// The test mode (?test) starts a resident tool that writes the screen to
// T:\SNAP.BIN and gives the test the player's command interface.
const testMode = new URLSearchParams(location.search).has("test");

const status = document.getElementById("status");
const saveButton = document.getElementById("save");
let player = null;
let commands = null;
let installed = false;

function say(text) {
    status.textContent = text;
}

async function saveDriveC() {
    if (player === null || commands === null) {
        return;
    }
    saveButton.disabled = true;
    say("Saving drive C: ...");
    try {
        const saved = await player.save();
        say(saved ? "Drive C: saved in this browser at " + new Date().toLocaleTimeString() + "."
                  : "Drive C: could not be saved in this browser.");
    } catch (error) {
        say("Drive C: could not be saved in this browser: " + error.message);
    } finally {
        saveButton.disabled = false;
    }
}

// The path's node in the emulator's file tree, or null.
function findNode(tree, path) {
    let node = tree;
    for (const name of path.split("/")) {
        node = (node.nodes ?? []).find((child) => child.name === name);
        if (node === undefined) {
            return null;
        }
    }
    return node;
}

// Saves once the install marker is there and drive C: has stopped
// changing: the installation writes a few files after the marker.
async function saveWhenInstalled() {
    let before = null;
    while (!installed) {
        await new Promise((resolve) => setTimeout(resolve, pollMilliseconds));
        const tree = await commands.fsTree();
        if (findNode(tree, installMarker) === null) {
            continue;
        }
        const now = JSON.stringify(findNode(tree, "C"));
        if (now === before) {
            installed = true;
        }
        before = now;
    }
    await saveDriveC();
}

// The snapshot tool, which the PC's start runs when it finds it in T.
async function testFiles() {
    const response = await fetch("test/SCRSNAP.EXE");
    if (!response.ok) {
        throw new Error("no test/SCRSNAP.EXE (" + response.status + ")");
    }
    return [{ path: "T/SCRSNAP.EXE", contents: new Uint8Array(await response.arrayBuffer()) }];
}

// Whether the player will take DOSBox-X's JSPI build: the browser has JSPI
// and keeps the player's setting for it, stored here.
function jspiStored() {
    if (typeof WebAssembly.promising !== "function") {
        return false;
    }
    try {
        localStorage.setItem(jspiSetting, "true");
        return localStorage.getItem(jspiSetting) === "true";
    } catch {
        return false;
    }
}

// js-dos.js, loaded once the setting it reads is stored.
function loadPlayer() {
    return new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "js-dos/js-dos.js";
        script.addEventListener("load", resolve);
        script.addEventListener("error", () => reject(new Error("no js-dos/js-dos.js")));
        document.body.append(script);
    });
}

async function start() {
    const emulator = backend === "dosboxX" && !jspiStored() ? "dosbox" : backend;
    await loadPlayer();
    player = Dos(document.getElementById("dos"), {
        url: bundleUrl,
        pathPrefix: "emulators/",
        backend: emulator,
        backendLocked: true,
        autoStart: true,
        kiosk: true,
        mouseCapture: false,
        fsChanges: { urlToKey: () => savedDriveKey },
        initFs: testMode ? await testFiles() : undefined,
        onEvent: (event, ci) => {
            if (event !== "ci-ready") {
                return;
            }
            commands = ci;
            if (testMode) {
                window.zorvantCi = ci;
            }
            commands.fsTree().then((tree) => {
                installed = findNode(tree, installMarker) !== null;
                if (installed) {
                    say("Drive C: as this browser kept it.");
                } else {
                    saveWhenInstalled().catch((error) => say("Drive C: " + error.message));
                }
            });
        },
    });
}

saveButton.addEventListener("click", saveDriveC);
document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && installed) {
        saveDriveC();
    }
});
start().catch((error) => say("The PC could not start: " + error.message));
