"""What the browser tests share: the page's server, a headless chromium on a
profile of its own that the test drives with real key events, polling, and
the comparison of two PNG pictures."""
import os
import pathlib
import subprocess
import sys
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By  # noqa: F401 (for the tests)
from selenium.webdriver.common.keys import Keys  # noqa: F401 (for the tests)

HERE = pathlib.Path(__file__).resolve().parent
SERVE = HERE.parent.parent / "web" / "serve.py"
PATIENCE = 60  # seconds a step may take on a busy machine before it fails


def fail(message):
    raise SystemExit(f"FAIL: {message}")


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"{' '.join(command)} ended with {done.returncode}: {done.stderr.strip()}")


def poll(check, what, seconds=PATIENCE):
    """The first true value of check(), within seconds; fails with `what`."""
    end = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            fail(what() if callable(what) else what)
        time.sleep(0.05)


def wait_for_file(path):
    def complete():
        return path.exists() and not path.with_name(path.name + ".crdownload").exists() and path.read_bytes()
    return poll(complete, f"{path.name} was not downloaded")


def differing_pixels(first, second):
    """The coordinates where two pictures differ (all of them when the sizes do)."""
    a = Image.open(first).convert("RGB")
    b = Image.open(second).convert("RGB")
    if a.size != b.size:
        return [("size", a.size, b.size)]
    pa, pb = a.load(), b.load()
    return [(x, y) for y in range(a.size[1]) for x in range(a.size[0]) if pa[x, y] != pb[x, y]]


# Reads the names and sizes of the files in the page's IndexedDB.
STORED_FILES = """
const done = arguments[arguments.length - 1];
const request = indexedDB.open('/zirbelot');
request.onsuccess = () => {
  const files = {};
  const cursor = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
  cursor.onsuccess = (event) => {
    const at = event.target.result;
    if (!at) { request.result.close(); done(files); return; }
    if (at.value.contents) files[at.key.split('/').pop()] = at.value.contents.length;
    at.continue();
  };
};
request.onerror = () => done(null);
"""

# Puts a file (name, bytes, time in ms) into the page's IndexedDB.
STORE_FILE = """
const [name, content, time, done] = arguments;
const request = indexedDB.open('/zirbelot');
request.onsuccess = () => {
  const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
  transaction.objectStore('FILE_DATA').put(
    {timestamp: new Date(time), mode: 0o100644, contents: new Uint8Array(content)}, '/zirbelot/' + name);
  transaction.oncomplete = () => { request.result.close(); done(); };
};
"""


class Server:
    """web/serve.py on a free port of 127.0.0.1."""

    def __init__(self, site):
        self.site = site

    def __enter__(self):
        self.process = subprocess.Popen([sys.executable, str(SERVE), self.site, "0"], stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://"):
            self.process.kill()
            fail("the page's server did not start")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


class Page:
    """Headless chromium with the page, on the profile `profile`."""

    def __init__(self, profile):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        arguments = ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", f"--user-data-dir={profile}", "--window-size=1024,768",
                     "--autoplay-policy=no-user-gesture-required"]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        for argument in arguments:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.opened = time.monotonic()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.driver.quit()

    def open(self, address):
        self.opened = time.monotonic()
        self.driver.get(address)

    def since_open(self):
        return time.monotonic() - self.opened

    def text(self):
        return self.driver.execute_script("return document.getElementById('screen-text').textContent;")

    def wait_for(self, shown):
        poll(lambda: shown in self.text(), lambda: f"the page never showed {shown!r}; it shows:\n{self.text()}")

    def keys(self, keys):
        if keys:
            ActionChains(self.driver).send_keys(keys).perform()

    def hide(self):
        """The page as the browser tells it that its tab went out of sight."""
        self.driver.execute_script(
            "Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
            "document.dispatchEvent(new Event('visibilitychange'));"
            "Object.defineProperty(document, 'hidden', {value: false, configurable: true});")

    def shown(self, element_id):
        """The text of the element, or None when it is not shown."""
        element = self.driver.find_element(By.ID, element_id)
        return element.text if element.is_displayed() else None

    def wait_for_words(self, element_id, words):
        poll(lambda: words in (self.shown(element_id) or ""),
             lambda: f"#{element_id} never showed {words!r}; it shows {self.shown(element_id)!r}")

    def stored_files(self):
        """What the browser's storage holds for the page: {name: size}."""
        return self.driver.execute_async_script(STORED_FILES)

    def store_file(self, name, content, time_ms):
        """Puts a file into the page's IndexedDB as the page stores one."""
        self.driver.execute_async_script(STORE_FILE, name, list(content), time_ms)

    def wait_until_stored(self):
        poll(lambda: self.driver.execute_script("return window.zirbelot.synced();"), "the storage was not written")

    def allow_downloads(self, directory):
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(directory)})

    def load_file(self, path):
        """Loads a file through the page's file input and waits until the page
        has been opened anew (the old one carries a mark)."""
        self.driver.execute_script("window.zirbelotOldPage = true;")
        self.driver.find_element(By.ID, "load-input").send_keys(str(path))
        poll(lambda: not self.driver.execute_script("return window.zirbelotOldPage === true;"),
             "the page did not start a new game")

    def check_no_errors(self):
        errors = [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        if errors:
            fail(f"the page logged: {errors}")
