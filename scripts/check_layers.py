#!/usr/bin/env python3
"""Fails on an include of a layer that the including layer may not use.

The layers and what each may use, as the libraries in src/CMakeLists.txt
link them. A file under src/<layer>/ or tests/<layer>/ may include its own
layer and those below it; tests may also include the test support. Every
offending include is named with its file and line.

Platform headers (POSIX, Windows) belong to the few files of the files
layer that make the system calls (PLATFORM_FILES), so that everything
else, the windows too, compiles on both systems.
"""
import re
import sys
from pathlib import Path

USES = {
    "records": set(),
    "files": {"records"},
    "scoring": {"records"},
    "reports": {"scoring", "files", "records"},
    "mail": {"files", "records"},
    "app": {"reports", "mail", "scoring", "files", "records"},
    "ui": {"app", "reports", "mail", "scoring", "files", "records"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^/"]+)/')
PLATFORM_INCLUDE = re.compile(
    r"^\s*#\s*include\s*<((sys|arpa|netinet)/[^>]+|(unistd|fcntl|signal|dirent|pthread|termios|io|direct|windows|winbase)\.h)>",
    re.IGNORECASE)
PLATFORM_FILES = {Path("src/files") / name for name in (
    "platform_posix.cpp", "platform_windows.cpp", "process_posix.cpp", "process_windows.cpp", "memory.cpp")}


def check(root: Path) -> list[str]:
    problems = []
    for top in ("src", "tests"):
        for layer, uses in USES.items():
            allowed = uses | {layer} | ({"support"} if top == "tests" else set())
            folder = root / top / layer
            for path in sorted(folder.rglob("*")):
                if path.suffix not in (".h", ".cpp"):
                    continue
                for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                    if top == "src" and path.relative_to(root) not in PLATFORM_FILES and PLATFORM_INCLUDE.match(line):
                        problems.append(f"{path.relative_to(root)}:{number}: platform header outside "
                                        f"the platform files: {line.strip()}")
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if (target in USES or target == "support") and target not in allowed:
                        problems.append(f"{path.relative_to(root)}:{number}: {layer} may not include {target}: {line.strip()}")
    return problems


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) point to a layer that may not be used or to the platform")
        return 1
    print("every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
