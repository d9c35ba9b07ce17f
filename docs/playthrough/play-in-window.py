#!/usr/bin/env python3
# Plays levels 15 to 30 and the finish in the real window, as a player would: an X
# server of its own (Xvfb) with openbox, real clicks, drags and the S key from xdotool,
# and a window dump (xwd) at each level's start, after its wrong answer, in the hold
# after the right one and on the between-levels screen.
#   docs/playthrough/play-in-window.py GAME OUT-DIR [LEVEL...]
# Where to click comes from the game itself: the headless host plays the same steps
# and reports the object's place on the 1080x1920 screen, which maps onto the
# 540x960 window (same shape, so no letterbox). The data folder is fresh and seeded
# to start at the first level named. Needs Xvfb, openbox, xdotool and xwd (x11-apps).
import struct, os, subprocess, sys, time, json, re, tempfile
HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.abspath(sys.argv[1])
OUT = os.path.abspath(sys.argv[2])
SCRATCH = tempfile.mkdtemp(prefix="sidethink-play-")
os.makedirs(OUT, exist_ok=True)
W, H = 540, 960
def sh(*a, **k): return subprocess.run(a, capture_output=True, text=True, **k)

def headless_pos(level, prefix, obj):
    lines = [f"set pref LastLevel {level}", "set pref enteredBefore 1", "tap Canvas/Play", "frames 1"] + prefix + [f'expect position "{obj}" -99999 -99999']
    path = os.path.join(SCRATCH, "pos.play")
    open(path, "w").write("\n".join(lines) + "\n")
    r = sh(GAME, "--headless", "--script", path)
    m = re.search(r"found \((-?[\d.]+), (-?[\d.]+)\)", r.stdout + r.stderr)
    if not m: raise SystemExit(f"no position for {obj} at level {level}: {r.stdout}{r.stderr}")
    return float(m.group(1)), float(m.group(2))

def to_window(x, y): return int(round(x * W / 1080)), int(round((1920 - y) * H / 1920))

def start(first):
    # Xvfb picks a free display and names it on our pipe, so two runs never collide.
    rfd, wfd = os.pipe()
    disp = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "800x1100x24", "-nolisten", "tcp"], pass_fds=(wfd,), stderr=subprocess.DEVNULL)
    os.close(wfd)
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(rfd, 16)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    for _ in range(100):
        if sh("xwininfo", "-root").returncode == 0: break
        time.sleep(0.1)
    wm = subprocess.Popen(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    time.sleep(1.5)
    data = tempfile.mkdtemp(prefix="pt-data-")
    open(os.path.join(data, "preferences.json"), "w").write(json.dumps({"format": 1, "values": {"LastLevel": first, "HighestLevel": first, "enteredBefore": 1}}))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_STATE_HOME=os.path.join(SCRATCH, "state"), XDG_CACHE_HOME=os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")))
    game = subprocess.Popen([GAME, "--data-dir", data], env=env, stdout=open(os.path.join(SCRATCH, "game.log"), "w"), stderr=subprocess.STDOUT)
    for _ in range(200):
        r = sh("xdotool", "search", "--onlyvisible", "--name", "^sidethink$")
        if r.stdout.strip(): break
        time.sleep(0.1)
    win = r.stdout.split()[0]
    time.sleep(1.0)
    geometry = re.search(r"Width: (\d+).*Height: (\d+)", sh("xwininfo", "-id", win).stdout, re.S)
    print("window", geometry.group(1), "x", geometry.group(2), flush=True)
    return disp, wm, game, win, data

def shot(win, name):
    subprocess.run(["xwd", "-silent", "-id", win, "-out", f"{OUT}/{name}.xwd"])
    print("shot", name, flush=True)

XWD = open(os.path.join(HERE, "xwd2png.py")).read().split("w, h, rows = read_xwd")[0]
exec(XWD)
ADVERTS = []
def advert_showing(win):
    subprocess.run(["xwd", "-silent", "-id", win, "-out", os.path.join(SCRATCH, "probe.xwd")])
    b = open(os.path.join(SCRATCH, "probe.xwd"), "rb").read()
    f = struct.unpack(">25I", b[:100]); off = f[0] + f[19] * 12; bpl = f[12]
    px = lambda x, y: tuple(b[off + y * bpl + 4 * x + k] for k in (2, 1, 0))
    return max(px(20, 500)) < 60 and px(270, 300) == px(270, 600) == (250, 247, 237)

def close_advert(win, level, patience=0):
    # A full-screen test advert: a dark scrim with a cream panel in the middle.
    deadline = time.time() + patience
    while True:
        if advert_showing(win):
            ADVERTS.append(level); print("advert at level", level, flush=True)
            if len([a for a in ADVERTS if a == level]) == 1: shot(win, f"{level}-0-advert")
            sh("xdotool", "mousemove", "--window", win, "484", "54"); time.sleep(0.05)
            sh("xdotool", "mousedown", "1"); time.sleep(0.08); sh("xdotool", "mouseup", "1"); time.sleep(0.4)
        elif time.time() > deadline:
            return
        else:
            time.sleep(0.2)

def click(win, x, y):
    wx, wy = to_window(x, y)
    sh("xdotool", "mousemove", "--window", win, str(wx), str(wy))
    time.sleep(0.05)
    sh("xdotool", "mousedown", "1"); time.sleep(0.08); sh("xdotool", "mouseup", "1")
    time.sleep(0.15)

def drag(win, x0, y0, x1, y1, steps=12):
    sh("xdotool", "mousemove", "--window", win, *map(str, to_window(x0, y0)))
    time.sleep(0.05); sh("xdotool", "mousedown", "1"); time.sleep(0.08)
    for i in range(1, steps + 1):
        x = x0 + (x1 - x0) * i / steps; y = y0 + (y1 - y0) * i / steps
        sh("xdotool", "mousemove", "--window", win, *map(str, to_window(x, y))); time.sleep(0.03)
    time.sleep(0.08); sh("xdotool", "mouseup", "1"); time.sleep(0.2)

# Each step: (window action, headless line it mirrors). Window actions:
# ("tap", obj) ("drag", a, b) ("dragby", a, dx, dy) ("key", k) ("wait", s) ("shot", name)
def T(o): return (("tap", o), f'tap "{o}"')
def D(a, b): return (("drag", a, b), f'drag "{a}" to "{b}"')
def DB(a, dx, dy): return (("dragby", a, dx, dy), f'drag-by "{a}" {dx} {dy}')
def S(n): return (("shot", n), None)
def K(k, mirror): return (("key", k), mirror)
def WT(s): return (("wait", s), f"wait {s}")
SHAKE = "frames 60\naccel 3 0 -1\nframes 1\naccel 0 0 -1\nframes 1"
LEVELS = {
 15: [T("Key 9"), T("Check"), S("wrong"), WT(1), S("after-wrong"), T("Delete"), T("Key 2"), T("Key 7"), T("Check")],
 16: [T("Card 4"), S("wrong"), WT(1), T("Card 1"), T("Card 2"), T("Card 3"), T("Card 4"), T("Card 5"), T("Card 6"), S("almost"), T("Card 7")],
 17: [DB("Curtain", 0, 300), S("curtain"), T("Key 8"), T("OK"), S("wrong"), WT(1), T("Key 4"), T("Key 0"), T("OK")],
 18: [T("Key 7"), T("Check"), S("wrong"), WT(1), T("Delete"), T("Key 1"), T("Key 2"), T("Check")],
 19: [D("Moon", "Ground"), S("wrong"), WT(1), D("Snow cloud", "Ground")],
 20: [D("Teddy", "Meadow"), S("wrong"), WT(1), D("Wool", "Meadow")],
 21: [T("Key G"), T("Check"), S("wrong"), WT(1), T("Key q"), T("Key j"), T("Key g"), T("Check")],
 22: [T("Tomato"), S("wrong"), WT(1), T("Carrot")],
 23: [T("Present"), S("wrong"), WT(1), T("Rain cloud")],
 24: [T("Key 3"), T("Check"), S("wrong"), WT(1), T("Delete"), T("Key 1"), T("Check")],
 25: [D("Cheese", "Hole"), S("wrong"), WT(5), D("Cheese", "Pan"), WT(5), S("pan"), T("Knob"), WT(5), S("melted"), DB("Cheese", 120, -120), WT(3.9)],
 26: [DB("Cloud 1", 0, -580), S("wrong"), DB("Cloud 1", 0, 580), DB("Cloud 1", 200, 0), DB("Cloud 2", -780, 0), DB("Cloud 3", 360, 0), S("clouds"), WT(2.2)],
 27: [T("Die 1 before"), S("wrong"), WT(1), K("s", SHAKE)],
 28: [T("Cow 1 before"), S("wrong"), WT(1), K("s", SHAKE), WT(2.5), S("shaken"), K("s", SHAKE), WT(1), S("shaken2"), T("Heart")],
 29: [T("Big star"), S("wrong"), WT(1), T("Sun")],
 30: [T("Step up"), T("Step up"), T("OK"), S("wrong"), WT(1), T("Step down"), T("Step down"), T("Step down"), T("OK"), S("minus"), WT(1), T("Step up"), T("OK")],
}
def main():
    only = [int(a) for a in sys.argv[3:]] or list(LEVELS)
    disp, wm, game, win, data = start(only[0])
    try:
        shot(win, "00-menu")
        # Play on the start screen
        menu = [f"set pref LastLevel {only[0]}", "set pref enteredBefore 1", 'expect position "Canvas/Play" -99999 -99999']
        open(os.path.join(SCRATCH, "pos.play"), "w").write("\n".join(menu) + "\n")
        r = sh(GAME, "--headless", "--script", os.path.join(SCRATCH, "pos.play"))
        m = re.search(r"found \((-?[\d.]+), (-?[\d.]+)\)", r.stdout + r.stderr)
        click(win, float(m.group(1)), float(m.group(2))); time.sleep(0.6)
        for level in only:
            steps = LEVELS[level]
            prefix = []
            close_advert(win, level, patience=2.5)
            shot(win, f"{level}-a-start")
            for action, mirror in steps:
                kind = action if isinstance(action, str) else action[0]
                if kind != "wait": close_advert(win, level)
                if kind == "shot": shot(win, f"{level}-b-{action[1]}")
                elif kind == "wait": time.sleep(action[1])
                elif kind == "tap": click(win, *headless_pos(level, prefix, action[1]))
                elif kind == "drag": drag(win, *headless_pos(level, prefix, action[1]), *headless_pos(level, prefix, action[2]))
                elif kind == "dragby":
                    x, y = headless_pos(level, prefix, action[1]); drag(win, x, y, x + action[2], y + action[3])
                elif kind == "key": sh("xdotool", "key", "--window", win, action[1]); time.sleep(0.1)
                if mirror: prefix += mirror.split("\n")
            time.sleep(0.25); shot(win, f"{level}-c-hold")
            time.sleep(1.6); shot(win, f"{level}-d-between")
            if level == 30:
                time.sleep(0.5); shot(win, "30-e-finish"); break
            cont = headless_pos(level, prefix + ["wait hold", "frames 30"], "Continue")
            click(win, *cont); time.sleep(0.8)
        print("preferences at the end:", open(os.path.join(data, "preferences.json")).read())
    finally:
        for p in (game, wm, disp): p.terminate()
main()
