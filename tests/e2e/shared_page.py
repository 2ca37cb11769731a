"""The browser's side of a hosted game, in headless chromium: the play and
watch links open the page in follow mode, which replays the host's stream;
the play link's keys reach the host's game, the watch link's never do; the
canvas equals the project's picture of the host's screen at the same point
(the last screen of the host's record, replayed); a wrong token and a foreign
Origin get nothing; when the relay ends, host-game starts it again and the
pages go on following; a guest who closes the tab leaves the game running.
Usage: shared_page.py PLAY_LINK WATCH_LINK HOST_SCREEN_COMMAND GAME PICTURE_TOOL WORK END_RELAY_COMMAND"""

import asyncio
import os
import pathlib
import shlex
import subprocess
import sys
import time
import urllib.error
import urllib.request

import websockets.client
import websockets.exceptions

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web"))
import page_support as ps  # noqa: E402

play, watch, screen_command, game, picture, work, end_relay = sys.argv[1:8]
screen_command = shlex.split(screen_command)
work = pathlib.Path(work)
origin = play.split("/", 3)[0] + "//" + play.split("/", 3)[2]


def host_screen():
    return subprocess.run(screen_command, capture_output=True, text=True).stdout


def fail(message):
    print("--- the host's terminal shows:\n" + host_screen(), file=sys.stderr)
    ps.fail(message)


def until(condition, what, seconds=20):
    for _ in range(seconds * 10):
        if condition():
            return
        time.sleep(0.1)
    fail("never came true: " + what)


async def tap(url):
    """The host's record so far, as a watcher receives it."""
    async with websockets.client.connect(url, origin=origin, max_size=None, compression=None) as websocket:
        record = bytearray(await websocket.recv())
        try:
            while True:
                record += await asyncio.wait_for(websocket.recv(), 0.5)
        except asyncio.TimeoutError:
            pass
        return bytes(record)


def host_picture():
    """The project's picture of the last screen of the host's record."""
    record = work / "host.rec"
    record.write_bytes(asyncio.run(tap(watch.replace("http:", "ws:") + "ws")))
    dump = work / "host.dump"
    environment = dict(os.environ, ZIRBELOT_REPLAY=str(record), ZIRBELOT_REPLAY_HEADLESS="1",
                       ZIRBELOT_REPLAY_DUMP=str(dump))
    subprocess.run([game], env=environment, capture_output=True, timeout=60)
    if not dump.exists() or not dump.read_text(encoding="utf-8").strip():
        fail("the host's record gave no screen")
    expected = work / "host.png"
    ps.run([picture, str(dump), str(expected)])
    return expected


def canvas(page):
    import base64
    url = page.driver.execute_script("return document.getElementById('screen').toDataURL('image/png');")
    path = work / "canvas.png"
    path.write_bytes(base64.b64decode(url.split(",", 1)[1]))
    return path


def refused():
    token = play.split("/")[3]
    try:
        urllib.request.urlopen(play.replace(token, "A" * len(token)), timeout=5)
        fail("a wrong token was served")
    except urllib.error.HTTPError as error:
        if error.code != 403:
            fail("a wrong token got %d" % error.code)

    async def foreign():
        try:
            async with websockets.client.connect(play.replace("http:", "ws:") + "ws", origin="http://evil.example"):
                fail("a foreign Origin opened the stream")
        except websockets.exceptions.InvalidStatusCode as error:
            if error.status_code != 403:
                fail("a foreign Origin got %d" % error.status_code)
    asyncio.run(foreign())


def main():
    refused()
    with ps.Page(work / "watcher") as watcher, ps.Page(work / "player") as player:
        watcher.open(watch)
        until(lambda: "INFORMATIONEN:" in watcher.text(), "the watcher's page shows the settings")
        player.open(play)
        until(lambda: "INFORMATIONEN:" in player.text(), "the player's page shows the settings")
        if "?follow" not in player.driver.current_url:
            fail("the play link did not lead to follow mode: " + player.driver.current_url)

        # A watcher's keys go nowhere; a player's are typed at the host's keyboard.
        watcher.keys("ZUSCHAUER")
        time.sleep(0.5)
        player.keys("GAST")
        until(lambda: "GAST" in host_screen(), "the player's keys reach the host")
        until(lambda: "GAST" in watcher.text(), "the watcher sees the player's name")
        if "ZUSCHAUER" in host_screen():
            fail("the watcher's keys reached the game")

        # The host's screen at this point, as the picture draws it, is what
        # both pages show.
        time.sleep(1.0)
        expected = host_picture()
        for page in (watcher, player):
            differences = ps.differing_pixels(canvas(page), expected)
            if differences:
                fail("the canvas differs from the host's screen in %d pixels, first at %s"
                     % (len(differences), differences[0]))
        # The relay ends; host-game starts it again, with the same links, and
        # both pages reconnect and go on with the game.
        subprocess.run(end_relay, shell=True, check=True)
        time.sleep(1.5)
        player.keys("X")
        until(lambda: "GASTX" in host_screen(), "the player's keys reach the host after the relay started anew")
        until(lambda: "GASTX" in watcher.text(), "the watcher follows after the relay started anew")
        for page in (watcher, player):
            page.check_no_errors()
    # The guests closed their tabs; the game goes on.
    time.sleep(0.5)
    if "GAST" not in host_screen():
        fail("the game did not go on when the guests left")
    print("shared page: ok")


main()
