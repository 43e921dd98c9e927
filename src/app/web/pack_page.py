"""Makes the page one self-contained file: emscripten's HTML with its
JavaScript inlined and the WebAssembly inlined gzipped, as a base64 data
address that the shell inflates (DecompressionStream) and compiles as it
arrives. Opened from disk, a page cannot fetch a file beside it; a data
address it can.

Usage: pack_page.py PARTS.html OUT.html   (PARTS.js and PARTS.wasm beside PARTS.html)
"""

import base64
import gzip
import os
import re
import sys


def main():
    parts, out = sys.argv[1], sys.argv[2]
    stem = os.path.splitext(parts)[0]
    name = os.path.basename(stem)
    with open(parts, encoding="utf-8") as f:
        html = f.read()
    with open(stem + ".js", encoding="utf-8") as f:
        script = f.read()
    with open(stem + ".wasm", "rb") as f:
        # mtime 0: the same code gives the same page.
        wasm = gzip.compress(f.read(), compresslevel=9, mtime=0)

    tag = re.compile(r'<script[^>]*src="%s\.js"[^>]*></script>' % re.escape(name))
    if len(tag.findall(html)) != 1:
        sys.exit("pack_page.py: no single script tag for %s.js in %s" % (name, parts))
    if "</script" in script:
        sys.exit("pack_page.py: %s.js closes a script element" % name)
    marker = "<!-- the program's WebAssembly -->"
    if html.count(marker) != 1:
        sys.exit("pack_page.py: the shell lacks its WebAssembly marker")
    data = "data:application/octet-stream;base64," + base64.b64encode(wasm).decode("ascii")
    html = html.replace(marker, '<script>var mazeWasmGzip = "%s";</script>' % data)
    html = tag.sub(lambda _: "<script>\n" + script + "\n</script>", html)

    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(html)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
