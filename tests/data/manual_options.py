"""Every option a program's --help lists has an entry in the OPTIONS section
of its manual page.

usage: manual_options.py PROGRAM MANUAL-PAGE
"""

import re
import subprocess
import sys

OPTION = r"(?<![\w-])--[a-z][a-z-]*"


def main():
    program, manual = sys.argv[1], sys.argv[2]
    helped = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60,
                            env={"QT_QPA_PLATFORM": "offscreen", "LC_ALL": "C.UTF-8"})
    if helped.returncode != 0:
        print(f"{program} --help ended with {helped.returncode}: {helped.stderr}")
        return 1
    listed = set(re.findall(OPTION, helped.stdout))
    if not listed:
        print(f"{program} --help lists no option:\n{helped.stdout}")
        return 1
    with open(manual, encoding="utf-8") as page:
        text = page.read().replace("\\-", "-")  # the page writes each hyphen as \-
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", text, re.MULTILINE | re.DOTALL)
    if not section:
        print(f"{manual} has no OPTIONS section")
        return 1
    # An entry is a .TP paragraph whose tag line names the option.
    entries = set()
    for tag in re.findall(r"^\.TP\n(.*)$", section.group(1), re.MULTILINE):
        entries |= set(re.findall(OPTION, tag))
    missing = sorted(listed - entries)
    if missing:
        print(f"{manual} has no entry for: {' '.join(missing)}")
        return 1
    print(f"each of {' '.join(sorted(listed))} has its entry in {manual}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
