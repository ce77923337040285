#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Szpulex developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows installer under Wine: a silent install (/S) for the user
who runs it, into the user's own folders and registry, with a Start-menu
shortcut that starts the program and an entry in the list of installed
programs; and a silent uninstall from that entry that leaves the prefix's
files and registry as they were before.

Wine runs every program with administrator rights, so what shows that
the installer needs none is that it asks Windows for none and writes
only where the user may write."""

import filecmp
import os
import re
import tempfile
import xml.etree.ElementTree as ElementTree

import winedesk as desk
from winedesk import tool

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Szpulex"
# Keys that show what an installer did, exported whole: the user's, and
# the machine's programs', where only an administrator may write.
REGISTRY_ROOTS = ["HKCU", r"HKLM\Software"]


def wine_variable(name):
    """A Windows environment variable of the prefix, such as LOCALAPPDATA."""
    value = tool("wine", "cmd", "/c", f"echo %{name}%").strip()
    assert value and "%" not in value, f"Windows has no {name}: {value!r}"
    return value


def unix_path(windows_path):
    return tool("winepath", "-u", windows_path).strip()


def wait_for_wine():
    """Waits until every Windows program of the prefix has ended: the
    uninstaller, for one, runs on from a copy of itself in the temporary
    folder after the program started has ended."""
    tool("wineserver", "--wait")


def registry_export(root):
    """The key `root` and everything below it, as `reg export` writes
    them: each key's name with its values' lines."""
    with tempfile.TemporaryDirectory() as folder:
        file = os.path.join(folder, "export.reg")
        tool("wine", "reg", "export", root, file, "/y")
        with open(file, encoding="utf-16") as exported:
            text = exported.read()
    keys = {}
    key = None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            key = line[1:-1]
            keys[key] = []
        elif line and key is not None:
            keys[key].append(line)
    return keys


def registry_values(key):
    """The values of one key, by name, as `reg query` shows them."""
    values = {}
    for line in tool("wine", "reg", "query", key).splitlines():
        found = re.match(r"^ {4}(\S+) {4}(REG_\w+) {4}(.*)$", line.rstrip("\r"))
        if found:
            values[found.group(1)] = found.group(3)
    return values


def requested_execution_level(program_file):
    """The execution level the program's manifest asks Windows for."""
    with open(program_file, "rb") as program:
        manifest = re.search(rb"<assembly\b.*?</assembly>", program.read(), re.DOTALL)
    assert manifest, f"{program_file} carries no manifest"
    for element in ElementTree.fromstring(manifest.group()).iter():
        if element.tag.endswith("requestedExecutionLevel"):
            return element.get("level")
    return None


class Prefix:
    """What the Wine prefix holds, for comparing before and after: the
    folders and files of its drive C:, as paths relative to it, but for the
    user's temporary folder, and the registry keys that installers write."""

    def __init__(self):
        self.drive = unix_path("C:\\")
        self.temporary = unix_path(wine_variable("TEMP"))

    def files(self):
        found = set()
        for folder, subfolders, names in os.walk(self.drive):
            subfolders[:] = [name for name in subfolders
                             if os.path.join(folder, name) != self.temporary]
            for name in subfolders + names:
                found.add(os.path.relpath(os.path.join(folder, name), self.drive))
        return found

    def registry(self):
        return {root: registry_export(root) for root in REGISTRY_ROOTS}

    def relative(self, unix):
        return os.path.relpath(unix, self.drive)


class InstallerTest(desk.SzpulexTestCase):

    def assertKeysAsBefore(self, now, before, roots, what):
        for root in roots:
            changed = sorted(key for key in now[root].keys() | before[root].keys()
                             if now[root].get(key) != before[root].get(key))
            self.assertEqual(changed, [], f"{what}: keys of {root} that differ")

    def test_installer_asks_for_no_administrator_rights(self):
        self.assertEqual(requested_execution_level(self.installer_path), "asInvoker")

    def test_installs_for_the_user_and_uninstalls_to_what_was_there(self):
        prefix = Prefix()
        local = wine_variable("LOCALAPPDATA")
        folder = local + r"\Programs\Szpulex"
        shortcut = wine_variable("APPDATA") + r"\Microsoft\Windows\Start Menu\Programs\Szpulex.lnk"
        profile = prefix.relative(unix_path(wine_variable("USERPROFILE")))
        files_before = prefix.files()
        registry_before = prefix.registry()

        installer = desk.WindowsProgram(self.installer_path, "/S")
        try:
            self.assertEqual(installer.await_exit("the installer ends"), 0, installer.output())
        finally:
            installer.end()
        wait_for_wine()

        # The program, its uninstaller and the licence in the user's own
        # programs folder, and the shortcut: nothing else, and every
        # folder made for them in the user's profile.
        installed_folder = unix_path(folder)
        installed = [os.path.join(installed_folder, name)
                     for name in ("Szpulex.exe", "Odinstaluj.exe", "LICENSE.txt")]
        expected_new = set()
        for path in installed + [unix_path(shortcut)]:
            relative = prefix.relative(path)
            while relative and relative not in files_before:
                expected_new.add(relative)
                relative = os.path.dirname(relative)
        files_installed = prefix.files()
        self.assertEqual(files_installed - files_before, expected_new)
        self.assertEqual(files_before - files_installed, set())
        self.assertTrue(all(path.startswith(profile + os.sep) for path in expected_new), expected_new)
        self.assertTrue(filecmp.cmp(installed[0], self.program_path, shallow=False),
                        "the installed program is not the one built")
        uninstaller = installed[1]
        self.assertEqual(requested_execution_level(uninstaller), "asInvoker")

        # In the list of installed programs, the user's own; the machine's
        # keys are as they were.
        self.assertKeysAsBefore(prefix.registry(), registry_before, [r"HKLM\Software"], "after installing")
        entry = registry_values(UNINSTALL_KEY)
        for name, expected in [
            ("DisplayName", "Szpulex"),
            ("DisplayVersion", "1.0.0"),
            ("Publisher", "Wob"),
            ("UninstallString", f'"{folder}\\Odinstaluj.exe"'),
        ]:
            with self.subTest(value=name):
                self.assertEqual(entry.get(name), expected)

        # The Start menu's shortcut starts the installed program, which
        # shows its window and ends with Ctrl+Q. start ends once it has
        # started the program, which goes on writing where start did: to
        # a file, not to a pipe that would be read until the program ends.
        start = desk.WindowsProgram("start", shortcut)
        try:
            self.assertEqual(start.await_exit("start ends"), 0, start.output())
        finally:
            start.end()
        window = desk.await_window("the installed program's window appears", desk.MAIN_PATTERN)
        self.assertEqual(desk.title(window), desk.MAIN_TITLE)
        desk.await_keyboard(window)
        desk.keys("ctrl+q")
        desk.await_no_window("the installed program ends", desk.MAIN_PATTERN)
        wait_for_wine()

        # Uninstalled as the list of installed programs does it, silently.
        command = re.fullmatch(r'"([^"]+)"', entry["UninstallString"])
        self.assertIsNotNone(command, entry["UninstallString"])
        uninstall = desk.WindowsProgram(command.group(1), "/S")
        try:
            self.assertEqual(uninstall.await_exit("the uninstaller ends"), 0, uninstall.output())
        finally:
            uninstall.end()
        wait_for_wine()

        self.assertEqual(prefix.files() ^ files_before, set(), "files and folders added or removed")
        self.assertKeysAsBefore(prefix.registry(), registry_before, REGISTRY_ROOTS, "after uninstalling")


if __name__ == "__main__":
    desk.main()
