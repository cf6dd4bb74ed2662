#!/usr/bin/python3
"""The running instance takes a reading file only from a process of its own
user.

usage: wayland_peer_check.py --program PATH

The program runs as `nobody` on an X server of its own (Xvfb), where its
windows can be read over AT-SPI. Its socket and runtime folder are then
opened up so that `daemon`, given nobody's group, can reach the socket: the
permissions no longer keep another user out, only the instance's own check of
its peer does. A hand-over message from `daemon` must be closed without an
answer and open nothing; the same message from `nobody` is answered "ok" and
opens the reading. Needs root, to act as both users. Exits 0 when the check
held, 1 when it did not, 77 when it cannot run (1 instead when
ORVALITH_REQUIRE_TOOLS=1).
"""
import argparse
import grp
import json
import os
import signal
import socket
import subprocess
import sys
import time

from desktop_reading import READING_BYTES
from run_wayland_desktop import Road, end_on_terminate
from wayland_desktop import DESKTOP_GROUP, DESKTOP_USER, DesktopFailure, MissingTool, WaylandDesktop, wait_for

FOREIGN_USER = "daemon"
# Long enough for a reading to open, had it been taken.
SETTLE_SECONDS = 3.0


class XvfbDesktop(WaylandDesktop):
    """An X server in place of a compositor: windows without a window
    manager, read over AT-SPI like the Wayland desktops' are."""

    name = "Xvfb"
    tools = ("Xvfb",)

    def prepare_folders(self):
        super().prepare_folders()
        here = os.path.abspath(__file__)
        for name in (os.path.basename(here), "run_wayland_desktop.py", "wayland_desktop.py", "desktop_reading.py"):
            target = self.file("bin", name)
            with open(os.path.join(os.path.dirname(here), name), "rb") as source, open(target, "wb") as copy:
                copy.write(source.read())
            os.chmod(target, 0o755)

    def start_compositor(self):
        # The X server's sockets live in this shared folder; the unprivileged
        # server cannot make it.
        os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
        display_file = self.file("runtime", "display")
        self.start_session(["sh", "-c", 'exec Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$0"',
                            display_file], {})
        number = wait_for("Xvfb did not start", lambda: self.read(display_file).strip())
        self.environment["DISPLAY"] = ":" + number

    def client_environment(self):
        return {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def connect(path, message):
    """Sends `message` to the socket at `path`; tells what came back."""
    answer = {"connected": False, "answer": "", "error": ""}
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as peer:
            peer.settimeout(10)
            peer.connect(path)
            answer["connected"] = True
            peer.sendall(message.encode())
            while True:
                data = peer.recv(64)
                if not data:
                    break
                answer["answer"] += data.decode(errors="replace")
    except OSError as error:
        answer["error"] = str(error)
    return answer


def hand_over_as(desktop, user, socket_path, reading):
    """The hand-over message, sent by a process of `user` in nobody's group."""
    argv = ["setpriv", "--reuid=" + user, "--regid=" + DESKTOP_GROUP, "--clear-groups", "env", "-i",
            "PATH=/usr/bin:/bin", "/usr/bin/python3", desktop.file("bin", "wayland_peer_check.py"), "--connect",
            socket_path, "orvalith-open\n%s\n" % reading]
    done = subprocess.run(argv, capture_output=True, text=True, timeout=30, cwd="/")
    try:
        return json.loads(done.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        raise DesktopFailure("the connecting process of %s failed (%d): %s"
                             % (user, done.returncode, done.stdout + done.stderr))


def check(road):
    desktop = road.desktop
    program = desktop.start_program()
    road.await_windows(program, ["birth details"], "start")
    runtime = desktop.file("runtime")
    socket_path = os.path.join(runtime, "orvalith.socket")
    wait_for("the instance's socket did not appear in %s" % runtime, lambda: os.path.exists(socket_path))
    reading = road.reading_file()

    # Only the instance's own check stands between another user and the socket.
    group = grp.getgrnam(DESKTOP_GROUP).gr_gid
    os.chmod(runtime, 0o710)
    os.chmod(socket_path, 0o660)
    road.check(os.stat(socket_path).st_gid == group, "the socket is not in the group %s" % DESKTOP_GROUP)
    road.step("opened the socket to the group %s" % DESKTOP_GROUP)

    foreign = hand_over_as(desktop, FOREIGN_USER, socket_path, reading)
    road.step("%s sent the hand-over: %s" % (FOREIGN_USER, foreign))
    road.check(foreign["connected"], "%s could not even connect, so nothing was proved: %s"
               % (FOREIGN_USER, foreign["error"]))
    road.check(foreign["answer"] != "ok\n", "the instance answered %s's hand-over with ok" % FOREIGN_USER)
    time.sleep(SETTLE_SECONDS)
    road.check(desktop.shown_kinds(program) == ["birth details"],
               "a reading file handed over by %s was opened" % FOREIGN_USER)

    own = hand_over_as(desktop, DESKTOP_USER, socket_path, reading)
    road.step("%s sent the hand-over: %s" % (DESKTOP_USER, own))
    road.check(own["answer"] == "ok\n", "the instance did not answer its own user's hand-over with ok: %s" % own)
    road.await_windows(program, ["frame"], "the reading handed over by %s" % DESKTOP_USER)
    road.shows_reading(program)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program")
    parser.add_argument("--connect", nargs=2, metavar=("SOCKET", "MESSAGE"), help=argparse.SUPPRESS)
    options = parser.parse_args()
    signal.signal(signal.SIGTERM, end_on_terminate)
    if options.connect:
        print(json.dumps(connect(*options.connect)))
        return 0
    if not options.program:
        parser.error("--program is needed")
    required = os.environ.get("ORVALITH_REQUIRE_TOOLS") == "1"
    if os.geteuid() != 0:
        print("%s: the check runs as root, to act as %s and %s" % ("FAIL" if required else "SKIP", DESKTOP_USER,
                                                                   FOREIGN_USER))
        return 1 if required else 77
    try:
        with XvfbDesktop(options.program) as desktop:
            road = Road(desktop, None)
            try:
                check(road)
            except DesktopFailure as failure:
                road.failures.append("%s\n%s" % (failure, desktop.describe()))
            elapsed = time.monotonic() - road.started
    except MissingTool as missing:
        print("%s: %s" % ("FAIL" if required else "SKIP", missing))
        return 1 if required else 77
    if road.failures:
        print("\nFAIL: the hand-over's peer check (%.1f s):\n\n%s" % (elapsed, "\n\n".join(road.failures)))
        return 1
    print("PASS: the hand-over's peer check (%.1f s)" % elapsed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
