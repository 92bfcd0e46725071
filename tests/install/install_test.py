#!/usr/bin/env python3
"""What `cmake --install` (and so the Debian package) puts on the machine: the file list, a
desktop entry that validates, manual pages that render and name every command, and a bash
completion that completes commands, options and parameter names.

Usage: install_test.py BUILD_DIR
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

BUILD = pathlib.Path(sys.argv.pop(1)).resolve()


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs)


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefix = pathlib.Path(cls.tmp.name)
        run("cmake", "--install", str(BUILD), "--prefix", str(cls.prefix))
        cls.vemo = str(cls.prefix / "bin" / "vemo")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_file_list(self):
        installed = sorted(str(p.relative_to(self.prefix)) for p in self.prefix.rglob("*")
                           if p.is_file())
        icons = [f"share/icons/hicolor/{s}x{s}/apps/vemo-panel.png" for s in (16, 32, 48, 64)]
        expected = sorted(["bin/vemo", "bin/vemo-devsim", "bin/vemo-panel",
                           "share/applications/vemo-panel.desktop",
                           "share/bash-completion/completions/vemo",
                           "share/doc/vemo-panel/json.md",
                           "share/man/man1/vemo.1", "share/man/man1/vemo-devsim.1",
                           "share/man/man1/vemo-panel.1"] + icons)
        self.assertEqual(installed, expected)
        for icon in icons:
            size = int(re.search(r"/(\d+)x", icon).group(1))
            header = (self.prefix / icon).read_bytes()[:24]
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n", icon)
            self.assertEqual((int.from_bytes(header[16:20], "big"),
                              int.from_bytes(header[20:24], "big")), (size, size), icon)

    def test_desktop_entry_validates_and_starts_the_installed_window(self):
        entry = self.prefix / "share/applications/vemo-panel.desktop"
        result = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True,
                                text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        text = entry.read_text()
        self.assertIn("\nExec=vemo-panel\n", text)
        self.assertIn("\nIcon=vemo-panel\n", text)

    def render(self, page):
        result = subprocess.run(["groff", "-man", "-Tutf8", "-ww",
                                 str(self.prefix / "share/man/man1" / page)],
                                capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""), page)
        return result.stdout

    def test_man_pages_render_and_name_every_command_and_option(self):
        for program in ("vemo", "vemo-panel", "vemo-devsim"):
            with self.subTest(program=program):
                page = re.sub(r".\x08", "", self.render(program + ".1"))
                binary = str(self.prefix / "bin" / program)
                self.assertIn(run(binary, "--version").stdout.strip(), page)
                for option in set(re.findall(r"--[a-z-]+", run(binary, "--help").stdout)):
                    self.assertIn(option, page)
        page = re.sub(r".\x08", "", self.render("vemo.1"))
        commands = re.findall(r"^  (\w+) ", run(self.vemo, "--help").stdout.split(
            "Commands")[1].split("\n\n")[0], re.M)
        self.assertGreaterEqual(len(commands), 9)
        for command in commands:
            self.assertRegex(page, rf"\n   {command}\n +usage: vemo {command}")

    def complete(self, line):
        """The completions bash offers at the end of `line`."""
        script = (f"source {self.prefix}/share/bash-completion/completions/vemo\n"
                  f"COMP_LINE={line!r}; read -ra COMP_WORDS <<<\"$COMP_LINE\"\n"
                  "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
                  "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_WORDS[0]=" + self.vemo + "\n"
                  "_vemo; printf '%s\\n' \"${COMPREPLY[@]}\"")
        return run("bash", "-c", script).stdout.split()

    def test_completion_of_commands_options_and_parameter_names(self):
        cases = [
            ("vemo s", ["save", "scan", "set"]),
            ("vemo --port /dev/null g", ["get"]),
            ("vemo --js", ["--json"]),
            ("vemo set --d", ["--defaults"]),
            ("vemo get freq", ["frequency"]),
            ("vemo --json set service-", ["service-id=", "service-name="]),
            ("vemo --simulate 0x78 get lcn", ["lcn", "lcn-type"]),
            ("vemo --simulate 0x", ["0x78", "0x82"]),
            ("vemo --lang ", ["DE", "EN", "ES", "FR", "IT", "PO"]),
            ("vemo firmware ", ["check", "update", "verify"]),
            ("vemo iq s", ["save", "show"]),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(sorted(self.complete(line)), expected)


if __name__ == "__main__":
    unittest.main()
