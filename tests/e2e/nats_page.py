"""The browser's side of a game hosted on a NATS server, in headless
chromium: the play and watch links open the page in follow mode, which
follows the host's game on the server's websocket listener; the play link's
keys reach the host's game, the watch link's never do; the canvas equals the
project's picture of the host's screen at the same point (the host's record
as a watcher gets it from the server); a page of another origin is refused
by the server and says so; when the host's bridge ends, host-game starts it
again, and when the server goes away the pages say so, and both times they
go on following; when the host ends the game, the pages say that it ended.
Usage: nats_page.py PLAY_LINK WATCH_LINK HOST_SCREEN_COMMAND GAME PICTURE_TOOL WORK
                    SERVER SERVER_DIR END_BRIDGE_COMMAND END_GAME_COMMAND
(SERVER: the NATS server's client URL; SERVER_DIR holds its server.conf, its
log and the pid of the server that runs, which this test stops and starts.)"""

import pathlib
import socket
import subprocess
import sys
import time
from urllib.parse import parse_qs, urlsplit

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from followed_host import FollowedHost, ps  # noqa: E402

TAP = pathlib.Path(__file__).resolve().parent / "nats_record.mjs"
LOST = "Der Server des Spiels ist nicht zu erreichen"
ENDED = "Der Spielstrom ist zu Ende."

play, watch, screen_command, game, picture, work, server, server_dir, end_bridge, end_game = sys.argv[1:11]
host = FollowedHost(screen_command, game, picture, work)
fail = host.fail
server_dir = pathlib.Path(server_dir)
query = parse_qs(urlsplit(watch).query)
name, websocket_url = query["game"][0], query["nats"][0]


def notice(page):
    return page.driver.execute_script("return document.getElementById('notice').textContent;")


def record():
    """The host's record so far, as a watcher gets it from the server."""
    path = host.work / "tap.rec"
    token = urlsplit(watch).path.split("/")[1]
    subprocess.run(["/usr/bin/node", str(TAP), server, name, str(path)], input=token, text=True, timeout=30,
                   check=True)
    return path.read_bytes()


def server_answers():
    address = urlsplit(server)
    try:
        socket.create_connection((address.hostname, address.port), timeout=1).close()
        return True
    except OSError:
        return False


def stop_server():
    subprocess.run(["kill", (server_dir / "pid").read_text().strip()], check=True)
    host.until(lambda: not server_answers(), "the NATS server ended")


def start_server():
    with open(server_dir / "server.log", "a") as log:
        started = subprocess.Popen(["nats-server", "-c", str(server_dir / "server.conf")], stdout=log,
                                   stderr=subprocess.STDOUT)
    (server_dir / "pid").write_text(str(started.pid))
    host.until(server_answers, "the NATS server started again")


def foreign_page():
    """The play link opened as a page of another origin (localhost for
    127.0.0.1): the server refuses its websocket, and the page says so."""
    host.refuses_foreign_origin(websocket_url)
    with ps.Page(host.work / "foreign") as page:
        page.open(play.replace("//127.0.0.1:", "//localhost:", 1))
        host.until(lambda: LOST in notice(page), "a page of another origin said it cannot reach the server")
        if page.text().strip():
            fail("a page of another origin follows the game")


def main():
    foreign_page()
    with ps.Page(host.work / "watcher") as watcher, ps.Page(host.work / "player") as player:
        pages = (watcher, player)
        watcher.open(watch)
        host.until(lambda: "INFORMATIONEN:" in watcher.text(), "the watcher's page shows the settings")
        player.open(play)
        host.until(lambda: "INFORMATIONEN:" in player.text(), "the player's page shows the settings")
        host.guests_type(watcher, player)

        # The host's screen at this point, as the picture draws it, is what
        # both pages show.
        time.sleep(1.0)
        host.pages_show_host(pages, record())

        # The host's bridge ends; host-game starts it again, and both pages
        # go on with the game.
        subprocess.run(end_bridge, shell=True, check=True)
        time.sleep(1.5)
        player.keys("X")
        host.until(lambda: "GASTX" in host.screen(), "the player's keys reach the host after the bridge started anew")
        host.until(lambda: "GASTX" in watcher.text(), "the watcher follows after the bridge started anew")
        for page in pages:
            page.check_no_errors()

        # The server goes away: the pages say so; it comes back: they go on.
        stop_server()
        host.until(lambda: all(LOST in notice(page) for page in pages), "the pages said the server is away")
        start_server()
        host.until(lambda: not any(LOST in notice(page) for page in pages), "the pages saw the server back")
        player.keys("Y")
        host.until(lambda: "GASTXY" in host.screen(), "the player's keys reach the host after the server came back")
        host.until(lambda: "GASTXY" in watcher.text(), "the watcher follows after the server came back")

        # The host ends the game: the pages say that its stream ended.
        subprocess.run(end_game, shell=True, check=True)
        host.until(lambda: all(ENDED in notice(page) for page in pages), "the pages said the game ended")
    print("nats page: ok")


main()
