#!/usr/bin/python3
"""The browser version end to end, in headless chromium: the served page shows
the settings screen, a round is played by real key events to its results, the
canvas is compared pixel for pixel with the project's own picture of the same
screen, the honour list survives a reload and a restart of the browser, the
data file is downloaded and loaded again (and a file that is no data file is
handled as the game handles it), a hidden tab pauses a round, the end shows
the farewell and a button for a new game, every text mode of the address is
drawn as the picture draws it, a file that is no data file is refused with
the stored file untouched and a loaded one keeps the stored one as the one
backup, which the page shows and removes, two tabs that save both keep their
entries, full storage shows the game's file-error box, every failure has its
words on the page (no storage, no IndexedDB, the program not there, no
JavaScript) and a line says the page loads until the first picture, and the
page logs no error; and the page among the browser's ways (page_citizen.py):
its bar, keys, language, live region, compression and offline start.

usage: page_test.py SITE PICTURE_TOOL
  SITE          the built page (index.html, zirbelot.js, zirbelot.wasm)
  PICTURE_TOOL  the native zirbelot-picture"""
import base64
import os
import pathlib
import re
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import page_citizen as pc  # noqa: E402
import page_support as ps  # noqa: E402

# A round on level 1 for Ann and Bob (worm 3 off): both start upwards, Ann
# turns right in the first tick (the key comes during the countdown) and
# crosses Bob's trail only after he has hit the top wall, so she wins the
# round and her points enter the honour roll. (The second game's winner has a
# name of her own: an entry equal to one the list holds is not entered again.)
def names(first):
    return [(first + ps.Keys.ENTER + "Bob" + ps.Keys.ENTER + ps.Keys.F5 + ps.Keys.F5, "►   NOBODY    ◄")]


ROUND = [(ps.Keys.ENTER, "Let it be"), ("1", "Level 1")]
FAREWELL = "See you soon - for another hot round of ZIRBELOT!"
COUNTDOWN = "On your marks..."
PAUSED = "☺  PAUSED!   ☺"
PROMPT = "F4 / Any key..."
RESULTS = "H O N O U R S ,  P L A C E S"


def play_round(page, steps, hide=False, compare=None):
    """Plays the round after the steps: keys and what they bring up, or a
    check of the page at that point. With hide, the tab is hidden during the countdown,
    which pauses the round at its first tick until a key. With compare (a
    function of the page), the end-of-round view is compared."""
    for step in steps:
        if callable(step):
            step(page)
            continue
        keys, shown = step
        page.keys(keys)
        page.wait_for(shown)
    page.wait_for(COUNTDOWN)
    if hide:
        page.hide()
        page.wait_for(PAUSED)
        page.keys("x")  # read by the pause box, it steers nothing
    page.keys(ps.Keys.ARROW_RIGHT)
    page.wait_for(PROMPT)
    if compare:
        compare(page)
    page.keys("x")
    page.wait_for(RESULTS)


def honour_roll(text):
    """The names and points of the honour roll, the right half of the results
    (a place shared with the entry above has no number)."""
    entry = re.compile(r"█  (\S.*?) +█ +(\d+) +█")
    return [m.groups() for line in text.splitlines() for m in entry.finditer(line[46:])]


def check_pixels(page, tool, work, mono=False):
    """The canvas's backing store against zirbelot-picture's PNG of the dump
    the page showed in the same moment."""
    shot = page.driver.execute_script(
        "const c = document.getElementById('screen');"
        "return [window.zirbelot.dump(), window.zirbelot.blinkOn(), c.toDataURL('image/png')];")
    dump, blink_on, url = shot
    dump_path = work / "screen.dump"
    dump_path.write_text(dump, encoding="utf-8")
    canvas_path = work / "canvas.png"
    canvas_path.write_bytes(base64.b64decode(url.split(",", 1)[1]))
    expected_path = work / "expected.png"
    options = ([] if blink_on else ["--blink", "off"]) + (["--mono"] if mono else [])
    ps.run([tool, str(dump_path), str(expected_path)] + options)
    differences = ps.differing_pixels(canvas_path, expected_path)
    if differences:
        ps.fail(f"the canvas differs from the picture in {len(differences)} pixels, first at {differences[0]}")
    return blink_on


def check_blinking(page, tool, work):
    """The crashed worm's head blinks in the end-of-round view: both phases
    as the picture draws them."""
    phases = set()
    ps.poll(lambda: phases.add(check_pixels(page, tool, work)) or len(phases) == 2,
            "the canvas did not show both blink phases")


# The text modes the address asks for: (parameter, monochrome, the size of the
# canvas); 25 rows show the full title first, which a key ends.
LOOKS = [("", False, 400), ("43", False, 350), ("TEXT", False, 400), ("MONO", True, 400)]


def check_placement(page):
    """The canvas fills the largest 4:3 rectangle of the tab above the bar,
    centred."""
    box = page.driver.execute_script(
        "const r = document.getElementById('screen').getBoundingClientRect();"
        "const bar = document.getElementById('bar').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height, innerWidth, bar.top];")
    left, top, width, height, tab_width, tab_height = box
    want_width = min(tab_width, tab_height * 4 / 3)
    want = [(tab_width - want_width) / 2, (tab_height - want_width * 3 / 4) / 2, want_width, want_width * 3 / 4]
    if any(abs(a - b) > 1 for a, b in zip([left, top, width, height], want)):
        ps.fail(f"the canvas sits at {box[:4]} in a tab of {box[4:]}, not at {want}")


def check_looks(page, address, tool, work):
    for parameter, mono, height in LOOKS:
        page.open(f"{address}&param={parameter}")
        if parameter in ("TEXT", "MONO"):
            page.wait_for("Version")
            page.keys(ps.Keys.ENTER)
        page.wait_for("INFORMATION:")
        size = page.driver.execute_script("const c = document.getElementById('screen'); return [c.width, c.height];")
        if size != [720, height]:
            ps.fail(f"?param={parameter} gives a canvas of {size}")
        check_pixels(page, tool, work, mono)
        check_placement(page)


# A browser that gives the page no storage: the game is played without
# saving, and the page says so in its language.
NO_STORAGE = {"en": "the game is played without saving", "de": "das Spiel läuft, sichert aber nichts"}
BLOCKED = "IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };"
NO_INDEXED_DB = "Object.defineProperty(window, 'indexedDB', {get: () => undefined, configurable: true});"


def check_no_storage(page, address, script, language, play):
    """The page without storage: its words, the settings screen, and with
    play a round whose save shows no file-error box."""
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
    page.open(address if language == "en" else address.replace("?lang=en", ""))
    page.wait_for_words("notice", NO_STORAGE[language])
    if not play:
        page.wait_for("INFORMATION:" if language == "en" else "INFORMATIONEN:")
        return
    page.wait_for("INFORMATION:")
    play_round(page, names("Ann") + ROUND)
    if "FILE ERROR" in page.text() or b"Ann" not in stored(page):
        ps.fail("the game without storage did not keep its lists for the page")


NOT_LOADED = "The game could not be loaded: {} did not arrive"


def check_missing_program(site, work):
    """A site without zirbelot.wasm, and one without zirbelot.js: the page
    says that the game could not be loaded."""
    for missing in ("zirbelot.wasm", "zirbelot.js"):
        copy = work / f"without-{missing}"
        copy.mkdir()
        for name in ("index.html", "zirbelot.js", "zirbelot.wasm"):
            if name != missing:
                (copy / name).write_bytes((pathlib.Path(site) / name).read_bytes())
        with ps.Server(str(copy)) as server, ps.Page(work / f"profile-{missing}") as page:
            page.open(server.address + "?lang=en")
            page.wait_for_words("page-line", NOT_LOADED.format(missing))


def check_no_javascript(address, work):
    with ps.Page(work / "no-script") as page:
        page.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        page.open(address)
        ps.poll(lambda: "ZIRBELOT needs JavaScript" in page.driver.find_element(ps.By.TAG_NAME, "body").text,
                "the page without JavaScript says nothing")


def check_loading_line(page, address):
    """While the program is still on its way, the page says that it loads;
    the first picture takes the line away."""
    page.driver.execute_cdp_cmd("Fetch.enable", {"patterns": [{"urlPattern": "*zirbelot.wasm*"}]})
    page.open(address)
    page.wait_for_words("page-line", "Loading ZIRBELOT")
    page.driver.execute_cdp_cmd("Fetch.disable", {})
    page.wait_for("INFORMATION:")
    if page.shown("page-line") is not None:
        ps.fail(f"the loading line stays beside the picture: {page.shown('page-line')!r}")


FULL = ("window.zirbelotFull = true; const put = IDBObjectStore.prototype.put;"
        "IDBObjectStore.prototype.put = function () {"
        "  if (window.zirbelotFull) throw new DOMException('full', 'QuotaExceededError');"
        "  return put.apply(this, arguments); };")


def check_full_storage(page, address):
    """Storage that is full: the game's save meets the file-error box; once
    the storage takes files again, the retry saves, into the storage too."""
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FULL})
    page.open(address)
    page.wait_for("INFORMATION:")
    for keys, shown in names("Ann") + ROUND:
        page.keys(keys)
        page.wait_for(shown)
    page.wait_for(COUNTDOWN)
    page.keys(ps.Keys.ARROW_RIGHT)
    page.wait_for(PROMPT)
    page.keys("x")
    page.wait_for("FILE ERROR")
    page.driver.execute_script("window.zirbelotFull = false;")
    page.wait_until_stored()
    page.keys("x")
    ps.poll(lambda: b"Ann" in stored(page), "the retry after the storage took files again did not save")
    page.wait_until_stored()


def stored(page):
    return base64.b64decode(page.driver.execute_script("return window.zirbelot.dataFile();"))


def load(page, path):
    """Loads a file as the data file; the new game that starts with it has
    taken it as its data file once the settings screen shows."""
    page.load_file(path)
    page.wait_for("INFORMATION:")
    page.wait_until_stored()
    return stored(page)


def differ(data, at):
    return data[:at] + bytes([data[at] ^ 1]) + data[at + 1:]


REFUSED = "is not a data file of ZIRBELOT: it was not loaded"


def refused_files(data):
    """Files that the game would rebuild, each refused by the page's load."""
    return [("words.txt", b"no data file\n" * 7), ("empty.dat", b""), ("large.dat", bytes(8 << 20)),
            ("two-records.dat", data + data), ("right-start.dat", data + b"junk" * 1000),
            ("other-maker.DAT", differ(data, 40)), ("short.DAT", data[:-1])]


def check_refused_loads(page, work, data):
    """A load of a file that is no data file changes nothing in the storage
    and says which file it refused."""
    before = page.stored_files()
    for name, content in refused_files(data):
        path = work / "refused" / name
        path.parent.mkdir(exist_ok=True)
        path.write_bytes(content)
        page.driver.execute_script("window.zirbelotOldPage = true;")
        page.driver.find_element(ps.By.ID, "load-input").send_keys(str(path))
        page.wait_for_words("notice", f'"{name}" {REFUSED}')
        if stored(page) != data or page.stored_files() != before:
            ps.fail(f"the refused {name} changed the storage: {page.stored_files()} after {before}")
        if not page.driver.execute_script("return window.zirbelotOldPage === true;"):
            ps.fail(f"the refused {name} started a new game")


def check_backup(page, work, data):
    """A loaded data file keeps the stored one as the one backup, which the
    page shows, downloads and removes."""
    other = work / "other" / "ZIRBELOT.DAT"
    other.parent.mkdir()
    other.write_bytes(data.replace(b"Ann", b"Eve"))
    for loaded, backup in ((other, data), (work / "downloads" / "ZIRBELOT.DAT", other.read_bytes())):
        if load(page, loaded) != loaded.read_bytes():
            ps.fail(f"{loaded} was not taken as it is")
        files = page.stored_files()
        if files != {"ZIRBELOT.DAT": len(data), "ZIRBELOT.DAT.bak": len(backup)}:
            ps.fail(f"the storage holds {files} after a load")
        page.wait_for_words("backup", f"Backup of the previous file: {len(backup)} bytes")
        (work / "downloads" / "ZIRBELOT.DAT.bak").unlink(missing_ok=True)
        page.driver.find_element(ps.By.ID, "backup-download").click()
        if ps.wait_for_file(work / "downloads" / "ZIRBELOT.DAT.bak") != backup:
            ps.fail("the backup downloaded is not the file the load replaced")
    page.driver.find_element(ps.By.ID, "backup-remove").click()
    ps.poll(lambda: page.shown("backup") is None and list(page.stored_files()) == ["ZIRBELOT.DAT"],
            lambda: f"the backup was not removed: the storage holds {page.stored_files()}")
    # The copies that earlier pages kept of files that were no data files
    # become one backup, the newest.
    for number, size in enumerate((5000, 300, 91)):
        page.store_file("ZIRBELOT.DAT.bak" + (f".{number}" if number else ""), bytes(size), 1e12 + number)
    page.driver.refresh()
    page.wait_for("INFORMATION:")
    ps.poll(lambda: page.stored_files() == {"ZIRBELOT.DAT": len(data), "ZIRBELOT.DAT.bak": 91},
            lambda: f"the storage keeps {page.stored_files()}")
    page.wait_for_words("backup", "Backup of the previous file: 91 bytes")


def check_download_and_load(page, work):
    downloads = work / "downloads"
    downloads.mkdir()
    page.allow_downloads(downloads)
    page.driver.find_element(ps.By.ID, "download").click()
    downloaded = ps.wait_for_file(downloads / "ZIRBELOT.DAT")
    if downloaded != stored(page) or b"Ann" not in downloaded:
        ps.fail(f"the download ({len(downloaded)} bytes) is not the stored data file")
    check_refused_loads(page, work, downloaded)
    # The downloaded file is taken back as it is; the same file makes no backup.
    if load(page, downloads / "ZIRBELOT.DAT") != downloaded or page.shown("backup") is not None:
        ps.fail("the data file loaded back is not the one downloaded")
    check_backup(page, work, downloaded)


def level_one_names(data):
    """The names in the honour list of level 1 of a data file."""
    entries = (data[68 + 16 * p:68 + 16 * (p + 1)] for p in range(10))
    return sorted(entry[1:1 + entry[0]].decode("cp437") for entry in entries if entry[0] > 0)


# Counts up a file of the storage 20 times, each time as the game saves:
# the storage taken, the file read, written and the storage given back.
COUNT_UP = """
const path = '/zirbelot/COUNT';
window.zirbelotCounted = 0;
function step() {
  Module.storage.take(() => {
    const n = FS.analyzePath(path).exists ? Number(new TextDecoder().decode(FS.readFile(path))) : 0;
    FS.writeFile(path, String(n + 1));
    Module.storage.give();
    if (++window.zirbelotCounted < 20) step();
  });
}
step();
"""


def check_saves_at_once(page, tabs):
    """Both tabs save again and again at the same time: every save reads
    what the other stored before, so no count is lost."""
    for tab in tabs:
        page.driver.switch_to.window(tab)
        page.driver.execute_script(COUNT_UP)
    for tab in tabs:
        page.driver.switch_to.window(tab)
        ps.poll(lambda: page.driver.execute_script("return window.zirbelotCounted;") == 20, "a tab's saves stopped")
        page.wait_until_stored()
    count = page.driver.execute_async_script(STORED_COUNT)
    if count != "40":
        ps.fail(f"two tabs saving 20 times each at once stored the count {count}")


STORED_COUNT = """
const done = arguments[0];
const request = indexedDB.open('/zirbelot');
request.onsuccess = () => {
  const get = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/zirbelot/COUNT');
  get.onsuccess = () => { request.result.close(); done(new TextDecoder().decode(get.result.contents)); };
};
"""


def check_two_tabs(address, work):
    """Two tabs open at once each play a round: both entries are kept, and
    the first tab learns of the second's save; saves of both at the same
    time lose nothing."""
    with ps.Page(work / "tabs") as page:
        page.open(address)
        page.wait_for("INFORMATION:")
        first = page.driver.current_window_handle
        page.driver.switch_to.new_window("tab")
        page.open(address)
        page.wait_for("INFORMATION:")
        second = page.driver.current_window_handle
        for tab, name in ((first, "Ann"), (second, "Cid")):
            page.driver.switch_to.window(tab)
            play_round(page, names(name) + ROUND)
            page.wait_until_stored()
        if level_one_names(stored(page)) != ["Ann", "Cid"]:
            ps.fail(f"the second tab's save kept {level_one_names(stored(page))}")
        page.driver.switch_to.window(first)
        ps.poll(lambda: level_one_names(stored(page)) == ["Ann", "Cid"],
                lambda: f"the first tab's file holds {level_one_names(stored(page))} after the second tab saved")
        check_saves_at_once(page, (first, second))
        page.check_no_errors()


def check_end(page):
    """Escape in the player setup ends the game: its farewell on the page and
    in the screen's text, and a button that starts a new game."""
    page.keys(ps.Keys.ESCAPE)
    page.wait_for(FAREWELL)
    shown = page.driver.find_element(ps.By.ID, "farewell")
    if FAREWELL not in shown.text:
        ps.fail(f"the page shows {shown.text!r} as the farewell")
    button = page.driver.find_element(ps.By.ID, "new-game")
    if not button.is_displayed() or button.text != "New game":
        ps.fail("there is no button for a new game")
    button.click()
    page.wait_for("INFORMATION:")


def main() -> int:
    site, tool = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as temp, ps.Server(site) as server:
        work = pathlib.Path(temp)
        profile = work / "profile"
        address = server.address + "?lang=en"
        with ps.Page(profile) as page:
            page.open(address)
            page.wait_for("INFORMATION:")
            print(f"settings screen after {page.since_open():.2f} s", flush=True)
            check_pixels(page, tool, work)
            pc.watch_announcements(page)
            play_round(page, names("Ann") + [ROUND[0], pc.check_waits, ROUND[1]],
                       compare=lambda page: check_blinking(page, tool, work))
            pc.check_announcements(page)
            if page.driver.execute_script("return window.zirbelot.soundingSamples();") == 0:
                ps.fail("the round sounded nothing")
            first = honour_roll(page.text())
            if [name for name, _ in first] != ["Ann"]:
                ps.fail(f"Ann is not in the honour roll: {first}")
            check_pixels(page, tool, work)
            page.wait_until_stored()
            page.driver.refresh()
            page.wait_for("INFORMATION:")
            page.check_no_errors()
        # A new browser on the same profile: the storage is still there.
        with ps.Page(profile) as page:
            page.open(address)
            page.wait_for("INFORMATION:")
            play_round(page, names("Cid") + ROUND, hide=True)
            second = honour_roll(page.text())
            if sorted(name for name, _ in second) != ["Ann", "Cid"]:
                ps.fail(f"the honour roll after the restart is {second}, after the first round {first}")
            page.wait_until_stored()
            check_download_and_load(page, work)
            check_end(page)
            page.driver.set_window_size(1300, 600)
            check_looks(page, address, tool, work)
            page.check_no_errors()
        check_two_tabs(address, work)
        for number, (script, language, play) in enumerate(
                ((BLOCKED, "en", True), (NO_INDEXED_DB, "en", False), (NO_INDEXED_DB, "de", False))):
            with ps.Page(work / f"no-storage-{number}") as page:
                check_no_storage(page, address, script, language, play)
                page.check_no_errors()
        check_missing_program(site, work)
        check_no_javascript(address, work)
        with ps.Page(work / "loading") as page:
            check_loading_line(page, address)
        with ps.Page(work / "full") as page:
            check_full_storage(page, address)
            page.check_no_errors()
        with ps.Page(work / "keys") as page:
            pc.check_keyboard_reach(page, address)
            page.check_no_errors()
        with ps.Page(work / "language") as page:
            pc.check_language(page, server.address)
            page.check_no_errors()
        pc.check_compression(site, server.address, work / "compressed")
        pc.check_offline(site, work)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
