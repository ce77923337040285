#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A second start of Szpulex.exe under Wine while one copy runs, on a
desktop with a window manager (openbox), which minimises, restores and
stacks the windows: the second start ends with exit code 0 and leaves the
one window there was, in front and restored if it was minimised."""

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
        covering = desk.await_windows("the covering window appears", f"^{COVER_TITLE}$")[0]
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


if __name__ == "__main__":
    desk.main()
