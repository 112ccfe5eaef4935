// Starts the DOS PC of the page and keeps its drive C: in the browser.
"use strict";

// The emulator the PC runs on: "dosbox" or "dosboxX". DOSBox-X runs the
// page as well, but its start often hangs with the test mode's resident
// snapshot tool (about one start in two), so the browser test holds DOSBox.
const backend = "dosbox";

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

async function start() {
    player = Dos(document.getElementById("dos"), {
        url: bundleUrl,
        pathPrefix: "emulators/",
        backend,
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
