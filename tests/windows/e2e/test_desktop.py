#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Szpulex.exe under Wine on a desktop with a window manager (openbox),
which minimises, restores, stacks, resizes and maximises the windows it
may: a second start while one copy runs ends with exit code 0 and leaves
the one window there was, in front and restored if it was minimised; and
each window keeps its size, which the window manager neither offers to
change nor changes when asked."""

import re
import subprocess

import winedesk as desk
from winedesk import await_state, map_state, tool, wm_state

COVER_TITLE = "a window of another program"


def stacking():
    """The managed windows, bottom first, as the window manager stacks them."""
    out = tool("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [hex(int(window, 16)) for window in re.findall(r"0x[0-9a-f]+", out)]


def on_top(window):
    order = stacking()
    return bool(order) and order[-1] == hex(int(window))


def geometry(window):
    """The window's place on the screen and its size, without the frame."""
    out = tool("xwininfo", "-id", window)
    numbers = [int(re.search(rf"{name}:\s+(-?\d+)", out).group(1))
               for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(numbers[:2]), tuple(numbers[2:])


def allowed_actions(window):
    """What the window manager lets the user do with the window, once it
    manages it."""
    return tool("xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS").split("=")[-1].replace(",", " ").split()


def shown_normally(window):
    return map_state(window) == "IsViewable" and wm_state(window) == "Normal"


class SecondStartTest(desk.SzpulexTestCase):

    def minimise(self, window):
        tool("xdotool", "windowminimize", window)
        await_state("the window manager has minimised the window",
                    lambda: map_state(window) == "IsUnMapped" and wm_state(window) == "Iconic")

    def cover(self, window):
        """Puts another program's window over the whole of `window`."""
        cover = subprocess.Popen(["xmessage", "-title", COVER_TITLE, "-geometry", "1280x1024+0+0", "cover"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(cover.wait, desk.PATIENCE)
        self.addCleanup(cover.kill)
        covering = desk.await_window("the covering window appears", f"^{COVER_TITLE}$")
        await_state("the covering window is in front", lambda: on_top(covering))

    def test_second_start_ends_and_brings_the_one_window_to_the_front(self):
        cases = [
            ("shown", None),
            ("minimised", self.minimise),
            ("behind another window", self.cover),
        ]
        for name, prepare in cases:
            with self.subTest(first_window=name), self.szpulex() as (first, window):
                if prepare:
                    prepare(window)
                second = self.start()
                try:
                    exit_code = second.await_exit("the second start ends")
                finally:
                    second.end()
                self.assertEqual(exit_code, 0, second.output())

                await_state("the first copy's window is shown, in front",
                            lambda: shown_normally(window) and on_top(window))
                self.assertNotIn("_NET_WM_STATE_HIDDEN", tool("xprop", "-id", window, "_NET_WM_STATE"))
                # The second start made no window of its own, not even one
                # that it did not show.
                self.assertEqual(desk.windows(desk.MAIN_PATTERN, visible=False), [window])
                self.assertTrue(first.running())


class FixedSizeTest(desk.SzpulexTestCase):

    def test_windows_keep_their_size(self):
        # Each window, the keys that open it from the main window, and its
        # size when the window table gives one.
        cases = [
            ("main window", [], desk.MAIN_PATTERN, (943, 419)),
            ("message box", ["Tab", "End"] + ["BackSpace"] * 4 + ["Return"], desk.MESSAGE_BOX_PATTERN, None),
            ("help window", ["F1"], "^Pomoc$", (392, 451)),
        ]
        for name, opening, pattern, table_size in cases:
            with self.subTest(window=name), self.szpulex():
                desk.keys(*opening)
                window = desk.await_window(f"the {name} appears", pattern)
                actions = await_state("the window manager manages the window",
                                      lambda: (lambda found: found if "_NET_WM_ACTION_MOVE" in found else None)(
                                          allowed_actions(window)))
                for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT"):
                    self.assertNotIn(action, actions)
                place, size = geometry(window)
                if table_size:
                    self.assertEqual(size, table_size)

                # A resize asked for as a desktop's tools ask, then a move:
                # the window manager answers them in order, so the moved
                # window shows how the resize was answered.
                tool("xdotool", "windowsize", window, "600", "300")
                tool("xdotool", "windowmove", window, str(place[0] + 40), str(place[1] + 30))
                await_state("the window has moved", lambda: geometry(window)[0] != place)
                self.assertEqual(geometry(window)[1], size)


if __name__ == "__main__":
    desk.main()
