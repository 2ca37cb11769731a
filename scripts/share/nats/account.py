"""The NATS account of one shared game (scripts/host-game --nats-account):
the game's three tokens, kept in a file only the host may read and reused
when it is there, and the account block for nats-server's configuration,
which holds only bcrypt hashes of them. One account per game keeps its
subjects and inboxes apart from every other game's on the same server; the
users' permissions let only the host publish the stream and only players
publish keys."""

import argparse
import json
import os
import re
import secrets
import sys

import bcrypt

ROLES = ("host", "play", "watch")
GAME_NAME = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_-]{0,31}")
# The tokens are 256 random bits each: a guess is hopeless at any cost, and a
# low one keeps a thousand guests' logins cheap for the server.
BCRYPT_COST = 6


def new_tokens():
    return {role: secrets.token_urlsafe(32) for role in ROLES}


def valid(tokens):
    return isinstance(tokens, dict) and all(
        isinstance(tokens.get(role), str) and len(tokens[role]) >= 22 for role in ROLES)


def read_tokens(path):
    """The tokens in PATH (no link followed), or None when there is no such file."""
    try:
        descriptor = os.open(path, os.O_RDONLY | os.O_NOFOLLOW)
    except FileNotFoundError:
        return None
    with os.fdopen(descriptor, "r") as file:
        try:
            tokens = json.load(file)
        except ValueError:
            tokens = None
    if not valid(tokens):
        sys.exit("host-game: %s does not hold a game's tokens; remove it to have new ones made" % path)
    return tokens


def kept_tokens(path):
    """The game's tokens: those in PATH, else new ones written there (0600, made anew)."""
    tokens = read_tokens(path)
    if tokens is not None:
        return tokens
    tokens = new_tokens()
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o600)
    with os.fdopen(descriptor, "w") as file:
        json.dump(tokens, file)
    return tokens


def permissions(game, role):
    stream, keys, history = ("zirbelot.%s.%s" % (game, subject) for subject in ("stream", "keys", "history"))
    if role == "host":
        return {"publish": [stream], "subscribe": [keys, history], "allow_responses": True}
    if role == "play":
        return {"publish": [keys, history], "subscribe": [stream, "_INBOX.>"]}
    return {"publish": [history], "subscribe": [stream, "_INBOX.>"]}


def quoted(text):
    return json.dumps(text)


def conf_value(value):
    """VALUE as the server's configuration writes it: true, or a list of quoted subjects."""
    return json.dumps(value) if isinstance(value, bool) else "[%s]" % ", ".join(map(quoted, value))


def user_line(game, role, token):
    hashed = bcrypt.hashpw(token.encode(), bcrypt.gensalt(BCRYPT_COST)).decode()
    rules = ", ".join("%s: %s" % (key, conf_value(value)) for key, value in permissions(game, role).items())
    return "    { user: %s, password: %s, permissions: { %s } }" % (
        quoted("%s-%s" % (game, role)), quoted(hashed), rules)


def account_block(game, tokens):
    """The game's account, for the server configuration's accounts block."""
    users = "\n".join(user_line(game, role, tokens[role]) for role in ROLES)
    return ("# The shared ZIRBELOT game \"%s\": save as zirbelot-%s.conf beside the\n"
            "# server's configuration, which names it in its accounts block:\n"
            "#   accounts { include \"zirbelot-%s.conf\" }\n"
            "zirbelot-%s: {\n  users: [\n%s\n  ]\n}\n" % (game, game, game, game, users))


def main():
    parser = argparse.ArgumentParser(description="a shared game's NATS account (started by host-game)")
    parser.add_argument("--tokens", required=True, help="the game's tokens, in a directory only the host may enter")
    parser.add_argument("--game", required=True)
    options = parser.parse_args()
    if not GAME_NAME.fullmatch(options.game):
        sys.exit("host-game: not a game name: %s" % options.game)
    os.umask(0o077)
    sys.stdout.write(account_block(options.game, kept_tokens(options.tokens)))


if __name__ == "__main__":
    main()
