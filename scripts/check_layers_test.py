#!/usr/bin/env python3
"""The layer check on small source trees: it must name what breaks a rule
and let the platform files be."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_layers  # noqa: E402


class CheckLayers(unittest.TestCase):
    def problems_of(self, file: str, line: str) -> list[str]:
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / file).parent.mkdir(parents=True)
            (root / file).write_text(line + "\n", encoding="utf-8")
            return check_layers.check(root)

    def test_cases(self):
        cases = [
            # file, line, whether it is named
            ("src/files/platform_posix.cpp", "#include <unistd.h>", False),
            ("src/files/process_windows.cpp", "#include <windows.h>", False),
            ("src/files/memory.cpp", "#include <sys/mman.h>", False),
            ("src/files/safe_save.cpp", "#include <unistd.h>", True),
            ("src/files/platform.h", "#include <sys/stat.h>", True),
            ("src/ui/main_window.cpp", "#  include <Windows.h>", True),
            ("src/app/lifecycle.cpp", "#include <fcntl.h>", True),
            ("src/app/lifecycle.cpp", '#include "files/safe_save.h"', False),
            ("src/files/datafiles.cpp", '#include "scoring/camp.h"', True),
            ("src/reports/listing.cpp", '#include "app/state.h"', True),
            ("tests/files/fs_test.cpp", '#include "support/scratch_folder.h"', False),
            ("tests/records/records_test.cpp", '#include "files/textfile.h"', True),
        ]
        for file, line, named in cases:
            with self.subTest(file=file, line=line):
                problems = self.problems_of(file, line)
                self.assertEqual(bool(problems), named, problems)
                if named:
                    self.assertTrue(problems[0].startswith(f"{file}:1: "), problems)


if __name__ == "__main__":
    unittest.main()
