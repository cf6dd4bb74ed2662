"""A small X11 protocol client over the server's local socket: just the
requests the desktop harness reads windows with (properties, the window
tree, geometry, map state) and the server's clock. Polling the screen every
tenth of a second through xprop and xwininfo would start dozens of
processes a poll; one connection answers the same in a few milliseconds,
also while the processors are kept busy on purpose.

The X servers this talks to are the harness's own Xvfb, started without an
authorization file, so the connection needs no cookie.
"""
import socket
import struct

# Predefined atoms (X11 protocol, appendix B).
ATOM_STRING = 31
ATOM_WM_NAME = 39
ATOM_WINDOW = 33
ATOM_CARDINAL = 6
ATOM_ATOM = 4

_PROPERTY_NOTIFY = 28
_INPUT_ONLY = 2
_CW_EVENT_MASK = 0x800
_PROPERTY_CHANGE_MASK = 0x400000

MAP_UNMAPPED, MAP_UNVIEWABLE, MAP_VIEWABLE = 0, 1, 2


class XError(Exception):
    pass


def _pad(n):
    return (4 - n % 4) % 4


class Connection:
    def __init__(self, display_number, timeout=10.0):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.settimeout(timeout)
        self._socket.connect("/tmp/.X11-unix/X%d" % display_number)
        self._sequence = 0
        self._atoms = {}
        self._names = {}
        self._send(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._receive(8)
        if head[0] != 1:
            reason = self._receive(struct.unpack_from("<H", head, 6)[0] * 4)
            raise XError("the X server refused the connection: %r" % reason[: head[1]])
        setup = self._receive(struct.unpack_from("<H", head, 6)[0] * 4)
        self._id_base, self._id_mask = struct.unpack_from("<II", setup, 4)
        vendor_length = struct.unpack_from("<H", setup, 16)[0]
        format_count = setup[21]
        screen = 32 + vendor_length + _pad(vendor_length) + 8 * format_count
        self.root = struct.unpack_from("<I", setup, screen)[0]
        self.screen_size = struct.unpack_from("<HH", setup, screen + 20)
        self._next_id = 1
        self._clock_window = None

    def close(self):
        self._socket.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- plumbing -------------------------------------------------------

    def _receive(self, count):
        data = bytearray()
        while len(data) < count:
            chunk = self._socket.recv(count - len(data))
            if not chunk:
                raise XError("the X server closed the connection")
            data += chunk
        return bytes(data)

    def _send(self, data):
        self._socket.sendall(data)

    def _request(self, opcode, data=0, body=b"", reply=True):
        """Sends one request; returns its reply (32 bytes and more), or None
        for a request without one. An X error raises XError."""
        length = (4 + len(body) + _pad(len(body))) // 4
        self._send(struct.pack("<BBH", opcode, data, length) + body + b"\0" * _pad(len(body)))
        self._sequence = (self._sequence + 1) & 0xFFFF
        if not reply:
            # A round trip that answers, so an error of this request shows.
            self._request(43)
            return None
        return self._await(self._sequence)

    def _await(self, sequence):
        while True:
            packet = self._receive(32)
            kind = packet[0] & 0x7F
            if kind == 0:
                code, seq, value = packet[1], struct.unpack_from("<H", packet, 2)[0], struct.unpack_from("<I", packet, 4)[0]
                if seq == sequence or seq == (sequence - 1) & 0xFFFF:
                    raise XError("X error %d (value 0x%x) for request %d" % (code, value, seq))
                continue
            if kind == 1:
                extra = struct.unpack_from("<I", packet, 4)[0] * 4
                packet += self._receive(extra)
                if struct.unpack_from("<H", packet, 2)[0] == sequence:
                    return packet
                continue
            self._on_event(packet)

    def _on_event(self, packet):
        if (packet[0] & 0x7F) == _PROPERTY_NOTIFY and struct.unpack_from("<I", packet, 4)[0] == self._clock_window:
            self._last_time = struct.unpack_from("<I", packet, 12)[0]

    def _new_id(self):
        resource = self._id_base | (self._next_id & self._id_mask)
        self._next_id += 1
        return resource

    # -- requests -------------------------------------------------------

    def atom(self, name):
        if name not in self._atoms:
            encoded = name.encode()
            body = struct.pack("<HH", len(encoded), 0) + encoded
            reply = self._request(16, 0, body + b"\0" * _pad(len(encoded)))
            self._atoms[name] = struct.unpack_from("<I", reply, 8)[0]
            self._names[self._atoms[name]] = name
        return self._atoms[name]

    def atom_name(self, atom):
        if atom not in self._names:
            reply = self._request(17, 0, struct.pack("<I", atom))
            length = struct.unpack_from("<H", reply, 8)[0]
            self._names[atom] = reply[32 : 32 + length].decode()
        return self._names[atom]

    def property(self, window, name):
        """(type atom, format, raw bytes) of a property, or None when unset."""
        reply = self._request(20, 0, struct.pack("<IIIII", window, self.atom(name), 0, 0, 1 << 20))
        kind = struct.unpack_from("<I", reply, 8)[0]
        if kind == 0:
            return None
        form = reply[1]
        count = struct.unpack_from("<I", reply, 16)[0]
        return kind, form, reply[32 : 32 + count * max(form, 8) // 8]

    def cardinals(self, window, name):
        """A property of 32-bit values (CARDINAL, WINDOW, ATOM) as a list;
        empty when unset."""
        value = self.property(window, name)
        if value is None or value[1] != 32:
            return []
        return list(struct.unpack("<%dI" % (len(value[2]) // 4), value[2]))

    def atoms(self, window, name):
        return [self.atom_name(atom) for atom in self.cardinals(window, name)]

    def text(self, window, name):
        value = self.property(window, name)
        if value is None:
            return None
        return value[2].decode("utf-8", "replace")

    def title(self, window):
        title = self.text(window, "_NET_WM_NAME")
        return title if title is not None else self.text(window, "WM_NAME")

    def query_tree(self, window):
        """(parent, children bottom to top)."""
        reply = self._request(15, 0, struct.pack("<I", window))
        parent = struct.unpack_from("<I", reply, 12)[0]
        count = struct.unpack_from("<H", reply, 16)[0]
        return parent, list(struct.unpack_from("<%dI" % count, reply, 32))

    def geometry(self, window):
        """(x, y, width, height, border) relative to the parent."""
        reply = self._request(14, 0, struct.pack("<I", window))
        return struct.unpack_from("<hhHHH", reply, 12)

    def root_position(self, window):
        """The window's top left corner (inside its border) on the screen."""
        reply = self._request(40, 0, struct.pack("<IIhh", window, self.root, 0, 0))
        return struct.unpack_from("<hh", reply, 12)

    def attributes(self, window):
        """(map state, override redirect)."""
        reply = self._request(3, 0, struct.pack("<I", window))
        return reply[26], bool(reply[27])

    def input_focus(self):
        reply = self._request(43)
        return struct.unpack_from("<I", reply, 8)[0]

    def server_time(self):
        """The X server's clock now, in milliseconds (its own timestamp, as
        X events carry it): a property changed on a window of this client
        comes back as a PropertyNotify event stamped by the server."""
        if self._clock_window is None:
            self._clock_window = self._new_id()
            body = struct.pack("<IIhhHHHHII", self._clock_window, self.root, -1, -1, 1, 1, 0, _INPUT_ONLY, 0,
                               _CW_EVENT_MASK) + struct.pack("<I", _PROPERTY_CHANGE_MASK)
            self._request(1, 0, body, reply=False)
        self._last_time = None
        data = b"clock"
        body = struct.pack("<IIIBxxxI", self._clock_window, ATOM_WM_NAME, ATOM_STRING, 8, len(data)) + data
        self._request(18, 0, body, reply=False)
        # The event goes out before the reply of the round trip that follows
        # the change; read on until it has come.
        while self._last_time is None:
            self._on_event(self._receive(32))
        return self._last_time
