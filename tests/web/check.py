#!/usr/bin/python3
"""Checks of the web build (build/web): the automation scripts under Node give the native game's
answers, and the page plays on a phone-sized screen in headless Chromium driven by emulated touches.

    check.py WEB_DIR NATIVE_BINARY

Prints one line per check and ends with "N passed, N failed"; the exit status is 1 when any failed.
Run by tools/test when the web build exists."""
import base64
import json
import os
import pathlib
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import websocket

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SCRIPTS = HERE / "scripts"
# Scripts whose physics part differs in the browser build are compared with an answer file recorded
# from it (SCRIPT.web-answers) instead of with the native binary.
CSS_WIDTH, CSS_HEIGHT, PIXEL_RATIO = 390, 844, 3
# The page draws at most two pixels a CSS pixel.
CANVAS_RATIO = min(PIXEL_RATIO, 2)
# A phone's notch and home bar, in CSS px.
SAFE_AREA_CSS = {"top": 47, "bottom": 34, "left": 0, "right": 0}
# Chromium talks to nothing but the page: no updates, no sync, no field trials.
# Audio waits for a touch, as on a phone.
CHROMIUM_FLAGS = ["--headless=new", "--autoplay-policy=document-user-activation-required", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--no-first-run", "--disable-quic", "--enable-unsafe-swiftshader",
                  "--use-angle=swiftshader", "--disable-extensions", "--mute-audio",
                  "--no-default-browser-check", "--remote-debugging-port=0", "about:blank"]

results = []


def report(name, ok, detail=""):
    results.append(ok)
    print(f"{'PASS' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)


def run_script(command, script, cwd=None):
    with tempfile.TemporaryDirectory(prefix="swirl-web-") as profile:
        # Under Node the profile lives in the program's own memory file system.
        profile_arg = profile if cwd is None else "/profile-" + os.path.basename(profile)
        done = subprocess.run(command + ["--headless", "--script", "-", "--profile", profile_arg],
                              input=script.read_bytes(), capture_output=True, cwd=cwd, timeout=300)
    return done.returncode, done.stdout.decode("utf-8", "replace").splitlines()


def check_node(web, native):
    node = [shutil.which("node") or "node", "--no-experimental-fetch", str(web / "swirl.js")]
    for script in sorted(SCRIPTS.glob("*.jsonl")):
        status, answers = run_script(node, script, cwd=web)
        reference = script.with_suffix(".web-answers")
        if reference.exists():
            expected = reference.read_text(encoding="utf-8").splitlines()
            source = "the recorded web answers"
        else:
            _, expected = run_script([str(native)], script)
            source = "the native game"
        lines = len(script.read_text(encoding="utf-8").splitlines())
        differ = next((i for i, (a, b) in enumerate(zip(answers, expected)) if a != b), None)
        if status != 0 or len(answers) != lines or len(expected) != lines or differ is not None:
            where = (f"answer {differ + 1} differs:\n    web:    {answers[differ][:300]}\n"
                     f"    wanted: {expected[differ][:300]}" if differ is not None else
                     f"status {status}, {len(answers)} answers, {len(expected)} expected, {lines} commands")
            report(f"node {script.name} matches {source}", False, where)
        else:
            report(f"node {script.name} matches {source}", True, f"{lines} answers")


class Server:
    """tools/web's server on a free port of 127.0.0.1."""

    def __init__(self, web):
        self.process = subprocess.Popen([sys.executable, str(ROOT / "tools/web.d/serve.py"), str(web), "0"],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.url = re.search(r"http://\S+", line).group(0)

    def close(self):
        self.process.terminate()
        self.process.wait(10)


class Browser:
    """Headless Chromium over its DevTools socket, with one page of a phone's size and touch."""

    def __init__(self):
        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise RuntimeError("chromium is not installed (tools/web installs it)")
        self.profile = tempfile.mkdtemp(prefix="swirl-chromium-")
        flags = CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}"]
        if os.getuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to sandbox itself as root
        self.process = subprocess.Popen([exe] + flags, stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 30
        endpoint = None
        while time.time() < deadline and endpoint is None:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            endpoint = found.group(1) if found else None
        if endpoint is None:
            raise RuntimeError("chromium did not open its DevTools socket")
        self.socket = websocket.create_connection(endpoint, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=CSS_WIDTH, height=CSS_HEIGHT,
                  deviceScaleFactor=PIXEL_RATIO, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def call(self, method, session=True, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and getattr(self, "session", None):
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self.events.append(reply)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')} "
                               f"{result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds):
        # While the page navigates or reloads, an evaluation can fail because its page went away; that is
        # "not yet", not a broken page: a condition that never holds still ends the wait empty.
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError as error:
                if "navigated or closed" not in str(error) and "context" not in str(error):
                    raise
                value = None
            if value:
                return value
            time.sleep(0.05)
        return None

    def command(self, command):
        return self.evaluate(f"window.swirl.command({json.dumps(command)})")

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def screenshot(self):
        return decode_png(base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"]))

    def console_lines(self):
        out = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                out.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
            elif e.get("method") == "Runtime.exceptionThrown":
                out.append("exception: " + json.dumps(e["params"]["exceptionDetails"])[:400])
        return out

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)


def decode_png(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit, non-interlaced PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour = header[:4]
    channels = {2: 3, 6: 4}[colour]
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def picture_summary(shot):
    """Distinct colours (coarsely quantised) and the share of the most common one, over a grid."""
    width, height, channels, rows = shot
    counts = {}
    samples = 0
    for y in range(0, height, 7):
        row = rows[y]
        for x in range(0, width, 7):
            r, g, b = row[x * channels:x * channels + 3]
            key = (r >> 4, g >> 4, b >> 4)
            counts[key] = counts.get(key, 0) + 1
            samples += 1
    return len(counts), max(counts.values()) / samples


def game_state(browser):
    return browser.command({"op": "state"})


def check_browser(web):
    server = Server(web)
    browser = None
    try:
        browser = Browser()
        # A notch and a home bar, as the browser reports them to the page's CSS.
        browser.call("Emulation.setSafeAreaInsetsOverride", insets=SAFE_AREA_CSS)
        browser.call("Page.navigate", url=server.url)
        # The game's first frame: the page sets the time (since navigation) when the game drew it.
        first = browser.wait_for("window.swirl && window.swirl.firstFrameMs", 60)
        report("page loads, draws its first frame and hides the loading bar", first is not None and
               browser.evaluate("getComputedStyle(document.getElementById('loading')).display") == "none",
               f"first frame {first:.0f} ms after navigation" if first else
               "no frame in 60 s; console:\n    " + "\n    ".join(browser.console_lines()[-15:]))
        if first is None:
            return
        print(f"  first frame: {first:.0f} ms after navigation (target 3000 ms)", flush=True)
        # Let the menu's opening transition finish, then look at the pixels.
        browser.wait_for("window.swirl.command({op:'state'}).uiState === 'MainMenu' && "
                         "!window.swirl.command({op:'state'}).isTransition", 20)
        width, height, channels, _ = shot = browser.screenshot()
        colours, top_share = picture_summary(shot)
        report("main menu is drawn at the phone's pixel size",
               (width, height) == (CSS_WIDTH * PIXEL_RATIO, CSS_HEIGHT * PIXEL_RATIO) and colours >= 12 and
               top_share < 0.9, f"{width}x{height} px, {colours} colours, commonest {top_share:.0%}")
        # The interface keeps clear of the notch and the home bar (pixels, origin bottom-left).
        safe = browser.command({"op": "query", "path": "Canvas/SafeArea"}).get("screenRect")
        top, bottom = SAFE_AREA_CSS["top"] * CANVAS_RATIO, SAFE_AREA_CSS["bottom"] * CANVAS_RATIO
        wanted = [0, bottom, CSS_WIDTH * CANVAS_RATIO, (CSS_HEIGHT - SAFE_AREA_CSS["top"] - SAFE_AREA_CSS["bottom"]) * CANVAS_RATIO]
        report("the safe-area insets the browser reports inset the interface",
               safe is not None and all(abs(a - b) < 1 for a, b in zip(safe, wanted)),
               f"safe area {safe}, wanted {wanted} (insets {top} px top, {bottom} px bottom)")
        screen = browser.command({"op": "stats"})
        state = game_state(browser)
        canvas = browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
        report("game draws the whole page", state.get("gameState") == "MainMenu" and
               canvas == [CSS_WIDTH * CANVAS_RATIO, CSS_HEIGHT * CANVAS_RATIO],
               f"state {state.get('gameState')}, canvas {canvas}, stats {json.dumps(screen)[:160]}")

        # A touch drag: the first touch starts the level, the drag steers the character; sound starts
        # when the touch ends.
        audio_before = browser.evaluate("window.swirl.audioStates()")
        before = state["playerPosition"]
        x, y = CSS_WIDTH / 2, CSS_HEIGHT * 0.7
        browser.touch("touchStart", x, y)
        started = browser.wait_for("window.swirl.command({op:'state'}).gameState === 'InGame'", 5)
        for step in range(1, 31):
            browser.touch("touchMove", x + step * 2.5, y - step * 1.5)
            time.sleep(0.03)
        frame0 = browser.command({"op": "step", "frames": 0})["frame"]
        t0 = time.time()
        time.sleep(2.0)
        frame1 = browser.command({"op": "step", "frames": 0})["frame"]
        fps = (frame1 - frame0) / (time.time() - t0)
        state = game_state(browser)
        browser.touch("touchEnd")
        audio_after = browser.wait_for("window.swirl.audioStates().every((s) => s === 'running') && "
                                       "window.swirl.audioStates()", 5)
        report("sound is held until a touch ends, then plays", bool(audio_before) and
               "suspended" in audio_before and bool(audio_after),
               f"audio contexts {audio_before} before the touch, {audio_after} after it")
        after = state["playerPosition"]
        moved = sum((a - b) ** 2 for a, b in zip(after, before)) ** 0.5
        report("a touch drag starts the level and moves the player",
               bool(started) and state["gameState"] in ("InGame", "DeadStage", "WinStage") and moved > 0.5,
               f"state {state['gameState']}, moved {moved:.2f} from {before} to {after}")
        print(f"  in play: {fps:.1f} frames a second at {CSS_WIDTH}x{CSS_HEIGHT} CSS px x {PIXEL_RATIO} "
              f"(target 30)", flush=True)

        # Saved data: coins the game saved reach IndexedDB by themselves and are there after a reload.
        coins = browser.command({"op": "prefs"})["prefs"].get("coins", 0) + 4321
        copies = browser.evaluate("window.swirl.persisted")
        browser.command({"op": "setpref", "key": "coins", "int": coins})
        saved_at = time.time()
        copied = browser.wait_for(f"window.swirl.persisted > {copies}", 10)
        print(f"  saved data copied to IndexedDB {1000 * (time.time() - saved_at):.0f} ms after the write"
              if copied else "  saved data never copied to IndexedDB", flush=True)
        browser.evaluate("window.swirlBeforeReload = true")
        browser.call("Page.reload")
        reloaded = browser.wait_for("!window.swirlBeforeReload && window.swirl && window.swirl.firstFrameMs", 60)
        kept = browser.command({"op": "prefs"})["prefs"].get("coins") if reloaded else None
        report("a reload keeps the coins", kept == coins, f"wrote {coins}, read {kept} after the reload")
    except Exception as error:  # a broken page is a failed check, with what went wrong
        report("browser checks ran", False, f"{type(error).__name__}: {error}")
        if browser:
            print("  console:\n    " + "\n    ".join(browser.console_lines()[-40:]), flush=True)
    finally:
        if browser:
            browser.close()
        server.close()


def main():
    web = pathlib.Path(sys.argv[1]).resolve()
    native = pathlib.Path(sys.argv[2]).resolve()
    check_node(web, native)
    check_browser(web)
    failed = results.count(False)
    print(f"{len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
