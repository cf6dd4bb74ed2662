"""The tests' hands and eyes inside a Wayland desktop's session. On Wayland a
plain client can neither list other clients' windows nor, on every
compositor, send them input; AT-SPI shows and presses the program's controls,
and mutter's own remote-desktop service types where AT-SPI cannot (Qt's combo
boxes take no choice through AT-SPI). This runs as the desktop's user with the
session's D-Bus address: it reads one JSON request a line on standard input
and answers one JSON line.

A request: {"op": OP, ...}. Ops:
  windows PID                   the program's top-level windows: title, kind,
                                states, size
  node PID WINDOW ROLE NAME     one control: extents (window coordinates),
                                states, actions, text
  press PID WINDOW ROLE NAME    performs the control's press (or first) action
  action PID WINDOW ROLE NAME ACTION   performs the named action
  set_text PID WINDOW ROLE NAME TEXT   replaces an editable text's contents
  keys KEYS                     presses and releases each key (mutter only);
                                a key is a name of KEYSYMS, a letter, or
                                "ctrl+w" / "alt+k"
WINDOW is a kind (below) or a window's index. The answer is {"ok": true, ...}
or {"ok": false, "error": WHY}.
"""
import json
import sys
import time

import pyatspi
from gi.repository import Atspi, Gio, GLib

# What a top-level window of the program is, told from its title and the
# controls it holds; the program's three windows share one title.
KINDS = (
    ("message", lambda title, buttons, texts: buttons == {"OK"}),
    ("print dialog", lambda title, buttons, texts: title == "Print"),
    ("frame", lambda title, buttons, texts: {"Print", "Back", "Exit"} <= buttons),
    ("report", lambda title, buttons, texts: {"Save", "Print"} <= buttons),
    ("birth details", lambda title, buttons, texts: "Name" in texts),
    ("file dialog", lambda title, buttons, texts: title == "Orvalith"),
    ("open dialog", lambda title, buttons, texts: title == "Select the source file"),
)

# Subtrees no window kind depends on; skipping them keeps a look at the
# frame, whose reading window holds hundreds of labels, quick.
UNSEARCHED_ROLES = {"list", "label", "link", "scroll bar"}

KEYSYMS = {
    "Shift_L": 0xFFE1, "Control_L": 0xFFE3, "Alt_L": 0xFFE9, "Tab": 0xFF09, "Return": 0xFF0D,
    "Escape": 0xFF1B, "Down": 0xFF54, "Up": 0xFF52,
}
MODIFIERS = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L"}


class Refusal(Exception):
    pass


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for candidate in desktop:
        try:
            if candidate is not None and candidate.get_process_id() == pid:
                # Nothing here listens to the program's change events, so
                # nothing remembered of it could be trusted.
                candidate.set_cache_mask(Atspi.Cache.NONE)
                return candidate
        except Exception:  # gone meanwhile
            pass
    raise Refusal("no application with process id %d on the accessibility bus" % pid)


def children(node):
    try:
        return [child for child in node if child is not None]
    except Exception:
        return []


def state_names(node):
    try:
        return sorted(pyatspi.stateToString(state) for state in node.getState().getStates())
    except Exception:
        return []


def extents(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return [box.x, box.y, box.width, box.height]
    except Exception:
        return None


def look_at(window):
    """The window's kind, and what its labels say."""
    buttons, texts, labels = set(), set(), []
    pending = children(window)
    while pending:
        node = pending.pop()
        role = node.getRoleName()
        if role == "push button":
            buttons.add(node.name)
        elif role == "text":
            texts.add(node.name)
        elif role == "label" and node.name:
            labels.append(node.name)
        if role not in UNSEARCHED_ROLES:
            pending.extend(children(node))
    for kind, matches in KINDS:
        if matches(window.name, buttons, texts):
            return kind, labels
    return "other", labels


def kind_of(window):
    return look_at(window)[0]


def windows(pid):
    found = []
    for index, window in enumerate(children(application(pid))):
        kind, labels = look_at(window)
        found.append({
            "index": index,
            "title": window.name,
            "role": window.getRoleName(),
            "kind": kind,
            # A message is told by what it says.
            "says": labels if kind == "message" else [],
            "states": state_names(window),
            "size": (extents(window) or [0, 0, 0, 0])[2:],
        })
    return found


def window_of(pid, selector):
    tops = children(application(pid))
    if isinstance(selector, int):
        if 0 <= selector < len(tops):
            return tops[selector]
        raise Refusal("the program has %d windows, none with index %d" % (len(tops), selector))
    # A hidden window keeps its place in the tree; the one shown counts.
    for window in tops:
        if "showing" in state_names(window) and kind_of(window) == selector:
            return window
    raise Refusal("the program shows no %s window" % selector)


def find(request):
    window = window_of(request["pid"], request["window"])
    role, name = request["role"], request["name"]
    pending = [window]
    while pending:
        node = pending.pop(0)
        if node.getRoleName() == role and node.name == name:
            return node
        pending.extend(children(node))
    raise Refusal("no %s named %r in the %s window" % (role, name, request["window"]))


def describe(node):
    answer = {"name": node.name, "role": node.getRoleName(), "states": state_names(node), "extents": extents(node)}
    try:
        action = node.queryAction()
        answer["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        answer["actions"] = []
    try:
        text = node.queryText()
        answer["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return answer


def act(node, wanted):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for name in wanted:
        if name.lower() in names:
            return action.doAction(names.index(name.lower()))
    raise Refusal("%s %r has no action %s (it has %s)" % (node.getRoleName(), node.name, "/".join(wanted), names))


class RemoteKeyboard:
    """Keys through mutter's remote-desktop service, as a remote desktop
    client types them; the key goes to the window mutter has focused."""

    SERVICE = "org.gnome.Mutter.RemoteDesktop"

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.session = self.call("/org/gnome/Mutter/RemoteDesktop", "", "CreateSession").unpack()[0]
        self.call(self.session, ".Session", "Start")

    def call(self, path, interface, method, arguments=None):
        return self.bus.call_sync(self.SERVICE, path, "org.gnome.Mutter.RemoteDesktop" + interface, method,
                                  arguments, None, Gio.DBusCallFlags.NONE, 5000, None)

    def keysym(self, name, pressed):
        if name in KEYSYMS:
            code = KEYSYMS[name]
        elif len(name) == 1 and name.isascii() and name.isprintable():
            code = ord(name)
        else:
            raise Refusal("no keysym for %r" % name)
        self.call(self.session, ".Session", "NotifyKeyboardKeysym", GLib.Variant("(ub)", (code, pressed)))

    def press(self, key):
        *modifiers, name = key.split("+")
        held = [MODIFIERS[modifier] for modifier in modifiers]
        for modifier in held:
            self.keysym(modifier, True)
        self.keysym(name, True)
        self.keysym(name, False)
        for modifier in reversed(held):
            self.keysym(modifier, False)
        # Spaced a little, as fingers are; a burst can outrun the program.
        time.sleep(0.02)


keyboard = None


def answer(request):
    global keyboard
    op = request.get("op")
    if op == "windows":
        return {"windows": windows(request["pid"])}
    if op == "node":
        return describe(find(request))
    if op == "press":
        return {"done": bool(act(find(request), ["Press", "Click", "Activate"]))}
    if op == "action":
        return {"done": bool(act(find(request), [request["action"]]))}
    if op == "set_text":
        return {"done": bool(find(request).queryEditableText().setTextContents(request["text"]))}
    if op == "keys":
        if keyboard is None:
            keyboard = RemoteKeyboard()
        for key in request["keys"]:
            keyboard.press(key)
        return {"done": True}
    raise Refusal("unknown request %r" % op)


def main():
    for line in sys.stdin:
        try:
            reply = dict(answer(json.loads(line)), ok=True)
        except Refusal as refusal:
            reply = {"ok": False, "error": str(refusal)}
        except Exception as error:  # the program went away, or refused a call
            reply = {"ok": False, "error": "%s: %s" % (type(error).__name__, error)}
        print(json.dumps(reply), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
