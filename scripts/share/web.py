"""The browser's side of a shared game: the play and watch tokens, the page
and its assets, and the checks every request passes. Every path starts with a
token; a request without a valid one gets 403 and nothing else. Tokens are
compared in constant time and appear in no log and no answer."""

import base64
import hashlib
import hmac
import http
import json
import os
import re
import secrets
from urllib.parse import urlencode, urlsplit

from site_codings import chosen

# What the page may load: its own files only, no inline script, no frames;
# WebAssembly compiled from its own file, and the speaker's audio worklet,
# which the page's own script hands over as a blob.
HEADERS = [
    ("Content-Security-Policy", "default-src 'none'; script-src 'self' 'wasm-unsafe-eval' blob:; "
                                "style-src 'self' 'unsafe-inline'; connect-src 'self'; img-src 'self' data:; manifest-src 'self'; "
                                "frame-ancestors 'none'"),
    ("X-Content-Type-Options", "nosniff"),
    ("Referrer-Policy", "no-referrer"),
    ("Cache-Control", "no-store"),
]

# The browser version's files (scripts/web --build), served under each token.
ASSETS = {
    "index.html": "text/html; charset=utf-8",
    "zirbelot.js": "text/javascript; charset=utf-8",
    "zirbelot.wasm": "application/wasm",
    "manifest.webmanifest": "application/manifest+json",
    "zirbelot.svg": "image/svg+xml",
    "zirbelot-48.png": "image/png",
    "zirbelot-128.png": "image/png",
    "zirbelot-256.png": "image/png",
    # What a page that follows a game on a NATS server loads: its way there,
    # the server's client and the shared game's messages, ES modules.
    "page_follow_nats.mjs": "text/javascript; charset=utf-8",
    "nats.js": "text/javascript; charset=utf-8",
    "stream_messages.mjs": "text/javascript; charset=utf-8",
}


def new_token():
    """256 random bits, URL-safe."""
    return secrets.token_urlsafe(32)


class Tokens:
    def __init__(self, play, watch):
        self.play = play.encode()
        self.watch = watch.encode()

    def role(self, token):
        """'play', 'watch' or None; both tokens are always compared, each in constant time."""
        given = token.encode()
        playing = hmac.compare_digest(given, self.play)
        watching = hmac.compare_digest(given, self.watch)
        return "play" if playing else "watch" if watching else None


class FollowPage:
    """What the page's links carry: follow mode, with the relay's own stream
    at /TOKEN/ws; or, for a game on a NATS server, also the server's
    websocket URLs, which the page connects to instead (and its policy lets
    it)."""

    def __init__(self, nats=(), game=None):
        self.nats = list(nats)
        self.game = game

    def query(self, role):
        if not self.nats:
            return "follow"
        return "follow&" + urlencode({"nats": ",".join(self.nats), "game": self.game, "role": role})

    def link_end(self, role):
        """What follows the token's "/" in a link: the page's query when the relay alone does not lead it."""
        return "?" + self.query(role) if self.nats else ""

    def policy(self, headers):
        return allowing(headers, "connect-src", self.nats)


def split_path(path):
    """('TOKEN', 'rest') from '/TOKEN/rest?query', or None."""
    parts = urlsplit(path).path.split("/", 2)
    if len(parts) != 3 or parts[0] != "":
        return None
    return parts[1], parts[2]


def same_origin(headers):
    """The WebSocket's Origin names the host the page came from (a proxy in front may add TLS)."""
    origin, host = headers.get("Origin"), headers.get("Host")
    if not origin or not host:
        return False
    parsed = urlsplit(origin)
    return parsed.scheme in ("http", "https") and parsed.netloc == host and not parsed.path


def answer(status, body=b"", content_type="text/plain; charset=utf-8"):
    return status, HEADERS + [("Content-Type", content_type)], body


def forbidden():
    return answer(http.HTTPStatus.FORBIDDEN, b"403 Forbidden: this link is not valid.\n")


def asset(site, name, query, follow="follow", accept=None):
    """The page in follow mode (FOLLOW: its query), its file NAME (its
    precompressed copy where ACCEPT, the request's Accept-Encoding, takes
    one), or 404."""
    if name == "" and query.split("&")[0] != "follow":
        return http.HTTPStatus.FOUND, HEADERS + [("Location", "./?" + follow)], b""
    name = name or "index.html"
    if site is None or name not in ASSETS:
        return answer(http.HTTPStatus.NOT_FOUND, b"404 Not Found\n")
    path = os.path.join(site, name)
    sent, coding = chosen(path, accept)
    with open(sent, "rb") as file:
        body = file.read()
    status, headers, body = answer(http.HTTPStatus.OK, body, ASSETS[name])
    headers = headers + [("Vary", "Accept-Encoding")] + ([("Content-Encoding", coding)] if coding else [])
    if name == "index.html":
        with open(path, "rb") as file:
            headers = with_inline_scripts(headers, file.read())
    return status, headers, body


def with_inline_scripts(headers, page):
    """The policy with the hashes of the page's own inline scripts and
    handlers (its texts before the game loads, and when it cannot load):
    those run, no other inline script does."""
    scripts = re.findall(rb"<script>(.*?)</script>", page, re.S)
    handlers = re.findall(rb' on[a-z]+="([^"]*)"', page)
    hashes = ["'sha256-%s'" % base64.b64encode(hashlib.sha256(script).digest()).decode()
              for script in scripts + handlers]
    if handlers:
        hashes.insert(0, "'unsafe-hashes'")
    return allowing(headers, "script-src", hashes)


def allowing(headers, directive, sources):
    """The headers with SOURCES added to the policy's DIRECTIVE (after its 'self')."""
    if not sources:
        return headers
    mine = "%s 'self'" % directive
    return [(key, value.replace(mine, mine + " " + " ".join(sources)) if key == "Content-Security-Policy"
             else value) for key, value in headers]


def write_lines(path, text):
    """A file only the host may read, for host-game to print: the guests' lines.
    Made anew, so that no earlier file, nor a link, is written through."""
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o600)
    with os.fdopen(descriptor, "w") as file:
        file.write(text)


def links_state(path):
    """The links' tokens (and port) of this game: those a relay before this one
    made, so that the links stay valid, else new ones."""
    try:
        with open(path, "r", opener=lambda p, f: os.open(p, f | os.O_NOFOLLOW)) as file:
            state = json.load(file)
        if isinstance(state.get("play"), str) and isinstance(state.get("watch"), str):
            return state
    except (OSError, ValueError):
        pass
    state = {"play": new_token(), "watch": new_token()}
    write_lines(path, json.dumps(state))
    return state


def keep_port(path, state, port):
    if state.get("port") != port:
        state["port"] = port
        write_lines(path, json.dumps(state))


def link_host(address):
    if address in ("0.0.0.0", "::", ""):
        return os.uname().nodename
    return "[" + address + "]" if ":" in address else address


def browser_links(address, port, play, watch, end=lambda role: ""):
    """The links; END(role) is what follows each one's "/"."""
    base = "http://%s:%d/" % (link_host(address), port)
    return "Play in a browser:  %s%s/%s\nWatch in a browser: %s%s/%s\n" % (
        base, play, end("play"), base, watch, end("watch"))
