"""Real pointer input and screenshots on an X display, for the end-to-end
scripts that play the table with the mouse: a private Xvfb so no other
window covers the one under test, pointer events through XTest,
screenshots with pixel samples (screenshots.py), ending child processes and
a run's private Wine prefix.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import time

# Screenshots and their pixels, read here by the scripts that use the pointer.
from screenshots import pixel, region, row, screenshot  # noqa: F401

WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "wine-run")
REAPER = os.path.join(os.path.dirname(WINE_RUN), "kel-reaper")
# How many times the room of an idle machine the waits give (scripts/test
# sets KEL_WAIT_SCALE under --load or --cores); a wait that holds ends at once.
_scale = os.environ.get("KEL_WAIT_SCALE", "")
WAIT_SCALE = int(_scale) if _scale.isdigit() and int(_scale) > 0 else 1
# The X servers this process started, and the folders a watcher removes
# should the process be ended before it cleans up (tools/kel-reaper).
_xservers = []
_reaped = []


def reap_after(folder):
    """Has tools/kel-reaper end what runs from folder (a Wine prefix's
    server with its programs) and this process's X servers, and remove
    folder, once this process has gone without removing it itself: CTest
    ends a test out of time with SIGKILL, and what Wine and the X server
    started lies outside the test's process tree."""
    subprocess.run([REAPER, str(os.getpid()), folder], stdin=subprocess.DEVNULL, timeout=30)
    _reaped.append(folder)
    for pid in _xservers:
        subprocess.run([REAPER, "--note", folder, str(pid)], timeout=30)


class Xvfb:
    """A private X display, on a number the server chooses itself
    (tools/start-xvfb), so that runs started together never share one."""

    def __init__(self):
        # Past start-xvfb's own time, which grows with the wait scale.
        out = subprocess.run([os.path.join(os.path.dirname(WINE_RUN), "start-xvfb")], stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=30 * WAIT_SCALE + 30)
        if out.returncode != 0:
            raise RuntimeError("no X display: %s" % out.stderr.strip())
        number, pid = out.stdout.split()
        self.display = ":%s" % number
        self.pid = int(pid)
        _xservers.append(self.pid)
        for folder in _reaped:
            subprocess.run([REAPER, "--note", folder, pid], timeout=30)
        self.proc = None

    def stop(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except OSError:
            pass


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


def make_sandbox(bin_dir, dest, platform=False):
    """Makes dest/bin and dest/prefix, the run's own copies of the program
    folder and of the booted Wine prefix (tools/kel-sandbox), with the
    platform's folder laid out in it if asked (has_platform tells whether
    it could be); returns the program folder."""
    os.makedirs(dest, exist_ok=True)
    reap_after(dest)
    subprocess.run([os.path.join(os.path.dirname(WINE_RUN), "kel-sandbox")] + (["--platform"] if platform else []) +
                   [bin_dir, dest], check=True, stdout=subprocess.DEVNULL, timeout=600)
    return os.path.join(dest, "bin")


def has_platform(prefix):
    """Whether a copy of the prefix came with the platform's folder laid
    out (tools/kel-sandbox --platform)."""
    return os.path.isfile(os.path.join(prefix, ".kel-platform"))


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

    def drag(self, x, y, to_x, to_y, steps=10, pause=0.05):
        """Presses the left button at (x, y), moves in even steps to
        (to_x, to_y) and releases it there, as a hand drags."""
        self.move(x, y)
        time.sleep(0.3)
        self.xt.XTestFakeButtonEvent(self.d, 1, 1, 0)
        self.x11.XFlush(self.d)
        for k in range(1, steps + 1):
            time.sleep(pause)
            self.move(x + (to_x - x) * k // steps, y + (to_y - y) * k // steps)
        time.sleep(pause)
        self.xt.XTestFakeButtonEvent(self.d, 1, 0, 0)
        self.x11.XFlush(self.d)

