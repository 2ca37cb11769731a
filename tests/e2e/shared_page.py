"""The browser's side of a hosted game, in headless chromium: the play link
types into the game, the watch link and a wrong or missing token cannot, the
WebSocket refuses a foreign Origin and a seventeenth guest, and a guest who
closes the tab leaves the game running.
Usage: shared_page.py PLAY_LINK WATCH_LINK HOST_SCREEN_COMMAND"""

import asyncio
import os
import shlex
import subprocess
import sys
import time
import urllib.error
import urllib.request

import websockets
import websockets.client
from selenium import webdriver
from selenium.webdriver.common.by import By

play, watch, screen_command = sys.argv[1], sys.argv[2], shlex.split(sys.argv[3])
base = play.rsplit("/", 2)[0] + "/"


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    print("--- the host's terminal shows:\n" + host_screen(), file=sys.stderr)
    sys.exit(1)


def host_screen():
    return subprocess.run(screen_command, capture_output=True, text=True).stdout


def until(condition, what, seconds=15):
    for _ in range(seconds * 10):
        if condition():
            return
        time.sleep(0.1)
    fail("never came true: " + what)


def status(url):
    try:
        return urllib.request.urlopen(url).status
    except urllib.error.HTTPError as error:
        return error.code


# Every path without the right token is refused, files of the page too.
token = play.rstrip("/").rsplit("/", 1)[1]
wrong = token[:-1] + ("A" if token[-1] != "A" else "B")
for url, expected in [(play, 200), (play + "xterm.js", 200), (watch, 200), (base, 403),
                      (base + wrong + "/", 403), (base + wrong + "/xterm.js", 403),
                      (base + "xterm.js", 403), (play + "../../etc/passwd", 404), (play + "nothing", 404)]:
    if status(url) != expected:
        fail("%s answered %s, not %s" % (url.replace(token, "PLAY"), status(url), expected))


async def refused_sockets():
    """A foreign Origin gets 403; of 17 guests at once the last gets 503."""
    socket_url = "ws" + play[len("http"):] + "ws"
    origin = base.rstrip("/")
    try:
        await websockets.client.connect(socket_url, origin="http://elsewhere.example")
        fail("a foreign Origin was let in")
    except websockets.InvalidStatusCode as error:
        if error.status_code != 403:
            fail("a foreign Origin got %d" % error.status_code)
    guests = [await websockets.client.connect(socket_url, origin=origin) for _ in range(16)]
    try:
        await websockets.client.connect(socket_url, origin=origin)
        fail("a seventeenth guest was let in")
    except websockets.InvalidStatusCode as error:
        if error.status_code != 503:
            fail("the seventeenth guest got %d" % error.status_code)
    for guest in guests:
        await guest.close()

asyncio.run(refused_sockets())

options = webdriver.ChromeOptions()
for argument in ["--headless=new", "--disable-gpu", "--window-size=1200,1100"]:
    options.add_argument(argument)
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")
browser = webdriver.Chrome(options=options)
try:
    def page_shows(text):
        """What the page's terminal holds, whichever renderer draws it."""
        return lambda: text in browser.execute_script(
            "if (typeof terminal === 'undefined') return '';"
            "const lines = [], buffer = terminal.buffer.active;"
            "for (let i = 0; i < buffer.length; i++) lines.push(buffer.getLine(i).translateToString(true));"
            "return lines.join('\\n');")

    def type_into_page(text):
        browser.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea").send_keys(text)

    # A wrong token: no terminal, only the refusal.
    browser.get(base + wrong + "/")
    if browser.find_elements(By.CSS_SELECTOR, ".xterm") or "403" not in browser.page_source:
        fail("a wrong token got a page")

    # The watcher sees the game; its keys reach nothing.
    browser.get(watch)
    until(page_shows("INFORMATIONEN:"), "the watch page shows the settings")
    type_into_page("GUCKER")
    watcher = browser.current_window_handle

    # The player in a second tab types worm 1's name; host and watcher see it.
    browser.switch_to.new_window("tab")
    browser.get(play)
    until(page_shows("INFORMATIONEN:"), "the play page shows the settings")
    type_into_page("WEBBY")
    until(lambda: "WEBBY" in host_screen(), "the player's name reaches the game")
    if "GUCKER" in host_screen():
        fail("the watcher's keys reached the game")
    browser.switch_to.window(watcher)
    until(page_shows("WEBBY"), "the watcher sees the player's name")

    # The player closes the tab: the game goes on and the watcher still sees it.
    browser.switch_to.window(browser.window_handles[1])
    browser.close()
    browser.switch_to.window(watcher)
    if os.environ.get("SHOT"):
        browser.save_screenshot(os.environ["SHOT"])
finally:
    browser.quit()
time.sleep(0.5)
if "WEBBY" not in host_screen():
    fail("the game did not go on after the player left")
print("shared page: ok")
