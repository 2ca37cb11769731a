"""What the tests of pages that follow a hosted game share: the host's
terminal, waiting for what it or a page shows, the project's picture of the
host's screen from the host's record, and a page's canvas as a picture."""

import asyncio
import base64
import os
import pathlib
import shlex
import subprocess
import sys
import time

import websockets.client
import websockets.exceptions

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web"))
import page_support as ps  # noqa: E402


class FollowedHost:
    """The host's game, seen through SCREEN_COMMAND (its terminal's text);
    GAME and PICTURE replay a record and draw its last screen in WORK."""

    def __init__(self, screen_command, game, picture, work):
        self.screen_command = shlex.split(screen_command)
        self.game = game
        self.picture_tool = picture
        self.work = pathlib.Path(work)

    def screen(self):
        return subprocess.run(self.screen_command, capture_output=True, text=True).stdout

    def fail(self, message):
        print("--- the host's terminal shows:\n" + self.screen(), file=sys.stderr)
        ps.fail(message)

    def until(self, condition, what, seconds=20):
        for _ in range(seconds * 10):
            if condition():
                return
            time.sleep(0.1)
        self.fail("never came true: " + what)

    def picture(self, record):
        """The project's picture of the last screen of RECORD, the host's record."""
        path = self.work / "host.rec"
        path.write_bytes(record)
        dump = self.work / "host.dump"
        environment = dict(os.environ, ZIRBELOT_REPLAY=str(path), ZIRBELOT_REPLAY_HEADLESS="1",
                           ZIRBELOT_REPLAY_DUMP=str(dump))
        subprocess.run([self.game], env=environment, capture_output=True, timeout=60)
        if not dump.exists() or not dump.read_text(encoding="utf-8").strip():
            self.fail("the host's record gave no screen")
        expected = self.work / "host.png"
        ps.run([self.picture_tool, str(dump), str(expected)])
        return expected

    def canvas(self, page):
        url = page.driver.execute_script("return document.getElementById('screen').toDataURL('image/png');")
        path = self.work / "canvas.png"
        path.write_bytes(base64.b64decode(url.split(",", 1)[1]))
        return path

    def pages_show_host(self, pages, record):
        """Each page's canvas equals the picture of the host's screen in RECORD."""
        expected = self.picture(record)
        for page in pages:
            differences = ps.differing_pixels(self.canvas(page), expected)
            if differences:
                self.fail("the canvas differs from the host's screen in %d pixels, first at %s"
                          % (len(differences), differences[0]))

    def guests_type(self, watcher, player):
        """A watcher's keys go nowhere; a player's are typed at the host's keyboard."""
        watcher.keys("ZUSCHAUER")
        time.sleep(0.5)
        player.keys("GAST")
        self.until(lambda: "GAST" in self.screen(), "the player's keys reach the host")
        self.until(lambda: "GAST" in watcher.text(), "the watcher sees the player's name")
        if "ZUSCHAUER" in self.screen():
            self.fail("the watcher's keys reached the game")

    def refuses_foreign_origin(self, url):
        """A WebSocket at URL opened from a page of another site gets 403."""
        async def foreign():
            try:
                async with websockets.client.connect(url, origin="http://evil.example"):
                    self.fail("a foreign Origin opened " + url)
            except websockets.exceptions.InvalidStatusCode as error:
                if error.status_code != 403:
                    self.fail("a foreign Origin got %d from %s" % (error.status_code, url))
        asyncio.run(foreign())
