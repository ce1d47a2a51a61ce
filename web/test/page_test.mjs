// The game's page in a real headless Chromium, driven over the DevTools protocol (Node's own
// WebSocket client; nothing to download): first frame, a touch throw, the bot's first two levels,
// a reload that keeps the saved level and counts a new session, a screenshot's pixels, and a second
// tab of the same data folder that plays without saving.
//
// Usage: node --experimental-websocket page_test.mjs SITE_DIR   (prints "N passed, N failed")
// GLUEBOUND_CHROMIUM names the browser (default: chromium); GLUEBOUND_WEB_SHOT keeps the screenshot.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

const site = process.argv[2];
if (!site) throw new Error("usage: page_test.mjs SITE_DIR");
const here = dirname(fileURLToPath(import.meta.url));
const WIDTH = 540, HEIGHT = 960;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A child process whose first line of output matching `pattern` we wait for.
function start(command, args, pattern, stream) {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error(`${command}: no ${pattern} in 20 s:\n${text}`)), 20000);
    child[stream].on("data", (d) => {
      text += d;
      const m = text.match(pattern);
      if (m) { clearTimeout(timer); resolve({ child, match: m }); }
    });
    child.on("exit", (code) => reject(new Error(`${command} ended (${code}):\n${text}`)));
  });
}

class Browser {
  constructor(url) { this.url = url; this.id = 0; this.pending = new Map(); this.listeners = []; }
  async open() {
    this.ws = new WebSocket(this.url);
    await new Promise((ok, fail) => { this.ws.onopen = ok; this.ws.onerror = fail; });
    this.ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        msg.error ? reject(new Error(JSON.stringify(msg.error))) : resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    };
  }
  send(method, params = {}, sessionId) {
    const id = ++this.id;
    this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
}

// One tab with a phone's viewport and touch. Each test plays in a data folder of its own (under
// /tmp, in memory; the save tests' under /libsdl, in IndexedDB), so one's saves do not move another's
// level.
class Page {
  constructor(browser, sessionId) {
    this.browser = browser; this.session = sessionId; this.errors = []; this.lines = [];
    browser.listeners.push((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === "Runtime.consoleAPICalled")
        this.lines.push(msg.params.args.map((a) => a.value ?? a.description).join(" "));
      if (msg.method === "Runtime.consoleAPICalled" && msg.params.type === "error")
        this.errors.push(msg.params.args.map((a) => a.value ?? a.description).join(" "));
      if (msg.method === "Runtime.exceptionThrown")
        this.errors.push(msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text);
      if (msg.method === "Log.entryAdded" && msg.params.entry.level === "error" &&
          !/favicon/.test(msg.params.entry.url ?? ""))
        this.errors.push(msg.params.entry.text);
    });
  }
  static async open(browser) {
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(browser, sessionId);
    page.targetId = targetId;
    for (const domain of ["Page", "Runtime", "Log"]) await page.send(`${domain}.enable`);
    await page.send("Emulation.setDeviceMetricsOverride", { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: true });
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
    return page;
  }
  send(method, params) { return this.browser.send(method, params, this.session); }
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  }
  async waitFor(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.eval(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s (page errors: ${this.errors.join(" | ") || "none"})`);
      await sleep(100);
    }
  }
  // Waits for the run to end (or reach `frame`); a slow machine is fine as long as frames keep coming.
  async waitForEnd(what, frame = Infinity) {
    let frames = -1, since = Date.now();
    const started = Date.now();
    for (;;) {
      const state = await this.eval("[window.gluebound.exitCode, window.gluebound.framesRun]").catch(() => [null, 0]);
      if (state[0] !== null || state[1] >= frame) return state[0];
      if (state[1] !== frames) { frames = state[1]; since = Date.now(); }
      if (Date.now() - since > 30000 || Date.now() - started > 900000)
        throw new Error(`${what}: the run stopped at frame ${frames} (page errors: ${this.errors.join(" | ") || "none"})`);
      await sleep(200);
    }
  }
  async go(url) {
    this.errors = [];
    this.lines = [];
    await this.send("Page.navigate", { url });
    await this.waitFor("window.gluebound !== undefined", 10, "the page's script");
  }
  report(path) { return this.eval(`JSON.parse(FS.readFile(${JSON.stringify(path)}, { encoding: "utf8" }))`); }
  touch(type, x, y) {
    return this.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  }
}

// Minimal PNG reading (8-bit RGB or RGBA, no interlace), enough for the browser's screenshots.
function readPng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), type = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") { width = body.readUInt32BE(0); height = body.readUInt32BE(4); channels = body[9] === 6 ? 4 : 3; }
    if (type === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (v + predictor) & 255;
    }
  }
  return { width, height, at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}

const results = [];
async function check(name, body) {
  if (process.env.GLUEBOUND_WEB_ONLY && !name.includes(process.env.GLUEBOUND_WEB_ONLY)) return;
  const started = Date.now();
  try {
    await body();
    results.push([name, true]);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push([name, false]);
    console.log(`FAIL ${name}: ${error.message}`);
    console.log(`     the page's last lines:\n       ${page.lines.slice(-15).join("\n       ")}`);
  }
}
function expect(condition, message) { if (!condition) throw new Error(message); }

const profile = mkdtempSync(join(tmpdir(), "gluebound-chromium-"));
const server = await start("/usr/bin/python3", [join(here, "..", "serve.py"), site, "--port", "0"], /http:\/\/\S+\//, "stdout");
const base = server.match[0];
const chromium = await start(process.env.GLUEBOUND_CHROMIUM || "chromium", [
  "--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
  "--remote-debugging-port=0", `--user-data-dir=${profile}`, `--window-size=${WIDTH},${HEIGHT}`,
  "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
  "--disable-renderer-backgrounding", "--autoplay-policy=user-gesture-required", "about:blank"],
  /DevTools listening on (ws:\S+)/, "stderr");
const browser = new Browser(chromium.match[1]);
await browser.open();
const page = await Page.open(browser);
// Every frame takes 1/60 s of game time, whatever the machine's pace: the page plays frame for
// frame as a native headless run.
const FIXED = "--fixed-dt 0.016666666666666666";
const url = (args) => `${base}?args=${encodeURIComponent(args)}`;
const metrics = {};

try {
  await check("the first frame comes within 5 s of navigation, with no console error", async () => {
    await page.go(url("--seed 1 --auto-begin --frames 120 --data-dir /tmp/first --report /first.json"));
    const first = await page.waitFor("window.gluebound.firstFrameMs", 5, "the first frame");
    await page.waitForEnd("120 frames");
    const report = await page.report("/first.json");
    metrics.firstFrameMs = Math.round(first);
    metrics.frameCpuMs = report.frameCpuMs;
    metrics.frameWallMs = report.frameWallMs;
    metrics.fps = await page.eval("window.gluebound.fps");
    expect(first <= 5000, `first frame after ${first} ms`);
    expect(page.errors.length === 0, `console errors: ${page.errors.join(" | ")}`);
  });

  await check("a touch press, drag and release throws a tape that sticks", async () => {
    await page.go(url(`${FIXED} --seed 1 --auto-begin --auto-finish win:300 --auto-continue --levels 1 --data-dir /tmp/touch --report /touch.json`));
    // The player walks up to the first enemy and stops; then one finger drags across it.
    await page.waitForEnd("the first stage", 120);
    const y = Math.round(HEIGHT * 0.45);
    await page.touch("touchStart", WIDTH * 0.25, y);
    for (let i = 1; i <= 8; ++i) { await sleep(20); await page.touch("touchMove", WIDTH * (0.25 + 0.05 * i), y); }
    await sleep(50);
    await page.touch("touchEnd");
    await page.waitForEnd("the level");
    const level = (await page.report("/touch.json")).levels[0];
    expect(level.tapesThrown >= 1, `no tape thrown: ${JSON.stringify(level)}`);
    expect(level.enemiesBound >= 1, `the tape stuck to no enemy: ${JSON.stringify(level)}`);
  });

  await check("the bot wins the first two levels in the page", async () => {
    const args = `${FIXED} --seed 1 --autoplay --levels 2`;
    await page.go(url(`${args} --data-dir /libsdl/test-saves --report /bot.json`));
    await page.waitForEnd("two levels");
    const report = await page.report("/bot.json");
    const levels = (r) => r.levels.map((l) => `${l.scene} ${l.result} in ${l.frames} frames`);
    metrics.botLevels = levels(report);
    expect(await page.eval("window.gluebound.exitCode") === 0, "the run failed");
    expect(report.levels.length >= 2 && report.levels.slice(0, 2).every((l) => l.result === "won"),
           `levels: ${metrics.botLevels.join(", ")}`);
    // The same run natively, headless: the same levels won in the same frames.
    if (process.env.GLUEBOUND_NATIVE) {
      const folder = mkdtempSync(join(tmpdir(), "gluebound-native-"));
      const native = spawnSync(process.env.GLUEBOUND_NATIVE, [...args.split(" "), "--headless", "--data-dir", folder,
                                                             "--report", join(folder, "r.json")]);
      expect(native.status === 0, `the native run failed (${native.status}): ${native.error ?? native.stderr}`);
      const nativeReport = JSON.parse(readFileSync(join(folder, "r.json"), "utf8"));
      rmSync(folder, { recursive: true, force: true });
      metrics.nativeBotLevels = levels(nativeReport);
      metrics.nativeFrameWallMs = nativeReport.frameWallMs;
      expect(JSON.stringify(metrics.botLevels) === JSON.stringify(metrics.nativeBotLevels),
             `page ${metrics.botLevels.join(", ")}; native ${metrics.nativeBotLevels.join(", ")}`);
    }
    expect(page.errors.length === 0, `console errors: ${page.errors.join(" | ")}`);
    // Saves are acknowledged once IndexedDB holds them.
    await page.waitFor("Module.fileSyncsInFlight === 0", 10, "the saves' sync to IndexedDB");
  });

  await check("a reload keeps the saved level and counts a new session", async () => {
    await page.go(url("--seed 1 --auto-begin --frames 30 --data-dir /libsdl/test-saves --report /again.json"));
    await page.waitForEnd("30 frames");
    const game = (await page.report("/again.json")).game;
    expect(game.level === 2, `level ${game.level} after a reload, not 2`);
    const sessions = game.analytics.filter((e) => /^Session:\d+:Started$/.test(e.id)).map((e) => e.id);
    expect(sessions.includes("Session:1:Started"), `session events: ${sessions.join(", ")}`);
  });

  await check("a screenshot shows sky, ground and the player", async () => {
    await page.go(url(`${FIXED} --seed 1 --auto-begin --data-dir /tmp/shot`));
    await page.waitForEnd("90 frames", 90);
    const t0 = await page.eval("performance.now()"), f0 = await page.eval("window.gluebound.framesRun");
    await sleep(2000);
    const t1 = await page.eval("performance.now()"), f1 = await page.eval("window.gluebound.framesRun");
    metrics.fps = Math.round((f1 - f0) / ((t1 - t0) / 1000));
    metrics.rafPerSecond = await page.eval("new Promise(r => { let n = 0; const t = performance.now(); (function f() { ++n; if (performance.now() - t < 1000) requestAnimationFrame(f); else r(n); })(); })");
    const { data } = await page.send("Page.captureScreenshot", { format: "png" });
    const png = Buffer.from(data, "base64");
    if (process.env.GLUEBOUND_WEB_SHOT) writeFileSync(process.env.GLUEBOUND_WEB_SHOT, png);
    const shot = readPng(png);
    expect(shot.width === WIDTH && shot.height === HEIGHT, `screenshot ${shot.width}x${shot.height}`);
    // The sky: the top of the picture, above the fogged horizon, bluer than the grass.
    const sky = shot.at(WIDTH / 2, 2), ground = shot.at(20, Math.round(HEIGHT * 0.85));
    expect(ground[1] > ground[0] + 40 && ground[1] > ground[2] + 40, `no grass at the bottom left: ${ground}`);
    expect(sky[2] > ground[2] + 20, `no sky at the top: ${sky} (grass ${ground})`);
    // The player, a yellow figure, stands in the middle of the lower half.
    let player = 0;
    for (let y = Math.round(HEIGHT * 0.55); y < Math.round(HEIGHT * 0.9); y += 4)
      for (let x = Math.round(WIDTH * 0.3); x < Math.round(WIDTH * 0.7); x += 4) {
        const [r, g, b] = shot.at(x, y);
        if (r > 180 && g > 120 && b < 90 && r > g) ++player;
      }
    expect(player > 100, `no player: ${player} yellow samples in the lower middle`);
  });

  await check("a second tab of the same data folder plays without saving", async () => {
    const run = (name) => url(`--seed 1 --auto-begin --frames 30 --data-dir /libsdl/two-tabs --report /${name}.json`);
    const sessions = async (tab, name) => (await tab.report(`/${name}.json`)).game.analytics
      .filter((e) => /^Session:\d+:Started$/.test(e.id)).map((e) => e.id);
    const inUse = /in use by another copy of the game; this one plays without saving/;
    // The first tab takes the folder, saves its session and stays open.
    await page.go(run("first"));
    await page.waitForEnd("the first tab's 30 frames");
    await page.waitFor("Module.fileSyncsInFlight === 0", 10, "the first tab's saves");
    expect((await sessions(page, "first")).includes("Session:0:Started"), "the first tab's session is not the first");
    // The second plays its frames and counts its session, in memory only.
    const second = await Page.open(browser);
    try {
      await second.go(run("second"));
      await second.waitForEnd("the second tab's 30 frames");
      expect(second.errors.some((e) => inUse.test(e)), `the second tab does not say so: ${second.errors.join(" | ") || "no errors"}`);
      expect((await sessions(second, "second")).includes("Session:1:Started"), "the second tab counts no session");
      expect(await second.eval("window.gluebound.exitCode") === 0, "the second tab's run failed");
      // Whatever it would sync has had its time to reach IndexedDB.
      await second.waitFor("!(Module.fileSyncsInFlight > 0)", 10, "the second tab's syncs");
      await sleep(1000);
    } finally {
      await browser.send("Target.closeTarget", { targetId: second.targetId });
    }
    // With both gone, a tab takes the folder again and finds the first tab's saves, not the second's.
    await page.send("Page.navigate", { url: "about:blank" });
    await sleep(500);
    await page.go(run("third"));
    await page.waitForEnd("the third tab's 30 frames");
    expect(!page.errors.some((e) => inUse.test(e)), "the folder is still taken once both tabs are gone");
    const third = await sessions(page, "third");
    expect(third.includes("Session:1:Started"), `the second tab's session was saved: ${third.join(", ")}`);
  });
} finally {
  console.log(`web: ${JSON.stringify(metrics)}`);
  chromium.child.kill();
  server.child.kill();
  await sleep(200);
  rmSync(profile, { recursive: true, force: true });
}
const passed = results.filter((r) => r[1]).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
