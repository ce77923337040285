#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Szpulex.exe's main window under Wine, driven from the keyboard: the
fields' texts in the locale's notation, Return in a field computing its
panel, and the message boxes of refused input and of comments, whose
caption and text Ctrl+C copies. It runs on a desktop with a window
manager (openbox), whose focus shows when a window takes the keys again
after a message box.

Texts are read back through the clipboard: a field's by selecting it and
Ctrl+C, a panel's results with Ctrl+Shift+C (the numbers as shown,
tab-separated, without units), a message box's with Ctrl+C. The version
label, which neither the clipboard nor an accessibility client reaches
under Wine, is read off the screen."""

import re

import winedesk as desk
from winedesk import keys, type_text

# The fields and buttons in the window's tab order. After the start the
# focus is in the manufacturer's diameter box.
TAB_ORDER = ["CbxOriginDia", "LEdtOriginLength", "LEdtPerTurn", "CbxMyDia", "BtnCalcCap",
             "LEdtAvailableL", "CbxBackingDia", "BtnCalcBack"]
START_FOCUS = TAB_ORDER[0]

# Each field's text after the start, "{}" standing for the locale's
# decimal separator.
DEFAULTS = {
    "CbxOriginDia": "0{}25",
    "LEdtOriginLength": "250",
    "LEdtPerTurn": "85",
    "CbxMyDia": "0{}22",
    "LEdtAvailableL": "150",
    "CbxBackingDia": "0{}25",
}

# The capacity panel's results for the defaults: (0.25 / 0.22)² × 250 m =
# 322.83 m, and at 85 cm a turn 379.80 turns, rounded.
DEFAULT_RESULTS = "323\t380"

# A locale the program may start in: what the test calls it, LANG (None:
# none set, so Wine's own default), and the decimal separator it shows.
LOCALES = [
    ("Polish", desk.POLISH, ","),
    ("Wine's default", None, "."),
]


def tabs(from_field, to_field):
    """The keys that move the focus between two fields."""
    steps = TAB_ORDER.index(to_field) - TAB_ORDER.index(from_field)
    return ["Tab"] * steps if steps >= 0 else ["shift+Tab"] * -steps


def replace_text(text):
    """Replaces the focused field's text as a person does: the keys that
    delete it, then the new text typed (a diameter box's key filter
    refuses Ctrl+A)."""
    keys("End", *["BackSpace"] * 6)
    if text:
        type_text(text)


class MainWindowTest(desk.SzpulexTestCase):

    def require_locale(self, lang):
        if lang is not None and not desk.locale_available(lang):
            self.fail(f"the C library cannot take LANG={lang}, and Wine would start the program in English "
                      "(United States): generate the locale (bash build.sh test-windows does)")

    def assertFocusedText(self, what, expected):
        self.assertCopy(what, ["End", "shift+Home", "ctrl+c"], expected)

    def test_fields_show_the_defaults_in_the_locales_notation(self):
        for name, lang, separator in LOCALES:
            with self.subTest(locale=name):
                self.require_locale(lang)
                with self.szpulex(lang=lang):
                    at = START_FOCUS
                    for field, text in DEFAULTS.items():
                        keys(*tabs(at, field))
                        at = field
                        self.assertFocusedText(f"{field} in the {name} locale", text.format(separator))

    def test_return_in_my_diameter_computes_the_defaults(self):
        for name, lang, separator in LOCALES:
            with self.subTest(locale=name):
                self.require_locale(lang)
                with self.szpulex(lang=lang):
                    keys(*tabs(START_FOCUS, "CbxMyDia"))
                    # The focus is in the box Return is meant for.
                    self.assertFocusedText("the focused box", DEFAULTS["CbxMyDia"].format(separator))
                    keys("Return")
                    # The panel's results, copied only once Return has been
                    # handled and without a message box, which would hold
                    # the keys.
                    self.assertCopy("the capacity panel's results", ["ctrl+shift+c"], DEFAULT_RESULTS)
                    self.assertEqual(desk.windows(desk.MESSAGE_BOX_PATTERN), [])

    def test_message_box_shows_and_copies_its_caption_and_text(self):
        # Texts typed into fields in order, Return pressed in the last one:
        # each makes its panel's calculation show one message box.
        warning, info = desk.WARNING_CAPTION, desk.INFO_CAPTION
        cases = [
            ("emptied length", [("LEdtOriginLength", "")], warning, "Chyba o czymś zapomniałeś."),
            ("zero length", [("LEdtOriginLength", "0")], warning, "Oj, nie wiem, co Ty tu chesz obliczyć!"),
            ("diameter of 1,5 mm", [("CbxMyDia", "1,5")], warning,
             "To ma być żyłka wędkarska, a nie linka na pranie!"),
            ("diameter of 0,01 mm", [("CbxOriginDia", "0,01")], warning, "Cienko to widzę!\nWędkarz czy pająk?"),
            # (1.49 / 0.011)² × 9999 m, about 1.83 × 10⁸ m
            ("over 100 km of line", [("CbxOriginDia", "1,49"), ("LEdtOriginLength", "9999"), ("CbxMyDia", "0,011")],
             warning, "Ponad 100 km żyłki?! Chyba trochę przesadziłeś!\nTakich wartości Ci nie wyświetlę."),
            # Return there computes the backing: 323 m is more than the
            # 322.83 m that fit.
            ("enough line for the spool", [("LEdtAvailableL", "323")], info,
             "Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny."),
        ]
        self.require_locale(desk.POLISH)
        for name, edits, caption, text in cases:
            with self.subTest(name):
                with self.szpulex(lang=desk.POLISH) as (_, window):
                    at = START_FOCUS
                    for field, typed in edits:
                        keys(*tabs(at, field))
                        at = field
                        replace_text(typed)
                    keys("Return")

                    box = desk.await_window("the message box appears", desk.MESSAGE_BOX_PATTERN)
                    self.assertEqual(desk.title(box), caption)
                    desk.await_keyboard(box)
                    self.assertCopy("Ctrl+C in the message box", ["ctrl+c"], desk.message_box_copy(caption, text))
                    desk.close_with_key("Return", "the message box", desk.MESSAGE_BOX_PATTERN, window)

                    # The keyboard is back in the field, and the window
                    # computes again: no second box came after the first.
                    for field, _ in reversed(edits):
                        keys(*tabs(at, field))
                        at = field
                        replace_text(DEFAULTS[field].format(","))
                    keys(*tabs(at, "CbxMyDia"), "Return")
                    self.assertCopy("the capacity panel's results", ["ctrl+shift+c"], DEFAULT_RESULTS)

    def test_version_label_shows_the_program_files_version(self):
        """The version label shows the product version that the program
        read from its own file's version block. Wine offers no
        accessibility client to ask for it, and a label's text cannot be
        copied: it is read off the screen, in the window's upper part
        above the panels."""
        with self.szpulex(lang=desk.POLISH) as (_, window):
            shown = desk.read_off_screen(window, upper_share=0.4)
            found = re.search(r"\bWersja: (\S+)", shown)
            self.assertIsNotNone(found, f"no version label among {shown!r}")
            self.assertEqual(found.group(1), self.product_version)


if __name__ == "__main__":
    desk.main()
