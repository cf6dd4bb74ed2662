"""Registers the reading-file type from the MIME package file in a throw-away
data folder, as an installed package would, and asks shared-mime-info which
file names it claims: only those the program opens, whose names end in ".kab"
in small letters.

usage: mime_globs.py MIME-PACKAGE-XML
Exits 77 (skipped) when a tool is missing, or 1 under ORVALITH_REQUIRE_TOOLS.
"""

import os
import shutil
import subprocess
import sys
import tempfile

READING_TYPE = "application/x-orvalith-reading"

# What shared-mime-info should make of each name, through GLib's reading of
# the database (as file managers and file dialogs do).
EXPECTED = [
    ("anna.kab", True),
    ("ANNA.KAB", False),
    ("anna.Kab", False),
    ("anna.kab.txt", False),
]

# Run in a process of its own, so that GLib reads the data folders given it.
GUESS = """
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
for name in sys.argv[1:]:
    print(Gio.content_type_guess(name, None)[0])
"""


def missing(what):
    print(f"{what} is needed to read the MIME database", file=sys.stderr)
    sys.exit(1 if os.environ.get("ORVALITH_REQUIRE_TOOLS") else 77)


def guess_types(data_home, names):
    environment = dict(os.environ, XDG_DATA_HOME=data_home, XDG_DATA_DIRS="/usr/share")
    done = subprocess.run(
        [sys.executable, "-B", "-c", GUESS, *names],
        env=environment,
        capture_output=True,
        text=True,
        timeout=60,
        check=False,
    )
    if done.returncode != 0:
        sys.exit(f"asking GLib for the types failed:\n{done.stderr}")
    return done.stdout.split()


def main():
    package = sys.argv[1]
    update = shutil.which("update-mime-database")
    if not update:
        missing("update-mime-database (Debian package shared-mime-info)")
    if subprocess.run([sys.executable, "-c", "import gi"], capture_output=True, check=False).returncode != 0:
        missing("GLib's Python bindings (Debian package python3-gi)")

    names = [name for name, _ in EXPECTED]
    with tempfile.TemporaryDirectory() as folder:
        # The system's database alone must not know the type already (an
        # installed copy), or the answers below would not be this file's.
        empty = os.path.join(folder, "empty")
        os.mkdir(empty)
        known = [name for name, kind in zip(names, guess_types(empty, names)) if kind == READING_TYPE]
        if known:
            sys.exit(f"the system's MIME database already gives {READING_TYPE} to {known}; remove the installed copy")

        data_home = os.path.join(folder, "data")
        packages = os.path.join(data_home, "mime", "packages")
        os.makedirs(packages)
        shutil.copyfile(package, os.path.join(packages, "orvalith.xml"))
        subprocess.run(
            [update, os.path.join(data_home, "mime")],
            env=dict(os.environ, XDG_DATA_HOME=data_home),
            check=True,
            timeout=60,
        )

        wrong = []
        for (name, claimed), kind in zip(EXPECTED, guess_types(data_home, names)):
            print(f"{name}: {kind}")
            if (kind == READING_TYPE) != claimed:
                wrong.append(f"{name} is {kind}, expected {'' if claimed else 'anything but '}{READING_TYPE}")
        if wrong:
            sys.exit("\n".join(wrong))


if __name__ == "__main__":
    main()
