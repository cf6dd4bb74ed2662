"""Walks one of the program's roads on one X11 desktop of its own.

usage: run_x11_desktop.py --program PATH --desktop bare|xfwm4|metacity|openbox
                          --road NAME [--screen WxH] [--scale S] [--pictures DIR]

--screen is the X screen in pixels (1920x1080 unless given); --scale is Qt's
scale factor for the program, so --screen 2560x1600 --scale 2 is a 1280x800
screen to it. --pictures keeps the road's screenshots there.

Exits 0 when the road was walked to its end, 1 with the reason otherwise;
a missing tool is a failure that names its Debian package.
"""
import argparse
import os
import sys
import time
import traceback

# The tests run from the source tree: leave no compiled files in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import desktop_roads  # noqa: E402
import x11_desktop  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--desktop", required=True, choices=sorted(x11_desktop.MANAGERS))
    parser.add_argument("--road", required=True, choices=sorted(desktop_roads.ROADS))
    parser.add_argument("--screen", default="1920x1080")
    parser.add_argument("--scale")
    parser.add_argument("--pictures")
    arguments = parser.parse_args()
    width, height = (int(value) for value in arguments.screen.lower().split("x"))
    if not os.access(arguments.program, os.X_OK):
        print("FAIL: %s is not an executable program" % arguments.program)
        return 1

    started = time.monotonic()
    label = "%s on %s %s%s" % (arguments.road, arguments.desktop, arguments.screen,
                               " scale %s" % arguments.scale if arguments.scale else "")
    try:
        x11_desktop.require_tool("pdftotext")
        x11_desktop.require_tool("pdfinfo")
        with x11_desktop.X11Desktop(arguments.desktop, width, height, arguments.scale) as desktop:
            desktop_roads.ROADS[arguments.road](desktop, arguments.program, arguments.pictures)
    except AssertionError as failure:
        print("FAIL: %s after %.1f s\n%s" % (label, time.monotonic() - started, failure))
        return 1
    except x11_desktop.MissingTool as missing:
        print("FAIL: %s: %s" % (label, missing))
        return 1
    except Exception:
        print("FAIL: %s after %.1f s" % (label, time.monotonic() - started))
        traceback.print_exc(file=sys.stdout)
        return 1
    print("PASS: %s in %.1f s" % (label, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
