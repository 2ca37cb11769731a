#!/usr/bin/env python3
"""Finishes the built page: writes the service worker from its template with
the files it keeps and a digest of them (a new build has a new worker, which
renews what the browser keeps), then a gzip copy (NAME.gz) and, where the
brotli command is installed, a brotli copy (NAME.br) beside each file that
they make smaller, for
web/serve.py and any server that sends precompressed files.

usage: pack_site.py SITE WORKER_TEMPLATE KEPT... [--not-kept FILE...]
  (names in SITE: KEPT are kept by the worker, FILE only compressed)"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

WORKER = "service_worker.js"


def write_worker(site, template, files):
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    text = template.read_text(encoding="utf-8")
    text = text.replace("@SITE_DIGEST@", digest.hexdigest()[:16]).replace("@SITE_FILES@", json.dumps(files))
    (site / WORKER).write_text(text, encoding="utf-8")


def compress(path):
    """Writes the copies that are smaller than the file; removes older ones."""
    data = path.read_bytes()
    # No name and no time in the header: the same build gives the same bytes.
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    copies = {".gz": packed}
    brotli = shutil.which("brotli")
    if brotli:
        copies[".br"] = subprocess.run([brotli, "--best", "--stdout", "--", str(path)], check=True,
                                       capture_output=True).stdout
    for suffix in (".gz", ".br"):
        copy = pathlib.Path(f"{path}{suffix}")
        if suffix in copies and len(copies[suffix]) < len(data):
            copy.write_bytes(copies[suffix])
        elif copy.exists():
            copy.unlink()  # stale: from an older build, or no smaller


def main() -> int:
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    site, template, names = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
    cut = names.index("--not-kept") if "--not-kept" in names else len(names)
    kept, others = names[:cut], names[cut + 1:]
    write_worker(site, template, kept)
    for name in kept + others + [WORKER]:
        compress(site / name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
