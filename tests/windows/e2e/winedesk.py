# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the end-to-end tests of the Windows build share.

A test script runs in a session of tests/common/wine-run.sh (--shell): an
X server of its own, with openbox where the script asked for it, and a
Wine prefix of its own in WINEPREFIX. It starts the Windows programs with
`wine` itself and drives them as a person would: keys typed with xdotool,
texts read back through the X clipboard, which Wine shares with the
programs, windows found and watched through the X server.

Every wait is for a state (a window, a clipboard text, a process ended),
polled until one patience is up: long enough for Wine to start a program
on a machine busy with other work, and spent whole only by a failing test.
"""

import argparse
import contextlib
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

# Seconds any one wait may take: the tests' patience, which CTest gives
# (main).
PATIENCE = None

MAIN_TITLE = "Szpulex - kalkulator"
WARNING_CAPTION = "Szpulex - Ostrzeżenie!"
INFO_CAPTION = "Szpulex - Informacja!"
# WM_NAME holds a title in Latin-1 at best, so the windows are searched
# for loosely and the exact title is read from _NET_WM_NAME afterwards.
MAIN_PATTERN = "^" + re.escape(MAIN_TITLE) + "$"
MESSAGE_BOX_PATTERN = "^Szpulex - (Ostrze.*enie|Informacja)!$"

POLISH = "pl_PL.UTF-8"

# A point of the main window's face away from every control, where the
# pointer shows no hint.
NEUTRAL_POINT = (300, 20)


def await_state(what, probe, pause=0.05):
    """Calls probe() until it returns something true, and returns that;
    fails the test when the patience runs out first."""
    deadline = time.monotonic() + PATIENCE
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {PATIENCE:.0f} s")
        time.sleep(pause)


def tool(*arguments, check=True, environment=None):
    """Runs a Linux tool of the session to its end and returns its
    standard output as text."""
    done = subprocess.run(arguments, capture_output=True, timeout=PATIENCE, env=environment)
    if check and done.returncode != 0:
        raise AssertionError(f"{' '.join(arguments)} ended with {done.returncode}: "
                             f"{done.stderr.decode(errors='replace').strip()}")
    return done.stdout.decode("utf-8", errors="replace")


def locale_available(name):
    """Whether the C library can take LANG=name, which Wine takes its
    Windows locale from: without it Wine falls back to English (United
    States)."""
    wanted = name.lower().replace("utf-8", "utf8")
    return wanted in tool("locale", "-a").lower().split()


# ---------------------------------------------------------------- windows

def windows(pattern, visible=True):
    """The X windows whose name matches the regular expression (xdotool
    ignores case), mapped and on the screen unless `visible` is false."""
    done = subprocess.run(["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", pattern],
                          capture_output=True, text=True, timeout=PATIENCE)
    # xdotool ends with 1 when it finds none.
    return done.stdout.split()


def await_window(what, pattern):
    """Waits until exactly one visible window matches, and returns it."""
    return await_state(what, lambda: (lambda found: found[0] if len(found) == 1 else None)(windows(pattern)))


def await_no_window(what, pattern):
    await_state(what, lambda: not windows(pattern))


def title(window):
    """The window's title as Wine gives it, in UTF-8."""
    out = tool("xprop", "-id", window, "-notype", "_NET_WM_NAME",
               environment=dict(os.environ, LC_ALL="C.UTF-8"))
    found = re.search(r'= "(.*)"$', out.strip())
    return found.group(1) if found else None


def map_state(window):
    """IsViewable for a window that is shown, IsUnMapped for one that is
    not (a minimised one under a window manager)."""
    found = re.search(r"Map State: (\w+)", tool("xwininfo", "-id", window))
    return found.group(1) if found else None


def wm_state(window):
    """Normal or Iconic, as the window manager has set WM_STATE; None
    before it has."""
    found = re.search(r"window state: (\w+)", tool("xprop", "-id", window, "WM_STATE", check=False))
    return found.group(1) if found else None


def point_into(window, at=NEUTRAL_POINT):
    """Puts the pointer into the window. Without a window manager the X
    server gives the keyboard to the window under the pointer, and Wine
    hands each key on to the Windows window that has the focus. The
    X server has moved the pointer once xdotool has ended (its --sync
    would wait for a move that never comes when the pointer is there
    already)."""
    tool("xdotool", "mousemove", "--window", window, str(at[0]), str(at[1]))


def window_manager_runs():
    return "window id" in tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)


def keyboard_window():
    """The X window that has the keyboard's focus, as a number."""
    focus = tool("xdotool", "getwindowfocus", "-f", check=False).strip()
    return int(focus) if focus.isdigit() else None


def await_keyboard(window):
    """Waits until keys typed reach the window's Windows window.

    Under a window manager, Wine gives the window X's keyboard focus once
    it has made the window the foreground window, when the window manager
    hands the window the focus: keys typed after that reach it. A window
    that is not the foreground one gets none of them: Wine drops the keys
    that come while a closed message box's owner is not yet foreground
    again. Without a window manager, the X server gives the keys to the
    window under the pointer, and Wine to the foreground window; there is
    no sign of that to wait for, so those tests type only once a program
    has started."""
    if window_manager_runs():
        await_state("the window has the keyboard", lambda: keyboard_window() == int(window))
    else:
        point_into(window)


def keys(*names):
    """Presses and releases each key (an xdotool key name such as Tab,
    BackSpace, ctrl+shift+c), in order."""
    if names:
        tool("xdotool", "key", "--delay", "30", *names)


def close_with_key(key, what, pattern, owner):
    """Closes a window with the key that closes it as it is pressed, as a
    person does: the key is let go once the window has gone and its owner
    has the keyboard again. Let go at once, the key's release would reach
    the closing window, and under Wine be lost with it; Qt, which never
    saw it, would take the key's next press for the key held down."""
    tool("xdotool", "keydown", key)
    try:
        await_no_window(f"{what} goes", pattern)
        await_keyboard(owner)
    finally:
        tool("xdotool", "keyup", key)


def type_text(text):
    tool("xdotool", "type", "--delay", "30", text)


# ---------------------------------------------------------------- clipboard

class Clipboard:
    """The X clipboard, where Wine puts what a Windows program copies.

    A copy is waited for as the clipboard's change from a marker of the
    test's own: the text copied before a step never passes for the text
    the step copies."""

    def __init__(self):
        self._holder = None

    def mark(self):
        """Takes the clipboard with a text no program copies; returns it."""
        self.release()
        marker = f"szpulex-test-marker-{uuid.uuid4()}"
        # In the foreground, so that it is ours to end; it ends by itself
        # once a program takes the clipboard.
        self._holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-in"],
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self._holder.stdin.write(marker.encode())
        self._holder.stdin.close()
        await_state("the clipboard holds the test's marker", lambda: self.text() == marker)
        return marker

    def text(self):
        """The clipboard's text, or None when nobody holds text there. Only
        UTF-8 is asked for: xclip's fallback to Latin-1 would ask the owner
        a second time, and might reach a new owner."""
        done = subprocess.run(["xclip", "-out", "-selection", "clipboard", "-target", "UTF8_STRING"],
                              capture_output=True, timeout=PATIENCE)
        return done.stdout.decode("utf-8", errors="replace") if done.returncode == 0 else None

    def await_copy(self, marker, what):
        """The text that replaced `marker`."""
        return await_state(what, lambda: (lambda text: text if text not in (None, marker) else None)(self.text()))

    def copy_with(self, what, *key_names):
        """Presses the keys and returns what they copied."""
        marker = self.mark()
        keys(*key_names)
        return self.await_copy(marker, what)

    def release(self):
        if self._holder is not None:
            if self._holder.poll() is None:
                self._holder.terminate()
            self._holder.wait(PATIENCE)
            self._holder = None


def read_off_screen(window, upper_share=1.0):
    """The text that the upper `upper_share` of the window shows, as
    tesseract reads it off the screen. It reads small print poorly: the
    picture is enlarged and given a margin of the window's own grey."""
    with tempfile.TemporaryDirectory() as folder:
        shot, picture = os.path.join(folder, "shot.png"), os.path.join(folder, "enlarged.png")
        tool("import", "-window", window, shot)
        tool("convert", shot, "-crop", f"100%x{round(upper_share * 100)}%+0+0", "+repage", "-colorspace", "Gray",
             "-resize", "300%", "-bordercolor", "#f0f0f0", "-border", "20", picture)
        return tool("tesseract", picture, "-", "--psm", "3")


# ---------------------------------------------------------------- programs

class WindowsProgram:
    """A Windows program started with Wine, what it prints kept aside."""

    def __init__(self, path, *arguments, environment=None):
        self._output = tempfile.TemporaryFile()
        self._said = None
        self.process = subprocess.Popen(["wine", path, *arguments], stdin=subprocess.DEVNULL,
                                        stdout=self._output, stderr=subprocess.STDOUT,
                                        env=dict(os.environ, **(environment or {})))

    def running(self):
        return self.process.poll() is None

    def await_exit(self, what):
        """The exit code, once the program has ended."""
        await_state(what, lambda: not self.running())
        return self.process.returncode

    def output(self):
        """What the program and Wine have printed so far."""
        if self._said is not None:
            return self._said
        self._output.seek(0)
        return self._output.read().decode("utf-8", errors="replace")

    def end(self):
        """Ends the program if it still runs, by its process id, and waits
        for it: X takes its windows away with its connection."""
        if self.running():
            self.process.kill()
        self.process.wait(PATIENCE)
        if self._said is None:
            self._said = self.output()
            self._output.close()


def message_box_copy(caption, text, buttons=("OK",)):
    """What Ctrl+C in a message box copies on Windows: its caption, its
    text and its buttons, each between lines of dashes."""
    rule = "-" * 27 + "\n"
    return (rule + caption + "\n" + rule + text + "\n" + rule
            + "".join(button + "   " for button in buttons) + "\n" + rule)


class SzpulexTestCase(unittest.TestCase):
    """Runs copies of the program, each ended before the next one starts:
    a copy that ran on would take the next start for a second start."""

    # From the command line.
    program_path = None
    installer_path = None
    product_version = None

    def setUp(self):
        self.clipboard = Clipboard()
        self.addCleanup(self.clipboard.release)

    def start(self, lang=None):
        """Starts the program, in the locale `lang` or, if None, in Wine's
        default one (no LANG or LC_ variable)."""
        environment = {name: value for name, value in os.environ.items()
                       if name != "LANG" and not name.startswith("LC_")}
        if lang is not None:
            environment["LANG"] = lang
        return WindowsProgram(self.program_path, environment=environment)

    @contextlib.contextmanager
    def szpulex(self, lang=None):
        """Starts the program and gives it with its main window, once that
        is on the screen and takes the keys typed; ends the program after."""
        program = self.start(lang)
        try:
            try:
                window = await_window("the main window appears", MAIN_PATTERN)
            except AssertionError as failure:
                raise AssertionError(f"{failure}; the program said: {program.output()!r}") from None
            await_keyboard(window)
            yield program, window
        finally:
            program.end()
            await_no_window("the program's windows have gone", "^Szpulex")

    def assertCopy(self, what, key_names, expected):
        self.assertEqual(self.clipboard.copy_with(what, *key_names), expected, what)


def main():
    """Runs the tests of the script that calls it, with the paths and the
    patience CTest gives: --program Szpulex.exe [--installer SETUP.exe]
    --patience SECONDS --product-version VERSION, then unittest's own
    arguments."""
    global PATIENCE
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--installer")
    parser.add_argument("--patience", type=float, required=True)
    parser.add_argument("--product-version", required=True)
    options, rest = parser.parse_known_args()
    PATIENCE = options.patience
    SzpulexTestCase.program_path = options.program
    SzpulexTestCase.installer_path = options.installer
    SzpulexTestCase.product_version = options.product_version
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
