"""Checks the user guide's pages: each passes tidy without an error or a
warning, declares its character set and carries no script, every local
link and picture leads to a file of the guide (and every #fragment to an id
of its page), and every picture has alt text and a width and height equal to
the PNG's own, so that a picture made again at another size shows.

usage: guide_pages.py GUIDE-FOLDER
tidy is required: without it the check fails.
"""

import html.parser
import os
import shutil
import struct
import subprocess
import sys
import urllib.parse


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.references = []  # (line, attribute, value)
        self.images = []  # (line, attributes)
        self.scripts = 0
        self.charset = None

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        line = self.getpos()[0]
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if tag == "meta" and "charset" in attributes:
            self.charset = attributes["charset"].lower()
        if tag == "script" or any(name.startswith("on") for name in attributes):
            self.scripts += 1
        for name in ("href", "src"):
            if attributes.get(name) is not None:
                self.references.append((line, name, attributes[name]))
        if tag == "img":
            self.images.append((line, attributes))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    guide = os.path.abspath(sys.argv[1])
    tidy = shutil.which("tidy")
    if tidy is None:
        print("guide: tidy is missing (Debian package tidy)", file=sys.stderr)
        return 1
    pages = sorted(name for name in os.listdir(guide) if name.endswith(".html"))
    if "index.html" not in pages:
        print("guide: no index.html in " + guide, file=sys.stderr)
        return 1

    faults = []
    parsed = {}
    for name in pages:
        path = os.path.join(guide, name)
        run = subprocess.run([tidy, "-errors", "-q", path], capture_output=True, text=True)
        if run.returncode != 0 or run.stderr.strip() or run.stdout.strip():
            faults.append(f"{name}: tidy ({run.returncode}): {run.stderr.strip() or run.stdout.strip()}")
        with open(path, "rb") as source:
            raw = source.read()
        page = Page()
        page.feed(raw.decode("utf-8"))
        parsed[name] = page
        if page.charset != "utf-8" and not raw.isascii():
            faults.append(f"{name}: characters beyond ASCII without <meta charset=\"utf-8\">")
        if page.charset is None:
            faults.append(f"{name}: no <meta charset>")
        if page.scripts:
            faults.append(f"{name}: carries script")

    for name, page in parsed.items():
        for line, attribute, value in page.references:
            address = urllib.parse.urlsplit(value)
            if address.scheme or address.netloc:
                if address.scheme not in ("http", "https", "mailto"):
                    faults.append(f"{name}:{line}: {attribute}={value!r} is neither local nor a web page")
                continue
            target = name if not address.path else os.path.normpath(os.path.join(os.path.dirname(name), urllib.parse.unquote(address.path)))
            if target.startswith(".."):
                faults.append(f"{name}:{line}: {attribute}={value!r} leads out of the guide")
                continue
            if not os.path.isfile(os.path.join(guide, target)):
                faults.append(f"{name}:{line}: {attribute}={value!r}: no such file")
                continue
            if address.fragment:
                if target not in parsed:
                    faults.append(f"{name}:{line}: {attribute}={value!r}: a fragment of a file that is no page")
                elif address.fragment not in parsed[target].ids:
                    faults.append(f"{name}:{line}: {attribute}={value!r}: no id {address.fragment!r} there")
        for line, attributes in page.images:
            where = f"{name}:{line}: img {attributes.get('src')!r}"
            if not (attributes.get("alt") or "").strip():
                faults.append(f"{where}: no alt text")
            path = os.path.join(guide, urllib.parse.unquote(attributes.get("src") or ""))
            if not os.path.isfile(path):
                continue  # said above
            size = png_size(path)
            if size is None:
                faults.append(f"{where}: not a PNG")
                continue
            given = (attributes.get("width"), attributes.get("height"))
            if given != (str(size[0]), str(size[1])):
                faults.append(f"{where}: width and height {given} but the picture is {size[0]} x {size[1]}")

    for fault in faults:
        print("guide: " + fault, file=sys.stderr)
    if faults:
        return 1
    print(f"guide: {len(pages)} page(s) pass tidy; every link, fragment and picture is there")
    return 0


if __name__ == "__main__":
    sys.exit(main())
