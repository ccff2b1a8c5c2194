"""Real pointer input and screenshots on an X display, for the end-to-end
scripts that play the table with the mouse: a private Xvfb so no other
window covers the one under test, pointer events through XTest,
screenshots with pixel samples (ImageMagick), ending child processes and
a run's private Wine prefix.
"""

import ctypes
import os
import re
import shutil
import subprocess
import time

WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "wine-run")


class Xvfb:
    """A private X display on the first free number from `first`."""

    def __init__(self, first=117, last=199):
        self.proc = None
        self.display = None
        for n in range(first, last + 1):
            if os.path.exists("/tmp/.X%d-lock" % n):
                continue
            p = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(50):
                if os.path.exists("/tmp/.X11-unix/X%d" % n) or p.poll() is not None:
                    break
                time.sleep(0.1)
            if p.poll() is None:
                self.proc = p
                self.display = ":%d" % n
                return
        raise RuntimeError("no free X display")

    def stop(self):
        if self.proc is not None:
            end_process(self.proc)


class WindowManager:
    """A window manager (openbox) on the display, as a user's desktop has:
    it decorates, stacks and activates the windows instead of Wine."""

    def __init__(self, display):
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if self.proc.poll() is not None:
            raise RuntimeError("the window manager did not start on %s" % display)

    def stop(self):
        end_process(self.proc)


def end_prefix(env):
    """Ends the Wine server of the run's private prefix (env's
    KEL_WINEPREFIX), waits for it, and removes the prefix: a booted prefix
    takes some 700 MB, and the next run boots a fresh one on its own display."""
    prefix = env["KEL_WINEPREFIX"]
    subprocess.run([WINE_RUN, "--stop"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)
    try:
        subprocess.run(["wineserver", "-w"], env=dict(env, WINEPREFIX=prefix),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        pass
    shutil.rmtree(prefix, ignore_errors=True)
    try:
        os.remove(prefix + ".lock")
    except OSError:
        pass


def end_process(proc, wait=10):
    """Ends a child process: politely first, for sure after wait seconds."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(wait)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Pointer:
    """Real pointer events on an X display through XTest."""

    def __init__(self, display):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.xt = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.d = ctypes.c_void_p(self.x11.XOpenDisplay(display.encode()))
        if not self.d:
            raise RuntimeError("cannot open display %s" % display)

    def move(self, x, y):
        self.xt.XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)
        self.x11.XFlush(self.d)

    def click(self, x, y, button=1):
        self.move(x, y)
        time.sleep(0.3)
        self.xt.XTestFakeButtonEvent(self.d, button, 1, 0)
        self.x11.XFlush(self.d)
        time.sleep(0.05)
        self.xt.XTestFakeButtonEvent(self.d, button, 0, 0)
        self.x11.XFlush(self.d)

    def right_click(self, x, y):
        self.click(x, y, 3)


def screenshot(display, path, crop=None):
    """The root window into path; crop is (width, height, x, y) or None."""
    cmd = ["import", "-display", display, "-window", "root"]
    if crop is not None:
        cmd += ["-crop", "%dx%d+%d+%d" % crop, "+repage"]
    subprocess.run(cmd + [path], check=True)
    return path


def pixel(path, x, y):
    """The (r, g, b) of a screenshot's pixel, or None outside it."""
    out = subprocess.run(["convert", path, "-format", "%%[pixel:p{%d,%d}]" % (x, y), "info:"],
                         capture_output=True, text=True).stdout
    nums = re.findall(r"\d+", out)
    return tuple(int(v) for v in nums[:3]) if len(nums) >= 3 else None


def row(path, x, y, width):
    """The (r, g, b) pixels of width columns of a screenshot's row y from x."""
    out = subprocess.run(["convert", path, "-crop", "%dx1+%d+%d" % (width, x, y), "+repage", "-depth", "8",
                          "rgb:-"], capture_output=True).stdout
    return [tuple(out[i:i + 3]) for i in range(0, len(out) - 2, 3)]


def region(path, x, y, width, height):
    """The raw RGB bytes of a rectangle of a screenshot, to compare areas."""
    return subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                           "-depth", "8", "rgb:-"], capture_output=True).stdout
