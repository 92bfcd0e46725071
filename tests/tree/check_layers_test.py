#!/usr/bin/env python3
"""scripts/check_layers on the real tree and on copies of it with one include planted."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "check_layers"
LAYERS = ["platform", "session", "link", "params", "storage", "firmware", "sim", "cli", "window"]


def run(root):
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)],
                          capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.copy = pathlib.Path(cls.tmp.name)
        for layer in LAYERS:
            shutil.copytree(ROOT / layer, cls.copy / layer)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_tree_runs_downward(self):
        result = run(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_planted_include_is_named(self):
        # (file, planted line, None when allowed or the words the report must contain)
        cases = [
            ("link/cxmit.h", '#include "window/c_setting.h"', "link/ may not depend on window/"),
            ("link/cxmit.cpp", "#include <window/c_setting.h>", "link/ may not depend on window/"),
            ("params/block_0x78.cpp", '#include "../storage/iq_codec.h"',
             "params/ may not depend on storage/"),
            ("params/block_0x78.cpp", '#include "../params/block_fields.h"', None),
            ("params/block_0x78.cpp", '#include "storage/iq_codec.h"',
             "params/ may not depend on storage/"),
            ("firmware/md5.cpp", '#include "sim/sim_device.h"', "firmware/ may not depend on sim/"),
            ("cli/console.cpp", '#include "window/c_info.h"', "cli/ may not depend on window/"),
            ("platform/clock.h", '#include "link/cxmit.h"', "platform/ may not depend on link/"),
            ("storage/iq_codec.cpp", "#include <QString>", "storage/ is Qt-free"),
            ("sim/sim_device.cpp", "#include <QByteArray>", "sim/ is Qt-free"),
            ("platform/serial_port.h", "#include <QSerialPort>", "only platform/qt_* files"),
            ("link/cxmit.cpp", "#include <unistd.h>", "link/ makes no operating-system call"),
            ("session/translations.cpp", "#include <sys/stat.h>", "operating-system call"),
            ("storage/iq_codec.cpp", '#include "params/block_0x78.h"', None),
            ("window/c_info.cpp", '#include "sim/sim_options.h"', None),
        ]
        for file, line, expected in cases:
            with self.subTest(file=file, line=line):
                path = self.copy / file
                original = path.read_text()
                path.write_text(original + line + "\n")
                try:
                    result = run(self.copy)
                finally:
                    path.write_text(original)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                    continue
                self.assertNotEqual(result.returncode, 0)
                lines = result.stdout.splitlines()
                self.assertEqual(len(lines), 1, result.stdout)
                self.assertIn(file + ":", lines[0])
                self.assertIn(expected, lines[0])


if __name__ == "__main__":
    unittest.main()
