"""The browser's side of a hosted game, in headless chromium: the play and
watch links open the page in follow mode, which replays the host's stream;
the play link's keys reach the host's game, the watch link's never do; the
canvas equals the project's picture of the host's screen at the same point
(the last screen of the host's record, replayed); a wrong token and a foreign
Origin get nothing; when the relay ends, host-game starts it again and the
pages go on following; a guest who closes the tab leaves the game running.
Usage: shared_page.py PLAY_LINK WATCH_LINK HOST_SCREEN_COMMAND GAME PICTURE_TOOL WORK END_RELAY_COMMAND"""

import asyncio
import pathlib
import subprocess
import sys
import time
import urllib.error
import urllib.request

import websockets.client

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from followed_host import FollowedHost, ps  # noqa: E402

play, watch, screen_command, game, picture, work, end_relay = sys.argv[1:8]
host = FollowedHost(screen_command, game, picture, work)
fail = host.fail
origin = play.split("/", 3)[0] + "//" + play.split("/", 3)[2]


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


def refused():
    token = play.split("/")[3]
    try:
        urllib.request.urlopen(play.replace(token, "A" * len(token)), timeout=5)
        fail("a wrong token was served")
    except urllib.error.HTTPError as error:
        if error.code != 403:
            fail("a wrong token got %d" % error.code)
    host.refuses_foreign_origin(play.replace("http:", "ws:") + "ws")


def main():
    refused()
    with ps.Page(host.work / "watcher") as watcher, ps.Page(host.work / "player") as player:
        watcher.open(watch)
        host.until(lambda: "INFORMATIONEN:" in watcher.text(), "the watcher's page shows the settings")
        player.open(play)
        host.until(lambda: "INFORMATIONEN:" in player.text(), "the player's page shows the settings")
        if "?follow" not in player.driver.current_url:
            fail("the play link did not lead to follow mode: " + player.driver.current_url)
        host.guests_type(watcher, player)

        # The host's screen at this point, as the picture draws it, is what
        # both pages show.
        time.sleep(1.0)
        host.pages_show_host((watcher, player), asyncio.run(tap(watch.replace("http:", "ws:") + "ws")))
        # The relay ends; host-game starts it again, with the same links, and
        # both pages reconnect and go on with the game.
        subprocess.run(end_relay, shell=True, check=True)
        time.sleep(1.5)
        player.keys("X")
        host.until(lambda: "GASTX" in host.screen(), "the player's keys reach the host after the relay started anew")
        host.until(lambda: "GASTX" in watcher.text(), "the watcher follows after the relay started anew")
        for page in (watcher, player):
            page.check_no_errors()
    # The guests closed their tabs; the game goes on.
    time.sleep(0.5)
    if "GAST" not in host.screen():
        fail("the game did not go on when the guests left")
    print("shared page: ok")


main()
