"""The shipped program's roads on a real desktop, written against the desktop
interface alone (X11Desktop here; a Wayland desktop offers the same), so any
desktop can walk them:

    env(home, runtime, config, accessibility=False), spawn(argv, env),
    output(process), program_windows(), windows(), window(id), client_list(),
    active_window(), focus(window), key(*combos), type(text), click(x, y),
    screenshot(path), unmaximize(window), resize(window, w, h), work_area(),
    allowed_actions(window), startup_env(), start_other_client(title),
    accessible_tree(pid), describe(), transcript, manages_activation, wm,
    width, height, scale.

Windows are objects with id, title, pid, frame and client ((x, y, width,
height) on the screen, with and without the desktop's decorations), listed,
viewable, states (_NET_WM_STATE names), dialog and fixed (one size only).
accessible_tree() gives a list of {depth, name, role, states, extents} in
the order of a walk from the application down.

Each road is a function road(desktop, program, pictures=None); it raises
AssertionError with what went wrong, the windows on the screen, what was
typed and what the program said. ROADS names them.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time

from desktop_reading import (DATE_KEYS, OPEN_DIALOG_TITLE, PANELS, PDF_TITLE, PRINTED_LINES, PROGRAM_TITLE,
                             READING_BYTES, READING_MARKS, TYPED_NAME)

PRINT_DIALOG_TITLE = "Print"
SAVE_DIALOG_TITLE = "Orvalith"


# The frame's bottom bar as a screen reader names it.
BAR_BUTTONS = ["Print", "Back", "Exit"]
HOME_BUSINESS_LINK = "Home Business Opportunity."  # the start of its name

STEP_SECONDS = 20


def _rect_text(rect):
    return "%d,%d %dx%d" % tuple(rect)


def _inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def _overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Session:
    """One walk of a road: a home, settings and runtime folder of its own,
    the programs it started, and what it did, for the failure message."""

    def __init__(self, desktop, program, pictures=None):
        self.desktop = desktop
        self.program = os.path.abspath(program)
        self.pictures = pictures
        self.folder = tempfile.mkdtemp(prefix="orvalith-road-")
        for name in ("home", "config", "runtime", "printed", "saved"):
            os.mkdir(os.path.join(self.folder, name))
        # The runtime folder is the user's alone, as the instance lock wants.
        os.chmod(os.path.join(self.folder, "runtime"), 0o700)
        self.started = time.monotonic()
        self.processes = []
        self.steps = []

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # -- the program ----------------------------------------------------

    def env(self, accessibility=False, extra=None):
        env = self.desktop.env(self.path("home"), self.path("runtime"), self.path("config"),
                               accessibility=accessibility)
        env.update(extra or {})
        return env

    def start(self, *arguments, accessibility=False, extra=None):
        process = self.desktop.spawn([self.program] + list(arguments), self.env(accessibility, extra))
        self.processes.append(process)
        self.step("started %s %s (pid %d)" % (os.path.basename(self.program), " ".join(arguments), process.pid))
        return process

    def write_reading(self, name="anna.kab"):
        path = self.path("home", name)
        with open(path, "wb") as reading:
            reading.write(READING_BYTES)
        return path

    def await_exit(self, process, what, seconds=STEP_SECONDS):
        try:
            return process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.fail("%s: process %d still runs after %d s" % (what, process.pid, seconds))

    # -- reporting ------------------------------------------------------

    def elapsed(self):
        return time.monotonic() - self.started

    def step(self, text):
        self.steps.append("%6.1f s  %s" % (self.elapsed(), text))

    def fail(self, what):
        lines = ["%s (after %.1f s)" % (what, self.elapsed()), self.desktop.describe(), "Steps:"]
        lines += ["  " + step for step in self.steps[-30:]]
        lines.append("Asked of the desktop (last 25):")
        lines += ["  " + line for line in self.desktop.transcript[-25:]]
        for process in self.processes:
            said = self.desktop.output(process).strip()
            state = "running" if process.poll() is None else "ended with %s" % process.returncode
            lines.append("Process %d (%s) said:%s" % (process.pid, state, ("\n" + said) if said else " nothing"))
        raise AssertionError("\n".join(lines))

    def check(self, condition, what):
        if not condition:
            self.fail(what)

    def wait_until(self, condition, what, seconds=STEP_SECONDS):
        """Polls until condition() gives something true and returns that."""
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                self.fail(what)
            time.sleep(0.1)

    # -- windows --------------------------------------------------------

    def titled(self, title):
        return [w for w in self.desktop.program_windows() if w.title == title]

    def await_sole(self, what, title=PROGRAM_TITLE, besides=(), test=None, seconds=STEP_SECONDS):
        """The one program window of that title not among `besides` (and
        passing `test`), once it is the only such window."""
        besides = {w.id for w in besides}

        def sole():
            found = [w for w in self.titled(title) if w.id not in besides and (test is None or test(w))]
            return found[0] if len(found) == 1 else None

        window = self.wait_until(sole, what, seconds)
        self.step("seen %r" % window)
        return window

    def await_gone(self, window, what, seconds=STEP_SECONDS):
        self.wait_until(lambda: window.id not in {w.id for w in self.desktop.program_windows()}, what, seconds)
        self.step(what)

    def await_birth_details(self, what, besides=()):
        # The birth-details window is of one size only; the frame is not.
        return self.await_sole(what, besides=besides, test=lambda w: w.fixed and not w.dialog)

    def await_frame(self, what, besides=()):
        return self.await_sole(what, besides=besides, test=lambda w: not w.fixed)

    def await_dialog(self, what, besides=(), title=PROGRAM_TITLE):
        return self.await_sole(what, title=title, besides=besides, test=lambda w: w.dialog)

    def focus(self, window, what):
        if not self.desktop.focus(window):
            self.fail("%s: %r did not become the active window" % (what, window))

    def key(self, *combos):
        self.step("keys " + " ".join(combos))
        self.desktop.key(*combos)

    def type(self, text):
        self.step("typed %r" % text)
        self.desktop.type(text)

    def picture(self, name):
        if not self.pictures:
            return None
        os.makedirs(self.pictures, exist_ok=True)
        path = os.path.join(self.pictures, name)
        self.desktop.screenshot(path)
        self.step("picture " + path)
        return path

    # -- accessibility --------------------------------------------------

    def tree(self, process):
        return self.desktop.accessible_tree(process.pid)

    def focused_name(self, process):
        # The deepest focused node: Qt marks the window as focused too.
        focused = [node for node in self.tree(process) if "focused" in node["states"]]
        return focused[-1]["name"] if focused else None

    def tab_to(self, process, name, limit=15):
        for _ in range(limit):
            if self.focused_name(process) == name:
                return
            self.key("Tab")
        self.fail("Tab did not bring the keyboard to %r" % name)

    def shows_reading(self, process):
        names = {node["name"] for node in self.tree(process)}
        return all(mark in names for mark in READING_MARKS)


def _node(tree, name, role=None, start=0):
    for index in range(start, len(tree)):
        node = tree[index]
        if node["name"] == name and (role is None or node["role"] == role):
            return index
    return None


def _showing(tree, name):
    return any(node["name"] == name and "showing" in node["states"] for node in tree)


def _children(tree, index):
    depth = tree[index]["depth"]
    found = []
    for later in range(index + 1, len(tree)):
        if tree[later]["depth"] <= depth:
            break
        if tree[later]["depth"] == depth + 1:
            found.append(later)
    return found


def _frame_subtree(tree):
    """The frame's top-level node: the showing window of the program's
    title that holds a workspace (its reading window)."""
    for index, node in enumerate(tree):
        if node["depth"] == 1 and node["name"] == PROGRAM_TITLE and "showing" in node["states"]:
            end = index + 1
            while end < len(tree) and tree[end]["depth"] > 1:
                end += 1
            if any(tree[i]["role"] == "layered pane" for i in range(index, end)):
                return tree[index:end]
    return None


# -- the roads ---------------------------------------------------------------


def main_road(desktop, program, pictures=None):
    """A name and a date, Proceed, the three panels, Print; in the report
    Alt+B (which must type nothing), printed to a PDF and saved through Qt's
    own dialogs, closed; Back, the saved reading opened again, Back, Help >
    About Software, Exit. Then what reached the paper and the disk."""
    with Session(desktop, program, pictures) as run:
        pdf_path = run.path("printed", "reading.pdf")
        saved_path = run.path("saved", "anna.kab")
        process = run.start(accessibility=True)

        birth_details = run.await_birth_details("the birth-details window did not appear")
        run.focus(birth_details, "the birth-details window")
        run.type(TYPED_NAME)
        run.key(*DATE_KEYS)
        run.key("alt+k")
        frame = run.await_frame("Proceed did not put the frame in the birth-details window's place")
        run.wait_until(lambda: [w.id for w in desktop.program_windows()] == [frame.id],
                       "the birth-details window stayed beside the frame")

        # The three detail panels, each pressed by a key on its button.
        run.focus(frame, "the frame")
        for button, key, opened in PANELS:
            run.tab_to(process, button)
            run.key(key)
            # A shut panel's close button is in the tree too, but not showing.
            run.wait_until(lambda: _showing(run.tree(process), opened),
                           "%s did not open its panel (%r is not showing)" % (key, opened), seconds=10)

        # Print: the report window over the frame.
        run.key("alt+p")
        report = run.await_dialog("the frame's Print (Alt+P) did not open the report window", besides=[frame])
        run.focus(report, "the report window")
        # No menu or button of the report answers Alt+B: it must type nothing.
        run.key("alt+b")

        # The report's Print: Qt's printer dialog, its output file field
        # (Alt+F) given this run's path, Enter prints.
        run.key("alt+p")
        print_dialog = run.await_sole("the report's Print (Alt+P) did not open the printer dialog",
                                      title=PRINT_DIALOG_TITLE)
        run.focus(print_dialog, "the printer dialog")
        run.key("alt+f", "ctrl+a")
        run.type(pdf_path)
        run.key("Return")
        run.await_gone(print_dialog, "the printer dialog closed")
        run.wait_until(lambda: os.path.exists(pdf_path), "no PDF was printed to %s" % pdf_path)

        # The report's Save: Qt's file dialog, a whole path typed, Enter.
        run.focus(report, "the report window, again")
        run.key("alt+s")
        file_dialog = run.await_sole("the report's Save (Alt+S) did not open the file dialog",
                                     title=SAVE_DIALOG_TITLE)
        run.focus(file_dialog, "the file dialog")
        run.type(saved_path)
        run.key("Return")
        run.await_gone(file_dialog, "the file dialog closed")
        run.wait_until(lambda: os.path.exists(saved_path), "no reading was saved to %s" % saved_path)

        # Ctrl+W closes the report; Back (Alt+B) brings the birth details back.
        run.focus(report, "the report window, to close it")
        run.key("ctrl+w")
        run.await_gone(report, "the report window closed")
        run.focus(frame, "the frame, for Back")
        run.key("alt+b")
        birth_details = run.await_birth_details("Back did not bring the birth-details window back")
        run.wait_until(lambda: [w.id for w in desktop.program_windows()] == [birth_details.id],
                       "the frame stayed beside the birth-details window after Back")

        # The saved reading opened again: File > Open Previously Saved (the
        # second item of the File menu), its path typed in the file dialog.
        run.focus(birth_details, "the birth-details window, for Open")
        run.key("alt+f", "Down", "Return")
        open_dialog = run.await_sole("File > Open did not open the file dialog", title=OPEN_DIALOG_TITLE)
        run.focus(open_dialog, "the open dialog")
        run.type(saved_path)
        run.key("Return")
        frame = run.await_frame("opening the saved reading did not show the frame", besides=[frame])
        run.wait_until(lambda: run.shows_reading(process),
                       "the opened reading does not show %s" % " and ".join(READING_MARKS))

        run.focus(frame, "the frame of the opened reading")
        run.key("alt+b")
        birth_details = run.await_birth_details("Back did not bring the birth-details window back, again")

        # Help > About Software from the keyboard; its OK (Alt+O) closes it.
        run.focus(birth_details, "the birth-details window, for Help")
        run.key("alt+h", "a")
        about = run.await_dialog("Help > About Software did not open the About window", besides=[birth_details])
        run.focus(about, "the About window")
        run.key("alt+o")
        run.await_gone(about, "the About window closed")

        run.focus(birth_details, "the birth-details window, for Exit")
        run.key("alt+e")
        status = run.await_exit(process, "Exit (Alt+E) did not end the program")
        run.check(status == 0, "the program ended with status %s, not 0" % status)

        # What reached the paper and the disk, every difference told at once.
        problems = []
        printed = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf_path, "-"], capture_output=True)
        run.check(printed.returncode == 0, "pdftotext could not read %s: %s" % (pdf_path, printed.stderr))
        text = " ".join(printed.stdout.decode("utf-8").split()) + " "
        problems += ["%r is not in the PDF" % line for line in PRINTED_LINES if line not in text]
        if "January/1/1900" in text:
            problems.append("the lists' first entries were printed")
        if not text.startswith("Report Generated By") or "bReport" in text:
            problems.append("Alt+B typed into the report: the PDF begins %r" % text[:40])
        info = subprocess.run(["pdfinfo", pdf_path], capture_output=True).stdout.decode("utf-8")
        title = next((line.split(":", 1)[1].strip() for line in info.splitlines() if line.startswith("Title:")), "")
        if title != PDF_TITLE:
            problems.append("the PDF's title is %r, not %r" % (title, PDF_TITLE))
        with open(saved_path, "rb") as saved:
            data = saved.read()
        if data != READING_BYTES:
            problems.append("the saved reading is %s, not %s" % (data.hex(" "), READING_BYTES.hex(" ")))
        run.check(not problems, "\n".join(problems) + "\nThe PDF begins:\n" + text[:600])


class busy_processors:
    """Three (or `count`) `yes >/dev/null` keeping the processors busy: the
    ghost window of a start with a file showed only under load."""

    def __init__(self, count=3):
        self.count = count
        self.processes = []

    def __enter__(self):
        for _ in range(self.count):
            self.processes.append(subprocess.Popen(["yes"], stdout=subprocess.DEVNULL, start_new_session=True))
        return self

    def __exit__(self, *exc):
        for process in self.processes:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        return False


def _start_with_file_once(run, attempt):
    reading = run.write_reading()
    process = run.start(reading, accessibility=True)
    frame = run.await_frame("attempt %d: the frame did not open for %s" % (attempt, reading))
    # Whatever the start shows and hides settles within this.
    time.sleep(2)
    windows = run.desktop.program_windows()
    run.check([w.id for w in windows] == [frame.id],
              "attempt %d: %d program windows are on the screen after a start with a file, not the frame alone"
              % (attempt, len(windows)))
    run.wait_until(lambda: run.shows_reading(process),
                   "attempt %d: the frame does not show %s" % (attempt, " and ".join(READING_MARKS)))
    run.focus(frame, "attempt %d: the frame" % attempt)
    run.key("alt+e")
    status = run.await_exit(process, "attempt %d: Exit (Alt+E) did not end the program" % attempt)
    run.check(status == 0, "attempt %d: the program ended with status %s, not 0" % (attempt, status))


def start_with_file(desktop, program, pictures=None):
    """`orvalith FILE.kab`: the frame with that reading, and no other window
    of the program (the birth-details window is never shown). Under xfwm4
    eight starts with the processors busy, for the show-then-hide race."""
    with Session(desktop, program, pictures) as run:
        if desktop.wm == "xfwm4":
            with busy_processors(3):
                for attempt in range(1, 9):
                    _start_with_file_once(run, attempt)
        else:
            _start_with_file_once(run, 1)


def hand_over(desktop, program, pictures=None):
    """A second `orvalith FILE.kab` while an instance runs and another
    program's window is active: the second process hands the file over and
    ends; the running instance shows the reading in its frame, alone, at the
    front (where a manager activates windows). Then the same with the
    report window open: the report comes to the front."""
    with Session(desktop, program, pictures) as run:
        reading = run.write_reading()
        process = run.start(accessibility=True)
        birth_details = run.await_birth_details("the birth-details window did not appear")
        other = desktop.start_other_client("Another program")
        run.focus(other, "the other program's window")

        # A launcher starts the second process for the user's action now.
        launch = desktop.startup_env()
        second = run.start(reading, extra=launch)
        run.step("launched with %s" % launch)
        status = run.await_exit(second, "the second start did not end", seconds=10)
        run.check(status == 0, "the second start ended with status %s, not 0" % status)
        frame = run.await_frame("the handed-over reading did not open the frame", besides=[birth_details])
        run.wait_until(lambda: run.shows_reading(process),
                       "the handed-over reading does not show %s" % " and ".join(READING_MARKS))
        time.sleep(2)
        windows = desktop.program_windows()
        run.check([w.id for w in windows] == [frame.id],
                  "%d program windows are on the screen after the hand-over, not the frame alone" % len(windows))
        if desktop.manages_activation:
            run.wait_until(lambda: desktop.active_window() == frame.id,
                           "the frame with the handed-over reading is not the active window", seconds=5)

        # The report open (modal), another program active, a file handed over:
        # the report is what comes to the front.
        run.focus(frame, "the frame")
        run.key("alt+p")
        report = run.await_dialog("the frame's Print (Alt+P) did not open the report window", besides=[frame])
        run.focus(other, "the other program's window, over the report")
        launch = desktop.startup_env()
        third = run.start(reading, extra=launch)
        run.step("launched with %s" % launch)
        status = run.await_exit(third, "the third start did not end", seconds=10)
        run.check(status == 0, "the third start ended with status %s, not 0" % status)
        if desktop.manages_activation:
            run.wait_until(lambda: desktop.active_window() == report.id,
                           "a file handed over while the report is open did not bring the report to the front",
                           seconds=5)
        run.check(report.id in {w.id for w in desktop.program_windows()}, "the report window went away")

        run.focus(report, "the report window")
        run.key("ctrl+w")
        run.await_gone(report, "the report window closed")
        # The reading handed over meanwhile may take the frame's place now:
        # what is left is one frame with the reading.
        time.sleep(1)
        frame = run.await_frame("no frame is left once the report closed")
        windows = desktop.program_windows()
        run.check([w.id for w in windows] == [frame.id],
                  "%d program windows are on the screen once the report closed, not the frame alone" % len(windows))
        run.wait_until(lambda: run.shows_reading(process), "the frame left does not show the reading")
        run.focus(frame, "the frame, for Exit")
        run.key("alt+e")
        status = run.await_exit(process, "Exit (Alt+E) did not end the program")
        run.check(status == 0, "the program ended with status %s, not 0" % status)


def _bar_geometry(run, process, frame):
    """The bottom bar's controls of the frame: name -> extents."""
    tree = _frame_subtree(run.tree(process))
    run.check(tree is not None, "the frame is not in the accessibility tree")
    found = {}
    for node in tree:
        if node["role"] == "push button" and node["name"] in BAR_BUTTONS:
            found[node["name"]] = node["extents"]
        elif node["role"] == "link" and node["name"].startswith(HOME_BUSINESS_LINK):
            found["home-business link"] = node["extents"]
    return found


def _bar_problems(controls, frame):
    """What is wrong with the bottom bar's controls in that frame."""
    if len(controls) != 4:
        return ["the frame's bottom bar is not all on the screen (%s seen)" % ", ".join(sorted(controls))]
    problems = []
    width, height = frame.client[2:]
    for name, box in sorted(controls.items()):
        if not _inside(box, frame.client):
            problems.append("%s (%s) is not inside the %dx%d frame (%s)"
                            % (name, _rect_text(box), width, height, _rect_text(frame.client)))
    if not (controls["Print"][0] + controls["Print"][2] <= controls["Back"][0]
            and controls["Back"][0] + controls["Back"][2] <= controls["Exit"][0]):
        problems.append("Print, Back and Exit are not side by side in that order")
    names = sorted(controls)
    for i, first in enumerate(names):
        for second in names[i + 1:]:
            if _overlap(controls[first], controls[second]):
                problems.append("%s and %s overlap" % (first, second))
    return problems


def _settle(read, good, seconds=5):
    """Reads until what is read is good, or the time is up; the last
    reading either way."""
    deadline = time.monotonic() + seconds
    value = read()
    while not good(value) and time.monotonic() < deadline:
        time.sleep(0.2)
        value = read()
    return value


def frame_follows_size(desktop, program, pictures=None):
    """The frame un-maximized lies inside the work area; made 1000x650, its
    bottom bar's controls lie inside it, in order, none over another. Both
    are told when both fail."""
    with Session(desktop, program, pictures) as run:
        problems = []
        reading = run.write_reading()
        process = run.start(reading, accessibility=True)
        frame = run.await_frame("the frame did not open for %s" % reading)
        run.wait_until(lambda: run.shows_reading(process), "the frame does not show the reading")
        run.focus(frame, "the frame")

        desktop.unmaximize(frame)
        run.step("un-maximized the frame")
        run.wait_until(lambda: not any("MAXIMIZED" in state for state in desktop.window(frame.id).states),
                       "the frame stayed maximized")
        # The program may move or size the frame once the manager has put it
        # back: what counts is where it is when that has settled.
        area = desktop.work_area()
        frame = _settle(lambda: desktop.window(frame.id), lambda window: _inside(window.frame, area))
        if not _inside(frame.frame, area):
            problems.append("the un-maximized frame (%s with its border, %s without) is not inside the work area %s"
                            % (_rect_text(frame.frame), _rect_text(frame.client), _rect_text(area)))

        desktop.resize(frame, 1000, 650)
        run.step("asked for a 1000x650 frame")
        run.wait_until(lambda: tuple(desktop.window(frame.id).client[2:]) == (1000, 650),
                       "the frame did not become 1000x650", seconds=10)
        # The bar's layout follows the new size; read it once it has.
        frame = desktop.window(frame.id)
        controls = _settle(lambda: _bar_geometry(run, process, frame),
                           lambda found: not _bar_problems(found, frame), seconds=8)
        run.picture("%s-%s-frame-1000x650.png" % (desktop.kind, desktop.wm))
        described = ", ".join("%s %s" % (name, _rect_text(box)) for name, box in sorted(controls.items()))
        problems += _bar_problems(controls, frame)
        run.check(not problems, "\n".join(problems) + "\nThe bottom bar: " + described)

        run.key("alt+e")
        status = run.await_exit(process, "Exit (Alt+E) did not end the program")
        run.check(status == 0, "the program ended with status %s, not 0" % status)


def _reading_scroll(run, process):
    """(workspace top, reading window top, first group top) in pixels."""
    tree = _frame_subtree(run.tree(process))
    run.check(tree is not None, "the frame is not in the accessibility tree")
    workspace = next((i for i, node in enumerate(tree) if node["role"] == "layered pane"), None)
    run.check(workspace is not None, "the frame has no workspace in its accessibility tree")
    windows = _children(tree, workspace)
    run.check(len(windows) == 1, "the workspace holds %d windows, not the reading window alone" % len(windows))
    # reading window -> its client area -> the groups, the first at the left.
    client = _children(tree, windows[0])
    groups = _children(tree, client[0]) if client else []
    run.check(bool(groups), "the reading window has no groups in its accessibility tree")
    return tree[workspace]["extents"][1], tree[windows[0]]["extents"][1], tree[groups[0]]["extents"][1]


def small_and_scaled_screens(desktop, program, pictures=None):
    """On a small screen or a scaled one: the birth-details and report
    windows lie inside the work area with their frames; the reading opens
    with its top showing once the frame has the keyboard. Every one of these
    that fails is told."""
    with Session(desktop, program, pictures) as run:
        problems = []
        size = "%dx%d" % (desktop.width, desktop.height) + ("-scale%s" % desktop.scale if desktop.scale else "")
        process = run.start(accessibility=True)
        area = desktop.work_area()
        birth_details = run.await_birth_details("the birth-details window did not appear")
        birth_details = _settle(lambda: desktop.window(birth_details.id), lambda w: _inside(w.frame, area))
        if not _inside(birth_details.frame, area):
            problems.append("the birth-details window (%s with its frame) is not inside the work area %s"
                            % (_rect_text(birth_details.frame), _rect_text(area)))

        run.focus(birth_details, "the birth-details window")
        run.type(TYPED_NAME)
        run.key(*DATE_KEYS)
        run.key("alt+k")
        frame = run.await_frame("Proceed did not open the frame")
        run.wait_until(lambda: run.shows_reading(process), "the frame does not show the reading")
        run.focus(frame, "the frame")
        time.sleep(1.5)
        workspace_top, window_top, group_top = _reading_scroll(run, process)
        # The layout puts the groups 30 twips (2 px at 96 dpi) above the
        # reading window's top: the border runs through the middle of their
        # caption. Unscrolled, the reading window's top is the workspace's.
        slack = 2 * float(desktop.scale or 1) + 1
        if not (window_top >= workspace_top and group_top >= workspace_top - slack):
            problems.append("the reading opened scrolled: its window's top is at y=%d and its first group's caption "
                            "at y=%d, the workspace's top at y=%d" % (window_top, group_top, workspace_top))
        run.picture("%s-%s-reading-%s.png" % (desktop.kind, desktop.wm, size))

        run.key("alt+p")
        report = run.await_dialog("the frame's Print (Alt+P) did not open the report window", besides=[frame])
        report = _settle(lambda: desktop.window(report.id), lambda w: _inside(w.frame, area))
        if not _inside(report.frame, area):
            problems.append("the report window (%s with its frame) is not inside the work area %s"
                            % (_rect_text(report.frame), _rect_text(area)))
        run.picture("%s-%s-report-%s.png" % (desktop.kind, desktop.wm, size))
        run.check(not problems, "\n".join(problems))

        run.focus(report, "the report window")
        run.key("ctrl+w")
        run.await_gone(report, "the report window closed")
        run.focus(frame, "the frame, for Exit")
        run.key("alt+e")
        status = run.await_exit(process, "Exit (Alt+E) did not end the program")
        run.check(status == 0, "the program ended with status %s, not 0" % status)


MAXIMIZE_ACTIONS = ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT")


def no_maximize_on_fixed_windows(desktop, program, pictures=None):
    """The windows of one size (birth details, report, About) are offered no
    maximizing by the manager."""
    with Session(desktop, program, pictures) as run:

        def check_fixed(window, what):
            time.sleep(0.5)  # the manager's word on a new window
            offered = [a for a in desktop.allowed_actions(window) if a in MAXIMIZE_ACTIONS]
            run.check(not offered, "the manager offers %s on %s" % (" and ".join(offered), what))

        process = run.start()
        birth_details = run.await_birth_details("the birth-details window did not appear")
        check_fixed(birth_details, "the birth-details window")

        run.focus(birth_details, "the birth-details window, for Help")
        run.key("alt+h", "a")
        about = run.await_dialog("Help > About Software did not open the About window", besides=[birth_details])
        check_fixed(about, "the About window")
        run.focus(about, "the About window")
        run.key("alt+o")
        run.await_gone(about, "the About window closed")

        run.focus(birth_details, "the birth-details window")
        run.type(TYPED_NAME)
        run.key("alt+k")
        frame = run.await_frame("Proceed did not open the frame")
        run.focus(frame, "the frame")
        run.key("alt+p")
        report = run.await_dialog("the frame's Print (Alt+P) did not open the report window", besides=[frame])
        check_fixed(report, "the report window")
        run.focus(report, "the report window")
        run.key("ctrl+w")
        run.await_gone(report, "the report window closed")

        run.focus(frame, "the frame, for Back")
        run.key("alt+b")
        birth_details = run.await_birth_details("Back did not bring the birth-details window back")
        check_fixed(birth_details, "the birth-details window shown again")
        run.focus(birth_details, "the birth-details window, for Exit")
        run.key("alt+e")
        status = run.await_exit(process, "Exit (Alt+E) did not end the program")
        run.check(status == 0, "the program ended with status %s, not 0" % status)


ROADS = {
    "main_road": main_road,
    "start_with_file": start_with_file,
    "hand_over": hand_over,
    "frame_follows_size": frame_follows_size,
    "small_and_scaled_screens": small_and_scaled_screens,
    "no_maximize_on_fixed_windows": no_maximize_on_fixed_windows,
}
