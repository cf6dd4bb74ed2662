"""Wayland compositors run headless for the program's desktop tests.

A desktop is a compositor with a D-Bus session of its own, run as an
unprivileged user (sway refuses root), with a home, settings and runtime
folder of its own; the program and the tests' helpers are copied where that
user can read them (a build folder may be under /root). Every process started
inside a desktop is ended when it closes, whatever happened in between.

SwayDesktop drives the program as a person would: keys through wtype, clicks
through a virtual pointer, pictures through grim, the windows as sway lists
them. MutterDesktop offers none of that to a plain client; there the program
is read and pressed over AT-SPI and typed into through mutter's own
remote-desktop service. Both read the program's windows over AT-SPI too.
"""
import glob
import json
import os
import pwd
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time

DESKTOP_USER = "nobody"
DESKTOP_GROUP = "nogroup"
APP_ID = "orvalith"
# A step (a window appearing, a process ending) waits at most this long.
STEP_SECONDS = 20.0
POLL_SECONDS = 0.1

# The Debian package that brings each tool.
PACKAGES = {
    "setpriv": "util-linux",
    "dbus-run-session": "dbus-daemon",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "sway": "sway",
    "swaymsg": "sway",
    "grim": "grim",
    "wtype": "wtype",
    "mutter": "mutter",
    "weston-terminal": "weston",
    "Xvfb": "xvfb",
    "pdftotext": "poppler-utils",
    "pdfinfo": "poppler-utils",
}


class DesktopFailure(Exception):
    """A step of a road that did not happen; the message says what was seen."""


class MissingTool(Exception):
    pass


def require(*tools):
    """Raises MissingTool naming the Debian packages of the tools not here."""
    missing = [tool for tool in tools if not (os.access(tool, os.X_OK) if tool.startswith("/") else shutil.which(tool))]
    if not os.path.exists("/usr/lib/python3/dist-packages/pyatspi"):
        missing.append("pyatspi (python3-pyatspi)")
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        missing.append("Qt's Wayland platform (qt6-wayland)")
    if missing:
        packages = sorted({PACKAGES.get(tool, tool) for tool in missing})
        raise MissingTool("missing %s; install the Debian packages: %s" % (", ".join(missing), " ".join(packages)))


def wait_for(what, condition, seconds=STEP_SECONDS):
    """Polls until condition() gives something true and returns it; raises
    DesktopFailure("`what` did not happen") after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise DesktopFailure("%s (waited %.0f s)" % (what, seconds))
        time.sleep(POLL_SECONDS)


def session_members(session):
    """The live processes of one session: whatever a started process left
    behind (a D-Bus daemon, the accessibility bus) keeps its session id."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[3]) == session and fields[0] != "Z":
            members.append(int(entry))
    return members


class Program:
    """One run of the program inside a desktop."""

    def __init__(self, process, log):
        self.process = process
        self.pid = process.pid
        self.log = log

    def output(self):
        with open(self.log, errors="replace") as log:
            return log.read()

    def exit_code(self, seconds=STEP_SECONDS):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None


class WaylandDesktop:
    name = "?"
    tools = ()

    def __init__(self, program, helpers=None):
        self.program_source = program
        self.helpers = helpers
        self.root = None
        self.sessions = []  # ids of the sessions started here, in order
        self.processes = []
        self.programs = []
        self.agent = None
        self.environment = {}

    # Folders and users

    def __enter__(self):
        require("setpriv", "dbus-run-session", "/usr/libexec/at-spi-bus-launcher", *self.tools)
        try:
            self.prepare_folders()
            self.start_compositor()
            self.agent = self.spawn(["/usr/bin/python3", self.file("bin", "wayland_agent.py")],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exception):
        self.close()
        return False

    def file(self, *parts):
        return os.path.join(self.root, *parts)

    def prepare_folders(self):
        self.as_root = os.geteuid() == 0
        self.root = tempfile.mkdtemp(prefix="orvalith-wayland-")
        os.chmod(self.root, 0o755)
        user = pwd.getpwnam(DESKTOP_USER) if self.as_root else pwd.getpwuid(os.getuid())
        # The user's own folders; the runtime folder must be private to it.
        for folder, mode in (("home", 0o700), ("home/Documents", 0o700), ("config", 0o700), ("runtime", 0o700),
                             ("work", 0o755)):
            os.mkdir(self.file(folder), mode)
            os.chown(self.file(folder), user.pw_uid, user.pw_gid)
        # What the user runs and reads, readable by all and writable by none of it.
        os.mkdir(self.file("bin"), 0o755)
        os.mkdir(self.file("logs"), 0o755)
        shutil.copy(self.program_source, self.file("bin", APP_ID))
        # The program opens its printing module from the library folder
        # beside its own folder: the copy keeps that place.
        libraries = os.path.join(os.path.dirname(os.path.abspath(self.program_source)), os.pardir, "lib")
        if os.path.isdir(libraries):
            shutil.copytree(libraries, self.file("lib"))
        here = os.path.dirname(os.path.abspath(__file__))
        shutil.copy(os.path.join(here, "wayland_agent.py"), self.file("bin"))
        for helper in ("wayland_virtual_pointer", "wayland_activation_token"):
            if self.helpers and os.path.exists(os.path.join(self.helpers, helper)):
                shutil.copy(os.path.join(self.helpers, helper), self.file("bin"))
        for name in os.listdir(self.file("bin")):
            os.chmod(self.file("bin", name), 0o755)
        self.user_prefix = (["setpriv", "--reuid=" + DESKTOP_USER, "--regid=" + DESKTOP_GROUP, "--clear-groups"]
                            if self.as_root else [])
        self.environment = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.file("home"),
            "XDG_CONFIG_HOME": self.file("config"),
            "XDG_RUNTIME_DIR": self.file("runtime"),
            "LC_ALL": os.environ.get("LC_ALL", "C.UTF-8"),
            "TZ": os.environ.get("TZ", "UTC"),
        }

    def helper(self, name):
        path = self.file("bin", name)
        if not os.path.exists(path):
            raise MissingTool("the test client %s was not built (it needs libwayland-dev, libwayland-bin and "
                              "wayland-protocols; give its folder with --helpers)" % name)
        return path

    # Processes

    def command(self, argv, env=None):
        environment = dict(self.environment, **(env or {}))
        return self.user_prefix + ["env", "-i"] + ["%s=%s" % item for item in environment.items()] + list(argv)

    def spawn(self, argv, env=None, stdin=subprocess.DEVNULL, stdout=None, log=None):
        """Starts argv as the desktop's user, with the desktop's environment
        and `env` over it, in a session of its own (so everything it leaves
        behind can be found and ended)."""
        log = log or self.file("logs", "%02d-%s.log" % (len(self.processes), os.path.basename(argv[0])))
        with open(log, "ab") as output:
            process = subprocess.Popen(self.command(argv, dict(self.client_environment(), **(env or {}))),
                                       stdin=stdin, stdout=stdout or output, stderr=output,
                                       cwd=self.file("home"), start_new_session=True)
        self.sessions.append(process.pid)
        self.processes.append(process)
        process.log = log
        return process

    def run(self, argv, env=None, seconds=STEP_SECONDS):
        """Runs argv as the desktop's user to its end: (exit code, output)."""
        try:
            done = subprocess.run(self.command(argv, dict(self.client_environment(), **(env or {}))),
                                  stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=seconds,
                                  cwd=self.file("home"))
        except subprocess.TimeoutExpired:
            raise DesktopFailure("%s did not finish within %.0f s" % (" ".join(argv), seconds))
        return done.returncode, done.stdout + done.stderr

    def start_program(self, *arguments, env=None):
        log = self.file("logs", "orvalith-%d.log" % len(self.programs))
        program = Program(self.spawn([self.file("bin", APP_ID)] + list(arguments), env=env, log=log), log)
        self.programs.append(program)
        return program

    def start_session(self, argv, env):
        """The compositor, as the first process of a D-Bus session of its own;
        the session's address is left in the runtime folder."""
        bus_file = self.file("runtime", "session-bus")
        script = 'printf "%s\\n" "$DBUS_SESSION_BUS_ADDRESS" > "$1"; shift; exec "$@"'
        log = self.file("logs", "%s.log" % self.name)
        with open(log, "ab") as output:
            process = subprocess.Popen(
                self.command(["dbus-run-session", "--", "sh", "-c", script, "sh", bus_file] + argv, env),
                stdin=subprocess.DEVNULL, stdout=output, stderr=output, cwd=self.file("home"),
                start_new_session=True)
        self.sessions.append(process.pid)
        self.processes.append(process)
        self.compositor = process
        address = wait_for("%s's D-Bus session did not start" % self.name, lambda: self.read(bus_file).strip())
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = address

    def compositor_log(self):
        return self.read(self.file("logs", "%s.log" % self.name))

    @staticmethod
    def read(path):
        try:
            with open(path, errors="replace") as source:
                return source.read()
        except OSError:
            return ""

    def wait_for_socket(self, pattern):
        def socket():
            if self.compositor.poll() is not None:
                raise DesktopFailure("%s ended at its start:\n%s" % (self.name, self.compositor_log()[-3000:]))
            found = [path for path in glob.glob(self.file("runtime", pattern)) if not path.endswith(".lock")]
            return found[0] if found else None
        return os.path.basename(wait_for("%s's Wayland socket did not appear" % self.name, socket))

    def client_environment(self):
        return {}

    def close(self):
        # Clients first, the compositor and its session last; each session
        # whole, whatever its processes left behind.
        if self.agent and self.agent.stdin:
            try:
                self.agent.stdin.close()
            except OSError:
                pass
        for session in reversed(self.sessions):
            members = session_members(session)
            for pid in members:
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 3
            while session_members(session) and time.monotonic() < deadline:
                time.sleep(0.05)
            for pid in session_members(session):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        for process in self.processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                pass
        self.sessions.clear()
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None

    # AT-SPI

    def ask(self, **request):
        """One request to the agent inside the session (see wayland_agent.py)."""
        if self.agent.poll() is not None:
            raise DesktopFailure("the AT-SPI agent ended:\n" + self.read(self.agent.log)[-2000:])
        self.agent.stdin.write((json.dumps(request) + "\n").encode())
        self.agent.stdin.flush()
        ready, _, _ = select.select([self.agent.stdout], [], [], STEP_SECONDS)
        if not ready:
            raise DesktopFailure("the AT-SPI agent did not answer %r" % request)
        return json.loads(self.agent.stdout.readline() or b'{"ok": false, "error": "the agent ended"}')

    def accessible_windows(self, program):
        """The program's top-level windows over AT-SPI, hidden ones too;
        nothing while it is not (yet) on the accessibility bus."""
        answer = self.ask(op="windows", pid=program.pid)
        return answer["windows"] if answer["ok"] else []

    def shown_kinds(self, program):
        """The kinds of the program's shown windows, e.g. ["frame", "report"]."""
        return sorted(window["kind"] for window in self.accessible_windows(program) if "showing" in window["states"])

    def control(self, program, window, role, name):
        answer = self.ask(op="node", pid=program.pid, window=window, role=role, name=name)
        if not answer["ok"]:
            raise DesktopFailure(answer["error"])
        return answer

    def press(self, program, window, role, name):
        answer = self.ask(op="press", pid=program.pid, window=window, role=role, name=name)
        if not answer["ok"]:
            raise DesktopFailure("pressing %s %r in the %s window failed: %s" % (role, name, window, answer["error"]))

    def describe(self):
        """What a person would see, for failure messages."""
        lines = ["%s: the program's windows over AT-SPI:" % self.name]
        for program in self.programs:
            state = "running" if program.process.poll() is None else "ended with %s" % program.process.returncode
            lines.append("  process %d (%s):" % (program.pid, state))
            if program.process.poll() is None:
                try:
                    for window in self.accessible_windows(program):
                        lines.append("    %(kind)s %(title)r %(size)s %(states)s" % window
                                     + "".join(" saying %r" % text for text in window["says"]))
                except DesktopFailure as failure:
                    lines.append("    (%s)" % failure)
            output = program.output().strip()
            if output:
                lines.append("    it said: " + output[-1500:].replace("\n", "\n      "))
        return "\n".join(lines)


class SwayDesktop(WaylandDesktop):
    name = "sway"
    tools = ("sway", "swaymsg", "grim", "wtype")
    output = "HEADLESS-1"

    def start_compositor(self):
        config = self.file("bin", "wayland-sway.conf")
        with open(config, "w") as conf:
            # Activation requests are honoured: a program handed a launcher's
            # token may bring its window to the front.
            conf.write("output %s resolution 1920x1080\nfocus_on_window_activation focus\nxwayland disable\n"
                       % self.output)
        os.chmod(config, 0o644)
        self.start_session(["sway", "-c", config], {
            "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"})
        self.environment["WAYLAND_DISPLAY"] = self.wait_for_socket("wayland-*")
        self.environment["SWAYSOCK"] = self.file("runtime", self.wait_for_socket("sway-ipc.*.sock"))
        # A subscription to ticks is answered at once by a first tick: from
        # then on no window event is missed.
        self.window_events = []
        self.subscribed = threading.Event()
        monitor = self.spawn(["swaymsg", "-r", "-t", "subscribe", "-m", '["window", "tick"]'],
                             stdout=subprocess.PIPE)
        threading.Thread(target=self.record_window_events, args=(monitor,), daemon=True).start()
        wait_for("sway's window events did not start", self.subscribed.is_set)

    def record_window_events(self, monitor):
        for line in monitor.stdout:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            if "first" in event:
                self.subscribed.set()
                continue
            container = event.get("container") or {}
            self.window_events.append((event.get("change"), container.get("id"), container.get("app_id"),
                                       container.get("name")))

    def client_environment(self):
        return {"QT_QPA_PLATFORM": "wayland", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def swaymsg(self, *arguments):
        code, output = self.run(["swaymsg", "-r"] + list(arguments))
        if code != 0:
            raise DesktopFailure("swaymsg %s failed: %s" % (" ".join(arguments), output.strip()))
        return json.loads(output) if output.strip() else None

    def views(self):
        """Every window sway shows: its id, app_id, title, tiled or floating,
        focus, and the place of its contents in the output layout."""
        found = []

        def walk(node, floating):
            if node.get("pid"):
                rect, inner = node["rect"], node["window_rect"]
                found.append({
                    "id": node["id"], "app_id": node.get("app_id"), "title": node.get("name"), "pid": node["pid"],
                    "floating": floating, "focused": node.get("focused"), "urgent": node.get("urgent"),
                    "x": rect["x"] + inner["x"], "y": rect["y"] + inner["y"],
                    "width": inner["width"], "height": inner["height"],
                })
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(self.swaymsg("-t", "get_tree"), False)
        return found

    def program_windows(self):
        return [view for view in self.views() if view["app_id"] == APP_ID]

    def focused_window(self):
        return next((view for view in self.views() if view["focused"]), None)

    def windows_ever_mapped(self):
        """The program's windows that sway has mapped so far (a window shown
        and hidden at once is among them)."""
        return sorted({identity for change, identity, app_id, title in self.window_events
                       if change == "new" and app_id == APP_ID})

    def layout_size(self):
        outputs = [output for output in self.swaymsg("-t", "get_outputs") if output.get("active")]
        return outputs[0]["rect"]["width"], outputs[0]["rect"]["height"]

    # Input through wtype: every call makes a new virtual keyboard, whose
    # first key the client reads with the previous keymap. A Shift leads
    # each call, so that first key is a Shift in either keymap.
    def key(self, *keys):
        arguments = ["-k", "Shift_L", "-s", "60"]
        for key in keys:
            *modifiers, name = key.split("+")
            for modifier in modifiers:
                arguments += ["-M", modifier]
            arguments += ["-k", name]
            for modifier in reversed(modifiers):
                arguments += ["-m", modifier]
            arguments += ["-s", "25"]
        self.wtype(arguments)

    def type(self, text):
        self.wtype(["-k", "Shift_L", "-s", "60", "-d", "20", text])

    def wtype(self, arguments):
        code, output = self.run(["wtype"] + arguments, seconds=60)
        if code != 0:
            raise DesktopFailure("wtype %s failed: %s" % (" ".join(arguments), output.strip()))
        time.sleep(0.1)

    def click(self, x, y):
        width, height = self.layout_size()
        code, output = self.run([self.helper("wayland_virtual_pointer"), str(int(x)), str(int(y)), str(width),
                                 str(height)])
        if code != 0:
            raise DesktopFailure("the click at (%d, %d) failed: %s" % (x, y, output.strip()))

    def screenshot(self, path):
        picture = self.file("work", os.path.basename(path))
        code, output = self.run(["grim", picture])
        if code != 0:
            raise DesktopFailure("grim failed: %s" % output.strip())
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        shutil.copy(picture, path)
        return path

    def set_scale(self, scale):
        self.swaymsg("output", self.output, "scale", str(scale))

    def describe(self):
        lines = ["sway's windows (content place and size in the output layout):"]
        try:
            for view in self.views():
                lines.append("  %s %r (%s) %s at %d,%d %dx%d%s%s" % (
                    view["app_id"], view["title"], view["pid"], "floating" if view["floating"] else "tiled",
                    view["x"], view["y"], view["width"], view["height"], ", focused" if view["focused"] else "",
                    ", urgent" if view["urgent"] else ""))
        except DesktopFailure as failure:
            lines.append("  (%s)" % failure)
        lines.append("  the program's windows mapped so far: %s" % self.windows_ever_mapped())
        return "\n".join(lines) + "\n" + super().describe()


class MutterDesktop(WaylandDesktop):
    name = "mutter"
    tools = ("mutter",)

    def start_compositor(self):
        self.start_session(["mutter", "--wayland", "--headless", "--virtual-monitor", "1920x1080", "--no-x11"], {})
        self.environment["WAYLAND_DISPLAY"] = self.wait_for_socket("wayland-*")

    def client_environment(self):
        return {"QT_QPA_PLATFORM": "wayland", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def key(self, *keys):
        # The remote keyboard's first key, too, is read before its keymap.
        answer = self.ask(op="keys", keys=["Shift_L"] + list(keys))
        if not answer["ok"]:
            raise DesktopFailure("mutter's remote keyboard failed: %s" % answer["error"])
        time.sleep(0.1)


DESKTOPS = {"sway": SwayDesktop, "mutter": MutterDesktop}
