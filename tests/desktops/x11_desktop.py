"""An X11 desktop of the harness's own: an Xvfb screen, a D-Bus session for
everything on it (window managers ask D-Bus for settings; the program and an
AT-SPI client meet there), and a window manager, or none ("bare").

    with X11Desktop("xfwm4", 1920, 1080) as desktop:
        program = desktop.spawn([path], desktop.env(home, runtime, config))
        desktop.program_windows()

Sizes are the X screen's pixels; `scale` is Qt's scale factor for the
program (QT_SCALE_FACTOR), so 2560x1600 at scale 2 is a 1280x800 screen to
the program. Geometry is in the screen's pixels, windows including the frame
the manager draws around them.

Reading the screen goes through x11_wire (one X connection); acting on it
through xdotool and wmctrl, as a user's tools would.
"""
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

import x11_wire

# Tool -> the Debian package that ships it.
PACKAGES = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "xfwm4": "xfwm4",
    "metacity": "metacity",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "wmctrl": "wmctrl",
    "import": "imagemagick",
    "xmessage": "x11-utils",
    "pdftotext": "poppler-utils",
    "pdfinfo": "poppler-utils",
}

MANAGERS = {
    "bare": None,
    # Its settings daemon is asked over D-Bus; compositing would only cost
    # processor time on a screen nobody watches.
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
    "metacity": ["metacity", "--replace", "--sm-disable"],
    "openbox": ["openbox", "--sm-disable"],
}

# The pure-Python AT-SPI reader; pyatspi belongs to Debian's interpreter.
SYSTEM_PYTHON = "/usr/bin/python3"
# What starts the accessibility bus when the program's bridge asks for it.
ATSPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The screen-reader client the window tests use too.
ATSPI_READER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "windows", "atspi_tree.py")


class MissingTool(Exception):
    pass


def require_tool(name):
    if shutil.which(name) is None:
        raise MissingTool("%s is not installed (Debian package %s)" % (name, PACKAGES.get(name, "?")))


class Window:
    """One top-level window as the screen shows it."""

    def __init__(self, wid, title, pid, frame, client, listed, viewable, states, types=(), fixed=False):
        self.id = wid
        self.title = title
        self.pid = pid
        self.frame = frame  # (x, y, width, height) with the manager's frame
        self.client = client  # (x, y, width, height) of the window itself
        self.listed = listed
        self.viewable = viewable
        self.states = states
        self.types = types  # _NET_WM_WINDOW_TYPE, e.g. ["_NET_WM_WINDOW_TYPE_DIALOG"]
        self.fixed = fixed  # its size hints allow one size only
        self.dialog = "_NET_WM_WINDOW_TYPE_DIALOG" in types

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def __repr__(self):
        return "0x%x %r pid %s frame %s client %s%s%s%s%s" % (
            self.id, self.title, self.pid, "%d,%d %dx%d" % self.frame, "%d,%d %dx%d" % self.client,
            "" if self.viewable else " UNMAPPED", " listed" if self.listed else "",
            (" dialog" if self.dialog else "") + (" fixed-size" if self.fixed else ""),
            (" [" + " ".join(s.replace("_NET_WM_STATE_", "") for s in self.states) + "]") if self.states else "")


class X11Desktop:
    kind = "x11"

    def __init__(self, wm, width, height, scale=None):
        if wm not in MANAGERS:
            raise ValueError("unknown window manager %r" % wm)
        self.wm = wm
        self.width = width
        self.height = height
        self.scale = scale
        # A manager that activates windows (the _NET_ACTIVE_WINDOW a task bar
        # reads); without one nothing is "active", only focused.
        self.manages_activation = wm != "bare"
        self.display = None
        self._processes = []  # everything started, in order, for the teardown
        self._programs = []  # what spawn() started
        self._logs = {}
        self._wire = None
        self._folder = None
        self._dbus_address = None
        # What the harness asked of the desktop, for failure messages.
        self.transcript = []

    # -- start and stop -------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _start(self):
        for tool in ["Xvfb", "dbus-daemon", "xdotool", "wmctrl", "import"] + (MANAGERS[self.wm] or [])[:1]:
            require_tool(tool)
        self._folder = tempfile.mkdtemp(prefix="orvalith-x11-")
        self._start_dbus()
        self._start_xvfb()
        self._wire = x11_wire.Connection(self.display_number)
        if MANAGERS[self.wm]:
            manager = self._launch(MANAGERS[self.wm], self.base_env(), "manager")
            self._await_manager(manager)

    def _launch(self, argv, env, log_name, **options):
        log = open(os.path.join(self._folder, "%s.log" % log_name), "wb")
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, **options)
        log.close()
        self._logs[process.pid] = os.path.join(self._folder, "%s.log" % log_name)
        self._processes.append(process)
        return process

    def _start_dbus(self):
        process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        self._processes.append(process)
        line = self._read_line(process.stdout, 10, "the D-Bus session did not start")
        self._dbus_address = line.strip()

    def _start_xvfb(self):
        reader, writer = os.pipe()
        argv = ["Xvfb", "-displayfd", str(writer), "-screen", "0", "%dx%dx24" % (self.width, self.height),
                "-dpi", "96", "-nolisten", "tcp", "-noreset"]
        try:
            self._launch(argv, dict(os.environ), "xvfb", pass_fds=(writer,))
        finally:
            os.close(writer)
        with os.fdopen(reader, "rb") as pipe:
            number = self._read_line(pipe, 20, "Xvfb did not start: " + self._log_tail(self._processes[-1]))
        self.display_number = int(number)
        self.display = ":%d" % self.display_number

    @staticmethod
    def _read_line(pipe, seconds, failure):
        deadline = time.monotonic() + seconds
        data = b""
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([pipe], [], [], left)[0]:
                raise RuntimeError(failure)
            chunk = os.read(pipe.fileno(), 256)
            if not chunk:
                raise RuntimeError(failure)
            data += chunk
        return data.split(b"\n")[0].decode()

    def _await_manager(self, manager):
        # The manager owns the screen once the root window names its check
        # window and that window names itself (the EWMH handshake).
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if manager.poll() is not None:
                raise RuntimeError("%s ended with status %s:\n%s" % (self.wm, manager.returncode,
                                                                     self._log_tail(manager)))
            check = self._wire.cardinals(self._wire.root, "_NET_SUPPORTING_WM_CHECK")
            if check:
                try:
                    if self._wire.cardinals(check[0], "_NET_SUPPORTING_WM_CHECK") == check[:1]:
                        time.sleep(0.3)  # its first round of settings
                        return
                except x11_wire.XError:
                    pass
            time.sleep(0.05)
        raise RuntimeError("%s did not take the screen in 20 s:\n%s" % (self.wm, self._log_tail(manager)))

    def _stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self._processes):
            try:
                process.wait(3)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
            # A process group can outlive its leader (a D-Bus activated
            # service, a helper the manager started).
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
            if process.stdout:
                process.stdout.close()
        if self._wire:
            self._wire.close()
            self._wire = None
        if self._folder:
            shutil.rmtree(self._folder, ignore_errors=True)
            self._folder = None

    def _log_tail(self, process, lines=30):
        path = self._logs.get(process.pid)
        if not path or not os.path.exists(path):
            return ""
        with open(path, "rb") as log:
            return "\n".join(log.read().decode("utf-8", "replace").splitlines()[-lines:])

    # -- processes ------------------------------------------------------

    def base_env(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "WAYLAND_", "XDG_SESSION", "DESKTOP_STARTUP", "XDG_ACTIVATION"))}
        env.update(DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=self._dbus_address)
        env.pop("XAUTHORITY", None)
        return env

    def env(self, home, runtime, config, accessibility=False):
        """The environment of the program on this desktop, with a home,
        runtime folder and settings folder of the caller's."""
        env = self.base_env()
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="xcb")
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        if accessibility:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        return env

    def spawn(self, argv, env, name="program"):
        """Starts a program of the test; its windows are program_windows().
        Its output is kept (output()); it is ended with the desktop."""
        process = self._launch(argv, env, "%s-%d" % (name, len(self._programs)), cwd=env.get("HOME"))
        self._programs.append(process)
        return process

    def output(self, process):
        path = self._logs.get(process.pid)
        if not path or not os.path.exists(path):
            return ""
        with open(path, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def start_other_client(self, title):
        """Starts an unrelated X client with a window of that title (a user's
        other program) and returns its window once it is on the screen."""
        require_tool("xmessage")
        self._launch(["xmessage", "-title", title, "-geometry", "420x160+60+60",
                      "Another program of the user's."], self.base_env(), "other-client")
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            for window in self.windows():
                if window.title == title and window.viewable and (window.listed or not self.manages_activation):
                    return window
            time.sleep(0.1)
        raise AssertionError("the other client's window %r did not appear\n%s" % (title, self.describe()))

    # -- reading the screen ---------------------------------------------

    def client_list(self):
        """_NET_CLIENT_LIST: what a task bar shows (empty without a manager)."""
        return self._wire.cardinals(self._wire.root, "_NET_CLIENT_LIST")

    def active_window(self):
        """The manager's active window; without a manager, the window that
        has the input focus. None when there is none."""
        if self.manages_activation:
            active = self._wire.cardinals(self._wire.root, "_NET_ACTIVE_WINDOW")
            return active[0] if active and active[0] else None
        focus = self._wire.input_focus()
        if focus in (0, 1, self._wire.root):  # None, PointerRoot
            return None
        # The focus may sit on a child of the top-level window (Qt's own focus
        # proxy): the top-level window is the one below the root.
        return self._top_level(focus)

    def _top_level(self, window):
        while True:
            parent, _ = self._wire.query_tree(window)
            if parent in (0, self._wire.root):
                return window
            window = parent

    def _window(self, wid, listed):
        wire = self._wire
        state, override = wire.attributes(wid)
        # The manager's frame is the window's ancestor just below the root
        # (the window itself where nothing reparents it).
        frame_id = self._top_level(wid)
        fx, fy, fw, fh, fb = wire.geometry(frame_id)
        cx, cy = wire.root_position(wid)
        _, _, cw, ch, _ = wire.geometry(wid)
        pid = wire.cardinals(wid, "_NET_WM_PID")
        # WM_NORMAL_HINTS: flags, 4 obsolete fields, then the minimum and
        # maximum sizes (PMinSize 16, PMaxSize 32).
        hints = wire.cardinals(wid, "WM_NORMAL_HINTS")
        fixed = len(hints) >= 9 and (hints[0] & 48) == 48 and hints[5:7] == hints[7:9]
        window = Window(wid, wire.title(wid), pid[0] if pid else None, (fx, fy, fw + 2 * fb, fh + 2 * fb),
                        (cx, cy, cw, ch), listed, state == x11_wire.MAP_VIEWABLE, wire.atoms(wid, "_NET_WM_STATE"),
                        wire.atoms(wid, "_NET_WM_WINDOW_TYPE"), fixed)
        window.override_redirect = override
        return window

    def windows(self):
        """Every top-level window worth reporting: under a manager the
        managed ones (listed or not), without one the root's mapped
        children; override-redirect popups are left out."""
        found = []
        seen = set()
        listed = set(self.client_list())
        candidates = list(listed)
        if self.manages_activation:
            # Windows of the program that the manager does not list; a
            # client window sits inside its frame, one level down.
            for child in self._wire.query_tree(self._wire.root)[1]:
                try:
                    candidates.append(child)
                    candidates.extend(self._wire.query_tree(child)[1])
                except x11_wire.XError:
                    pass
        else:
            candidates.extend(self._wire.query_tree(self._wire.root)[1])
        for wid in candidates:
            if wid in seen:
                continue
            seen.add(wid)
            try:
                window = self._window(wid, wid in listed)
            except x11_wire.XError:
                continue  # gone meanwhile
            if window.override_redirect:
                continue
            if wid not in listed and not window.viewable:
                continue
            if wid not in listed and self.manages_activation and window.pid not in self._program_pids():
                continue  # a frame or another part of the manager
            found.append(window)
        return found

    def _program_pids(self):
        return {process.pid for process in self._programs}

    def program_windows(self):
        """The program's windows a user sees: mapped and, under a manager,
        listed in _NET_CLIENT_LIST."""
        pids = self._program_pids()
        return [w for w in self.windows()
                if w.pid in pids and w.viewable and (w.listed or not self.manages_activation)]

    def work_area(self):
        """(x, y, width, height) of the screen less panels, in pixels."""
        if self.manages_activation:
            area = self._wire.cardinals(self._wire.root, "_NET_WORKAREA")
            desktop = (self._wire.cardinals(self._wire.root, "_NET_CURRENT_DESKTOP") or [0])[0]
            if len(area) >= 4 * (desktop + 1):
                return tuple(area[4 * desktop: 4 * desktop + 4])
        return (0, 0, self.width, self.height)

    def allowed_actions(self, window):
        return self._wire.atoms(window.id if isinstance(window, Window) else window, "_NET_WM_ALLOWED_ACTIONS")

    def server_time(self):
        return self._wire.server_time()

    def startup_env(self):
        """The launch token a launcher hands a program it starts for a click
        or key of the user's now: on X11 DESKTOP_STARTUP_ID with the X
        server's time of the user's action."""
        return {"DESKTOP_STARTUP_ID": "orvalith-test_TIME%d" % self.server_time()}

    def describe(self):
        lines = ["Windows on %s (%s, %dx%d%s):" % (self.display, self.wm, self.width, self.height,
                                                   " scale %s" % self.scale if self.scale else "")]
        try:
            active = self.active_window()
            for window in self.windows():
                lines.append("  %r%s" % (window, "  ACTIVE" if window.id == active else ""))
            lines.append("  active window: %s; work area: %s" % (
                "0x%x" % active if active else "none", "%d,%d %dx%d" % self.work_area()))
        except (x11_wire.XError, OSError) as error:
            lines.append("  (the screen could not be read: %s)" % error)
        return "\n".join(lines)

    # -- acting on the screen -------------------------------------------

    def _tool(self, argv, timeout=20):
        require_tool(argv[0])
        self.transcript.append(" ".join(argv))
        try:
            done = subprocess.run(argv, env=self.base_env(), stdin=subprocess.DEVNULL, capture_output=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("%s did not finish in %d s\n%s" % (" ".join(argv), timeout, self.describe()))
        if done.returncode != 0:
            raise AssertionError("%s failed (%d): %s\n%s" % (" ".join(argv), done.returncode,
                                                             done.stderr.decode(errors="replace").strip(),
                                                             self.describe()))
        return done.stdout.decode(errors="replace")

    @staticmethod
    def _id(window):
        return "0x%x" % (window.id if isinstance(window, Window) else window)

    def focus(self, window, seconds=5):
        """Gives the window the keyboard: through the manager (as a pager
        would ask) when there is one, else by setting the input focus.
        True once it is the active (or focused) window."""
        wid = window.id if isinstance(window, Window) else window
        if self.manages_activation:
            self._tool(["xdotool", "windowactivate", self._id(wid)])
        else:
            self._tool(["xdotool", "windowfocus", "--sync", self._id(wid)])
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.active_window() == wid:
                return True
            time.sleep(0.05)
        return False

    def key(self, *combos):
        self._tool(["xdotool", "key", "--delay", "40"] + list(combos))

    def type(self, text):
        self._tool(["xdotool", "type", "--delay", "40", text], timeout=60)

    def click(self, x, y):
        self._tool(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def screenshot(self, path):
        self._tool(["import", "-window", "root", path], timeout=60)

    def unmaximize(self, window):
        self._tool(["wmctrl", "-i", "-r", self._id(window), "-b", "remove,maximized_vert,maximized_horz"])

    def resize(self, window, width, height):
        """Asks the manager to give the window (without its frame) that size."""
        self._tool(["xdotool", "windowsize", self._id(window), str(width), str(height)])

    def window(self, wid):
        """The window of that id as it is now, or None when it is gone."""
        wid = wid.id if isinstance(wid, Window) else wid
        try:
            return self._window(wid, wid in self.client_list())
        except x11_wire.XError:
            return None

    # -- accessibility --------------------------------------------------

    def accessible_tree(self, pid, brief=True, seconds=20):
        """The program's accessibility tree over AT-SPI (the program must
        have been started with env(..., accessibility=True)): a list of dicts
        with depth, name, role, states and extents [x, y, width, height] in
        screen pixels, or None. Qt's bridge gives device-independent pixels;
        they are multiplied by the scale here. Brief leaves out the items of
        lists and menus that are not open."""
        require_tool(SYSTEM_PYTHON)
        if not os.path.exists(ATSPI_BUS_LAUNCHER):
            raise MissingTool("%s is not installed (Debian package at-spi2-core)" % ATSPI_BUS_LAUNCHER)
        argv = [SYSTEM_PYTHON, ATSPI_READER] + (["--brief"] if brief else []) + [str(pid), str(seconds)]
        done = subprocess.run(argv, env=self.base_env(), capture_output=True, timeout=seconds + 60)
        if b"No module named 'pyatspi'" in done.stderr:
            raise MissingTool("pyatspi is not installed for %s (Debian package python3-pyatspi)" % SYSTEM_PYTHON)
        if done.returncode != 0:
            raise AssertionError("reading the accessibility tree failed: %s\n%s" % (
                done.stderr.decode(errors="replace").strip(), self.describe()))
        nodes = [json.loads(line) for line in done.stdout.decode().splitlines() if line.strip()]
        factor = float(self.scale or 1)
        for node in nodes:
            if node["extents"] is not None and factor != 1:
                node["extents"] = [round(value * factor) for value in node["extents"]]
        return nodes
