"""Which precompressed copy of a site's file (NAME.br, NAME.gz, made by
web/pack_site.py) a browser is sent, by its Accept-Encoding: brotli first.
Shared by the shared game's page server and web/serve.py."""
import os

ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # in the order they are preferred


def accepted(header):
    """The content codings that an Accept-Encoding header accepts (q above 0)."""
    codings = set()
    for item in header.split(","):
        name, _, params = item.strip().partition(";")
        quality = params.strip()
        if quality.startswith("q="):
            try:
                if float(quality[2:]) <= 0:
                    continue
            except ValueError:
                continue
        codings.add(name.strip().lower())
    return codings


def chosen(path, header):
    """(the file to send, its coding or None) for PATH and an Accept-Encoding HEADER."""
    codings = accepted(header or "")
    coding = next((c for c, suffix in ENCODINGS if c in codings and os.path.isfile(path + suffix)), None)
    return (path + dict(ENCODINGS)[coding] if coding else path), coding
