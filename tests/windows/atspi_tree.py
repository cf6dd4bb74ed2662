"""Prints the accessibility tree of one running program as a screen reader's
client reads it over AT-SPI: one JSON object per line for every node, with
its depth, name, role, description, states and extents (DESKTOP_COORDS:
screen pixels on X11).

usage: atspi_tree.py [--brief] PID [SECONDS]   (waits up to SECONDS, 20
unless given, for the program to appear on the accessibility bus; with
--brief, the lists and menus that are not open are left out with all their
items: they are most of the tree and slow to read)
"""
import json
import sys
import time

import pyatspi


def find_application(pid, deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            try:
                if application is not None and application.get_process_id() == pid and application.childCount > 0:
                    return application
            except Exception:  # an application that went away meanwhile
                pass
        time.sleep(0.2)
    return None


CLOSED_KINDS = {pyatspi.ROLE_LIST, pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU}


def walk(node, depth, brief):
    states = node.getState()
    if brief and node.getRole() in CLOSED_KINDS and not states.contains(pyatspi.STATE_SHOWING):
        return
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        box = [extents.x, extents.y, extents.width, extents.height]
    except NotImplementedError:
        box = None
    print(json.dumps({
        "depth": depth,
        "name": node.name,
        "role": node.getRoleName(),
        "description": node.description,
        "states": sorted(pyatspi.stateToString(state) for state in states.getStates()),
        "extents": box,
    }))
    for child in node:
        if child is not None:
            walk(child, depth + 1, brief)


def main():
    arguments = sys.argv[1:]
    brief = "--brief" in arguments
    arguments = [argument for argument in arguments if argument != "--brief"]
    pid = int(arguments[0])
    seconds = float(arguments[1]) if len(arguments) > 1 else 20.0
    application = find_application(pid, time.monotonic() + seconds)
    if application is None:
        print("no application with process id %d on the accessibility bus" % pid, file=sys.stderr)
        return 1
    walk(application, 0, brief)
    return 0


if __name__ == "__main__":
    sys.exit(main())
