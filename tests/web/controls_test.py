#!/usr/bin/python3
"""The page's controllers end to end, in headless chromium: game pads through
a stand-in of the Gamepad API (navigator.getGamepads, set before the page's
scripts run) play a whole evening, from the settings screen through a round
to its results and the end, with the pads' line under the settings showing
which pad steers which worm, also after a pad went; with ?gamepads=off the
pads do nothing. Touch, through chromium's touch and device emulation: on a
phone's screen, in portrait, no frames asked for while the screen stays
still, a name typed, the settings left by the touch
buttons, a d-pad choosing the level, a swipe steering the one human worm,
the results and the end; on a tablet's, in landscape, the controls beside
the picture and a d-pad for each of three worms.

usage: controls_test.py SITE"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import page_support as ps  # noqa: E402

# Pads as the Gamepad API gives them, in its standard mapping. A pad that
# comes takes the lowest free index and is announced by the window's events,
# as browsers do; the frames are counted, so that a press is let go only
# after the page has looked (once a frame), and so are the page's looks.
STAND_IN = """
window.standIn = { pads: [], frames: 0, looks: 0 };
navigator.getGamepads = function () { ++standIn.looks; return standIn.pads.slice(); };
(function frame() { ++standIn.frames; requestAnimationFrame(frame); })();
standIn.connect = function () {
  var index = 0;
  while (standIn.pads[index]) ++index;
  var buttons = [];
  for (var i = 0; i < 17; ++i) buttons.push({ pressed: false, value: 0 });
  standIn.pads[index] = { index: index, id: 'stand-in', connected: true, mapping: 'standard',
                          buttons: buttons, axes: [0, 0, 0, 0], timestamp: 0 };
  window.dispatchEvent(new Event('gamepadconnected'));
  return index;
};
standIn.disconnect = function (index) {
  standIn.pads[index] = null;
  window.dispatchEvent(new Event('gamepaddisconnected'));
};
"""

A, B, BACK, START, UP, DOWN, LEFT, RIGHT = 0, 1, 8, 9, 12, 13, 14, 15
LEVEL1 = "Ground-"
PROMPT = "F4 / Any key..."
RESULTS = "H O N O U R S ,  P L A C E S"
FAREWELL = "See you soon - for another hot round of ZIRBELOT!"


class Pads:
    def __init__(self, page):
        self.page = page
        self.script = page.driver.execute_script

    def frames(self):
        return self.script("return standIn.frames;")

    def looks(self):
        return self.script("return standIn.looks;")

    def seen(self, frames=2):
        """Waits two frames: the page has looked at the pads since."""
        start = self.frames()
        ps.poll(lambda: self.frames() >= start + frames, "the page shows no frames")

    def check_unwatched(self, when):
        """The page has not looked at the pads: a look makes chromium poll
        them from then on, in its own process, for as long as the page is seen."""
        self.seen(10)
        if self.looks() != 0:
            ps.fail(f"the page looked at the pads {self.looks()} times {when}")

    def connect(self):
        index = self.script("return standIn.connect();")
        self.seen()
        return index

    def disconnect(self, index):
        self.script(f"standIn.disconnect({index});")
        self.seen()

    def tap(self, index, button):
        self.script(f"standIn.pads[{index}].buttons[{button}] = {{pressed: true, value: 1}};")
        self.seen()
        self.script(f"standIn.pads[{index}].buttons[{button}] = {{pressed: false, value: 0}};")
        self.seen()

    def stick(self, index, x, y):
        self.script(f"standIn.pads[{index}].axes[0] = {x}; standIn.pads[{index}].axes[1] = {y};")
        self.seen()


def bottom_row(page):
    return page.text().split("\n")[-1]


def check_pads_evening(page, address):
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": STAND_IN})
    page.open(address)
    page.wait_for("INFORMATION:")
    pads = Pads(page)
    pads.check_unwatched("before a pad came")
    first, second = pads.connect(), pads.connect()
    page.wait_for("Pad 1 ► worm 1   Pad 2 ► worm 2")
    # Names by pad: worm 1's right is the cursor key that types a blank, the
    # others' up keys are letters.
    pads.tap(first, RIGHT)
    pads.tap(first, A)
    pads.tap(second, UP)
    pads.tap(second, A)
    third = pads.connect()
    page.wait_for("Pad 3 ► worm 3")
    pads.tap(third, UP)
    pads.tap(third, A)
    page.wait_for("Let it be")
    ps.poll(lambda: "Pad 1" not in bottom_row(page), "the pads' line stays after the settings")
    while LEVEL1 not in page.text():
        before = page.text()
        pads.tap(first, LEFT)
        ps.poll(lambda: page.text() != before, "the level selection does not move")
    pads.tap(first, A)
    page.wait_for("On your marks...")
    # Worm 1 turns right by the stick during the countdown; the second pad
    # goes and comes back (seat 2 again), and worm 2 turns left.
    pads.stick(first, 1, 0)
    pads.stick(first, 0, 0)
    pads.disconnect(second)
    second = pads.connect()
    pads.tap(second, LEFT)
    page.wait_for(PROMPT)
    rows = page.text().split("\n")
    start = rows[24]  # the worms' start row of 50
    # Worm 1 from column 25 to the right and worm 2 from column 40 to the
    # left fill the row between them, where they meet.
    if " " in start[24:40]:
        ps.fail(f"the worms did not turn at the start; their row shows {start!r}")
    pads.tap(third, A)
    page.wait_for(RESULTS)
    pads.tap(third, A)
    page.wait_for(LEVEL1)
    pads.tap(first, B)
    page.wait_for("INFORMATION:")
    page.wait_for("Pad 1 ► worm 1   Pad 2 ► worm 2   Pad 3 ► worm 3")
    pads.tap(second, B)
    page.wait_for(FAREWELL)


def check_pads_off(page, address):
    page.open(address + "&gamepads=off")
    page.wait_for("INFORMATION:")
    pads = Pads(page)
    pad = pads.connect()
    pads.tap(pad, RIGHT)
    pads.tap(pad, B)
    if "Pad 1" in page.text() or FAREWELL in page.text():
        ps.fail("pads that are off still play")
    pads.check_unwatched("with the pads off")


def emulate(page, width, height):
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def rect(page, selector):
    return page.driver.execute_script(
        "var r = document.querySelector(arguments[0]).getBoundingClientRect();"
        "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};", selector)


def touch(page, points):
    """One touch through the points: down at the first, moving, up at the last."""
    send = page.driver.execute_cdp_cmd
    send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [dict(zip("xy", points[0]))]})
    for x, y in points[1:]:
        send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
    send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def tap(page, selector):
    r = rect(page, selector)
    touch(page, [((r["left"] + r["right"]) / 2, (r["top"] + r["bottom"]) / 2)])


def key_button(label):
    return f"#touch-keys button:nth-child({['◄┘', 'Esc', 'F2', 'F4', 'F5', 'F6', '␣'].index(label) + 1})"


def arrow(worm, direction):
    return f".touch-pad[data-worm='{worm}'] button[data-direction='{direction}']"


def dump(page):
    return page.driver.execute_script("return window.zirbelot.dump();")


def shown_pads(page):
    return page.driver.execute_script(
        "return Array.from(document.querySelectorAll('.touch-pad')).filter(p => !p.hidden).map(p => p.dataset.worm);")


def check_no_frames(page):
    """A still screen asks the browser for no frames: each would keep it
    drawing, a phone's battery spent on a picture that does not change."""
    asked = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const ask = window.requestAnimationFrame;
        let asked = 0;
        window.requestAnimationFrame = function () { ++asked; return ask.apply(window, arguments); };
        setTimeout(() => { window.requestAnimationFrame = ask; done(asked); }, 1000);""")
    if asked:
        ps.fail(f"the settings screen asked for {asked} frames in a second")


def check_phone(page, address):
    emulate(page, 390, 844)
    page.open(address)
    page.wait_for("INFORMATION:")
    screen, panel = rect(page, "#screen"), rect(page, "#touch")
    if screen["left"] != 0 or screen["right"] != 390 or panel["top"] < screen["bottom"] - 1:
        ps.fail(f"in portrait the picture is {screen} and the controls {panel}")
    if sorted(shown_pads(page)) != ["1", "2", "3"]:
        ps.fail(f"the d-pads shown are {shown_pads(page)}")
    check_no_frames(page)
    tap(page, "#touch-type")
    page.keys("Ann")
    page.wait_for("Ann")
    for label in ["◄┘", "F5", "F5", "◄┘", "F5", "F5", "◄┘"]:
        before = dump(page)  # with the colours: the white mark moves on Enter
        tap(page, key_button(label))
        ps.poll(lambda: dump(page) != before, f"the {label} button did nothing")
    page.wait_for("Let it be")
    ps.poll(lambda: shown_pads(page) == ["1"], lambda: f"the d-pads shown are {shown_pads(page)}")
    while LEVEL1 not in page.text():
        before = page.text()
        tap(page, arrow(1, 1))
        ps.poll(lambda: page.text() != before, "the d-pad does not move over the levels")
    tap(page, key_button("◄┘"))
    page.wait_for("On your marks...")
    screen = rect(page, "#screen")
    middle = (screen["top"] + screen["bottom"]) / 2
    touch(page, [(100, middle), (150, middle), (220, middle)])
    page.wait_for(PROMPT)
    start = page.text().split("\n")[24]
    if " " in start[39:46]:
        ps.fail(f"the swipe did not turn the worm right at its start; the row shows {start!r}")
    tap(page, key_button("◄┘"))
    page.wait_for(RESULTS)
    tap(page, key_button("◄┘"))
    page.wait_for(LEVEL1)
    tap(page, key_button("Esc"))
    page.wait_for("INFORMATION:")
    tap(page, key_button("Esc"))
    page.wait_for(FAREWELL)


def check_tablet(page, address):
    emulate(page, 1024, 768)
    page.open(address)
    page.wait_for("INFORMATION:")
    screen, left, right = rect(page, "#screen"), rect(page, ".touch-pad[data-worm='1']"), rect(page, ".touch-pad[data-worm='2']")
    if left["right"] > screen["left"] or right["left"] < screen["right"]:
        ps.fail(f"in landscape the picture is {screen}, d-pad 1 {left} and d-pad 2 {right}")
    if sorted(shown_pads(page)) != ["1", "2", "3"]:
        ps.fail(f"the d-pads shown are {shown_pads(page)}")
    tap(page, arrow(3, 0))  # worm 3's up: I, typed into worm 1's name
    page.wait_for("I   ")


def main() -> int:
    site = sys.argv[1]
    with tempfile.TemporaryDirectory() as temp, ps.Server(site) as server:
        work = pathlib.Path(temp)
        address = server.address + "?lang=en"
        with ps.Page(work / "pads") as page:
            check_pads_evening(page, address)
            check_pads_off(page, address)
            page.check_no_errors()
        with ps.Page(work / "phone") as page:
            check_phone(page, address)
            page.check_no_errors()
        with ps.Page(work / "tablet") as page:
            check_tablet(page, address)
            page.check_no_errors()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
