"""The page among the browser's ways, for page_test.py: the bar below the
picture (never over it), every control of it reached by Tab, the keys that
the browser keeps, the language switch that is remembered and sets
<html lang>, the short live region, the waits of an animation, the
compressed transfer, and the start
with no network after one visit, renewed when a new build is served."""
import gzip
import json
import pathlib
import re
import shutil
import subprocess
import sys
import urllib.request

import page_support as ps

REPO = ps.HERE.parent.parent
TRANSFER_LIMIT = 130_000  # bytes to the settings screen on a first visit
# What only a page that follows a game on a NATS server loads.
NATS_FILES = ["page_follow_nats.mjs", "nats.js", "stream_messages.mjs"]
CONTROLS = ["help-button", "language", "download", "load"]
# Keys the browser keeps (zoom, full screen, reload, focus), as
# (key, with Ctrl); F5 stays the game's.
BROWSER_KEYS = [("0", True), ("+", True), ("-", True), ("=", True), ("r", True), (ps.Keys.F11, False),
                (ps.Keys.TAB, False)]


def script(page, source):
    """The value of a script, or None while the page is being replaced."""
    try:
        return page.driver.execute_script(source)
    except Exception:  # noqa: BLE001 (the old page went away meanwhile)
        return None


def lang_of(page):
    return script(page, "return document.documentElement.lang;")


def check_picture_clear(page):
    """The picture lies above the bar, the bar's controls below it."""
    boxes = page.driver.execute_script(
        "const r = id => document.getElementById(id).getBoundingClientRect();"
        "return document.getElementById('bar') && [r('screen').top, r('screen').bottom, r('bar').top, r('bar').height];")
    if not boxes:
        ps.fail("the page has no bar below the picture")
    top, bottom, bar_top, bar_height = boxes
    if bar_height <= 0 or bottom > bar_top + 0.5 or top < -0.5:
        ps.fail(f"the picture ({top}..{bottom}) is not above the bar (from {bar_top}, {bar_height} high)")


def record_keys(page):
    """From now on, each key event as the page left it: [key, Ctrl, taken]."""
    page.driver.execute_script(
        "window.zirbelotKeys = [];"
        "addEventListener('keydown', e => zirbelotKeys.push([e.key, e.ctrlKey, e.defaultPrevented]));")


def press(page, key, ctrl):
    chain = ps.ActionChains(page.driver)
    if ctrl:
        chain.key_down(ps.Keys.CONTROL).send_keys(key).key_up(ps.Keys.CONTROL)
    else:
        chain.send_keys(key)
    chain.perform()


def check_browser_keys(page):
    """On the level selection, where 0 starts the random level: zoom, full
    screen, reload and Tab stay the browser's; F5 is the game's."""
    page.driver.find_element(ps.By.ID, "screen").click()
    record_keys(page)
    for key, ctrl in [(ps.Keys.F5, False)] + BROWSER_KEYS:  # Tab last: it leaves the game
        press(page, key, ctrl)
    seen = page.driver.execute_script("return window.zirbelotKeys;")
    taken = {key: prevented for key, ctrl, prevented in seen if key != "Control"}
    wrong = [key for key in ("0", "+", "-", "=", "r", "F11", "Tab") if taken.get(key) is not False]
    if wrong or taken.get("F5") is not True:
        ps.fail(f"the page took keys of the browser or left F5: {seen}")
    if "Level 1" in page.text() or "?¿?¿" not in page.text():
        ps.fail(f"a key of the browser reached the level selection:\n{page.text()}")


def check_keyboard_reach(page, address):
    """Tab walks from the game to every control of the bar; Enter opens the
    help there without reaching the game, Escape closes it and gives the
    keys back to the game, which has not ended."""
    page.open(address)
    page.wait_for("INFORMATION:")
    check_picture_clear(page)
    reached = []
    for _ in range(len(CONTROLS) + 2):
        page.keys(ps.Keys.TAB)
        reached.append(page.driver.execute_script("return document.activeElement.id;"))
    if any(control not in reached for control in CONTROLS):
        ps.fail(f"Tab reached {reached}, not all of {CONTROLS}")
    before = page.text()
    while page.driver.execute_script("return document.activeElement.id;") != "help-button":
        page.keys(ps.Keys.TAB)
    page.keys(ps.Keys.ENTER)
    ps.poll(lambda: page.driver.find_element(ps.By.ID, "help").is_displayed(), "Enter on the help did not open it")
    help_text = page.driver.find_element(ps.By.ID, "help").text
    if "F6" not in help_text or "Level selection" not in help_text or "space" not in help_text:
        ps.fail(f"the help does not name the keys: {help_text!r}")
    check_picture_clear(page)
    page.keys(ps.Keys.ESCAPE)
    ps.poll(lambda: not page.driver.find_element(ps.By.ID, "help").is_displayed(), "Escape did not close the help")
    if page.driver.execute_script("return document.activeElement.id;") != "screen" or page.text() != before:
        ps.fail(f"the keys on the bar reached the game, or Escape did not go back to it:\n{page.text()}")
    page.keys("Ann")
    page.wait_for("Ann")
    for keys, shown in [(ps.Keys.ENTER + "Bob" + ps.Keys.ENTER + ps.Keys.F5 + ps.Keys.F5, "►   NOBODY    ◄"),
                        (ps.Keys.ENTER, "?¿?¿")]:
        page.keys(keys)
        page.wait_for(shown)
    check_browser_keys(page)


def check_language(page, address):
    """German without a language in the address, English with ?lang=en; the
    switch starts the game anew in the other language (its texts too) and is
    remembered for the next visit."""
    page.open(address)
    page.wait_for("INFORMATIONEN:")
    if lang_of(page) != "de":
        ps.fail(f"<html lang> is {lang_of(page)!r} for the German page")
    page.open(address + "?lang=en")
    page.wait_for("INFORMATION:")
    if lang_of(page) != "en":
        ps.fail(f"<html lang> is {lang_of(page)!r} with ?lang=en")
    for switched, shown in [("de", "INFORMATIONEN:"), ("en", "INFORMATION:")]:
        page.driver.find_element(ps.By.ID, "language").click()
        ps.poll(lambda: lang_of(page) == switched and shown in (script(page, "return document.getElementById("
                                                                       "'screen-text').textContent;") or ""),
                f"the switch did not start the game in {switched}")
        if "lang=" in page.driver.current_url:
            ps.fail(f"after the switch the address still names a language: {page.driver.current_url}")
    page.open(address)
    page.wait_for("INFORMATION:")
    if lang_of(page) != "en":
        ps.fail("the language chosen with the switch was not remembered")


def watch_announcements(page):
    """From now on, each text of the live region with the time it came."""
    page.driver.execute_script(
        "window.zirbelotSaid = [];"
        "const region = document.getElementById('announce');"
        "if (region) new MutationObserver(() => zirbelotSaid.push([performance.now(), region.textContent]))"
        "  .observe(region, {childList: true, characterData: true, subtree: true});")


def check_announcements(page):
    """The screen's text is no live region; the live region said the round's
    end and the results' places, one text at most each second."""
    live = page.driver.execute_script(
        "const l = id => document.getElementById(id) && document.getElementById(id).getAttribute('aria-live');"
        "return [l('screen-text'), l('announce')];")
    if live != [None, "polite"]:
        ps.fail(f"aria-live of the screen's text and of the live region: {live}")
    def said_all():
        said = page.driver.execute_script("return window.zirbelotSaid;")
        texts = [text for _, text in said]
        return any("F4 / Any key..." in text for text in texts) and \
            any("WINNERS & LOSERS" in text and "Ann" in text for text in texts) and said
    said = ps.poll(said_all, lambda: "the live region did not say the round's end and the places: "
                   f"{page.driver.execute_script('return window.zirbelotSaid;')}", seconds=10)
    gaps = [b[0] - a[0] for a, b in zip(said, said[1:])]
    if gaps and min(gaps) < 990:
        ps.fail(f"the live region changed twice within {min(gaps):.0f} ms: {said}")


def check_waits(page):
    """At the level selection the page gets the thread about twice for each
    picture of the animation (to show it, and once for the delays up to the
    next), not for each of the game's four looks at the keys between them."""
    counts = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const glue = Module.page, sleep = glue.sleep, show = glue.show;
        const counts = {waits: 0, pictures: 0};
        let drawn = false;
        glue.sleep = function () {
          counts.waits += 1;
          if (drawn) counts.pictures += 1;
          drawn = false;
          return sleep.apply(this, arguments);
        };
        glue.show = function () { drawn = true; return show.apply(this, arguments); };
        setTimeout(() => { glue.sleep = sleep; glue.show = show; done(counts); }, 2000);""")
    if counts["pictures"] < 10 or counts["waits"] > 2.5 * counts["pictures"]:
        ps.fail(f"the level selection's animation: {counts['waits']} waits for {counts['pictures']} pictures")


def fetch(url, encoding):
    request = urllib.request.Request(url, headers={"Accept-Encoding": encoding} if encoding else {})
    with urllib.request.urlopen(request) as response:
        return response.headers.get("Content-Encoding"), response.read()


def check_compression(site, address, profile):
    """The server sends each file as its brotli or gzip copy as the browser
    accepts, else as it is; a first visit to the settings screen transfers at
    most TRANSFER_LIMIT bytes, and never loads the NATS client."""
    site = pathlib.Path(site)
    for name in ["index.html", "zirbelot.js", "zirbelot.wasm"] + NATS_FILES:
        whole = (site / name).read_bytes()
        for encoding, wanted in [("", None), ("gzip", "gzip"), ("gzip;q=0, identity", None),
                                 ("br, gzip", "br" if shutil.which("brotli") else "gzip")]:
            coding, body = fetch(address + name, encoding)
            if coding != wanted:
                ps.fail(f"{name} with Accept-Encoding {encoding!r} came as {coding}, not {wanted}")
            if coding == "gzip":
                body = gzip.decompress(body)
            if coding == "br":
                body = subprocess.run(["brotli", "-d", "-c"], input=body, capture_output=True, check=True).stdout
            if body != whole:
                ps.fail(f"{name} with Accept-Encoding {encoding!r} is not the file")
    with ps.Page(profile) as page:
        page.open(address + "?lang=en")
        page.wait_for("INFORMATION:")
        sent = page.driver.execute_script(
            "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
            "  .reduce((sum, e) => sum + e.transferSize, 0);")
        print(f"transfer to the settings screen: {sent / 1000:.1f} kB", flush=True)
        if sent > TRANSFER_LIMIT:
            ps.fail(f"the first visit transferred {sent} bytes to the settings screen")
        loaded = page.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.split('/').pop());")
        if set(loaded) & set(NATS_FILES):
            ps.fail(f"the page loaded the NATS client: {loaded}")


def kept_caches(page):
    return page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "caches.keys().then(async names => done(await Promise.all(names.map(async name =>"
        "  [name, (await (await caches.open(name)).keys()).map(r => new URL(r.url).pathname.slice(1)).sort()]))));")


def wait_until_kept(page, files, not_cache=None):
    """The one cache of the page's worker holds every file (and is not not_cache)."""
    def kept():
        caches = kept_caches(page)
        return len(caches) == 1 and caches[0][0] != not_cache and caches[0][1] == sorted(files) and caches[0][0]
    return ps.poll(kept, lambda: f"the service worker did not keep {files}: {kept_caches(page)}")


def kept_files(site):
    """The files that the site's service worker keeps."""
    worker = site / "service_worker.js"
    if not worker.exists():
        ps.fail("the page has no service worker that keeps its files")
    return json.loads(re.search(r"var FILES = (\[.*\]);", worker.read_text(encoding="utf-8")).group(1))


def renew_build(site):
    """The site as a new build of it: another page, packed again."""
    index = site / "index.html"
    index.write_text(index.read_text(encoding="utf-8").replace("</body>", "<!-- renewed -->\n</body>"),
                     encoding="utf-8")
    files = kept_files(site)
    done = subprocess.run([sys.executable, str(REPO / "web" / "pack_site.py"), str(site),
                           str(REPO / "web" / "service_worker.js")] + files, capture_output=True, text=True)
    if done.returncode != 0:
        ps.fail(f"pack_site.py failed: {done.stderr}")
    return files


def check_offline(site, work):
    """After one visit the service worker keeps the page's files; a new build
    served replaces them at the next visit; with the network switched off
    (the browser's own emulation, and the server gone) the page starts from
    what was kept, the new build."""
    copy = work / "offline-site"
    shutil.copytree(site, copy, ignore=shutil.ignore_patterns("cmake"))
    files = kept_files(copy)
    if set(files) & set(NATS_FILES):
        ps.fail(f"the service worker keeps the NATS client: {files}")
    with ps.Page(work / "offline") as page:
        with ps.Server(str(copy)) as server:
            address = server.address + "?lang=en"
            page.open(address)
            page.wait_for("INFORMATION:")
            first = wait_until_kept(page, files)
            renew_build(copy)
            page.open(address)
            page.wait_for("INFORMATION:")
            if "renewed" not in page.driver.page_source:
                ps.fail("the new build was not shown at the next visit")
            wait_until_kept(page, files, not_cache=first)
        page.driver.execute_cdp_cmd("Network.enable", {})
        page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        page.open(address)
        page.wait_for("INFORMATION:")
        if "renewed" not in page.driver.page_source:
            ps.fail("offline, the page started from the old build")
        page.check_no_errors()
