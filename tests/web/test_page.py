"""The page (build/web/maze.html) in headless Chromium, driven through Selenium.

Pixels come from the canvas, read in the animation frame right after the
program drew it (the drawing buffer is not kept once presented). A page
enlarged to fill a large window has a canvas of the screen's pixels; the
tests read it in program pixels (the device pixel at each program pixel's
centre) unless they look at the device pixels themselves. Anything the page
logs at level SEVERE fails the test that caused it.

Usage: test_page.py --page build/web/maze.html --raw-export build/release/tests/web/web_raw_maze_export
"""

import argparse
import base64
import glob
import io
import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

ARGS = None

WIDTH, HEIGHT = 1280, 720
PANEL = WIDTH - HEIGHT
GRID = 50  # the default Grid Size: nodes at multiples of 50 in the maze area
SEED = 42

# Colours of the default (dark) style and maze colours.
BUTTON = (43, 77, 117)
FRAME = (35, 53, 79)
BACKGROUND = (29, 29, 29)
CORRIDOR = (255, 255, 255)
PLAYER = (0, 255, 0)
MARKER = (0, 0, 255)
TITLE_ACTIVE = (41, 74, 122)
MENU_BAR = (36, 36, 36)
# The panel's keyboard cursor: a frame around the widget it is on, its left
# side 3 px left of the widgets' left edge (8 px).
NAV_CURSOR = (66, 150, 250)
NAV_CURSOR_COLUMN = 5

# A column through every combo box, field and slider of the panel, clear of
# their texts.
FIELD_COLUMN = 300
# The "Cost" combo box: this run of FIELD_COLUMN's frames, counted from the top
# of the panel of a static maze (Maze Type, Grid Size, Base Graph, Shape,
# Generator, Kruskal's four sliders, Solver, Cost).
COST_COMBO = 10
# The menu bar never moves: (menu x, menu y, item x, item y) in canvas pixels.
EXPORT_WITH_GUI = (25, 9, 60, 34)
EXPORT_WITHOUT_GUI = (25, 9, 60, 51)
EXPORT_RAW_MAZE = (25, 9, 60, 68)
GRAPHICS_SETTINGS = (84, 9, 110, 34)
STATISTICS = (84, 9, 110, 51)
OPEN_FILE = (25, 9, 30, 108)


# The panel's red messages (the Seed field's and the address's).
MESSAGE_RED = (200, 0, 0)

# Run before the page's own scripts: after every animation frame, until the
# panel is first seen, looks for the Generate button's colour in the panel's
# left column of what the program just drew, and keeps the time it was first
# there (ms since the navigation's start) in window.mazePanelMs.
PANEL_PROBE = """
(function() {
  var raf = window.requestAnimationFrame.bind(window), probe = null;
  function panelShown() {
    var c = document.getElementById("canvas");
    if (!c || !c.width || !c.height) return false;
    if (!probe) probe = document.createElement("canvas").getContext("2d", {willReadFrequently: true});
    probe.canvas.width = 1;
    probe.canvas.height = c.height;
    probe.drawImage(c, Math.floor(c.width * 12 / 1280), 0, 1, c.height, 0, 0, 1, c.height);
    var d = probe.getImageData(0, 0, 1, c.height).data, hits = 0;
    for (var i = 0; i < d.length; i += 4)
      if (Math.abs(d[i] - 43) <= 3 && Math.abs(d[i + 1] - 77) <= 3 && Math.abs(d[i + 2] - 117) <= 3) hits++;
    return hits >= 20;
  }
  window.requestAnimationFrame = function(callback) {
    return raf(function(t) {
      callback(t);
      if (window.mazePanelMs === undefined && panelShown()) window.mazePanelMs = performance.now();
    });
  };
})();
"""


# The canvas's pixels in program pixels, the device pixel at the centre of
# each when the page is enlarged (Module.frameScale device pixels each), or
# the rectangle `region` (x, y, width, height) of its device pixels; a PNG
# data address. Run in the animation frame right after the program's.
CANVAS_PIXELS = """
var c = document.getElementById("canvas"), scale = Module.frameScale || 1, region = arguments[0], out = c;
if (region || scale > 1) {
  out = document.createElement("canvas");
  var r = region || [0, 0, c.width, c.height];
  out.width = region ? r[2] : Math.round(c.width / scale);
  out.height = region ? r[3] : Math.round(c.height / scale);
  var g = out.getContext("2d");
  g.imageSmoothingEnabled = false;
  g.drawImage(c, r[0], r[1], r[2], r[3], 0, 0, out.width, out.height);
}
return out.toDataURL("image/png");
"""


def png_image(url):
    return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")


def png_bytes(rows):
    """A grey PNG of the given rows of byte values."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def near(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class PageHelpers(unittest.TestCase):
    """The browser, a fresh page per test, and what the tests do on it."""
    extra_browser_args = ()

    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix="maze_web_downloads_")
        options = webdriver.ChromeOptions()
        for arg in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    "--window-size=1400,900") + cls.extra_browser_args:
            options.add_argument(arg)
        options.add_experimental_option("prefs", {"download.default_directory": cls.downloads,
                                                  "download.prompt_for_download": False})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_script_timeout(30)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})
        # A window of the program's size, on a larger screen: the page at the
        # program's own pixels.
        cls.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False,
            "screenWidth": 1400, "screenHeight": 900})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        # A fresh page each test: a different address fragment alone would not reload it.
        self.driver.get("about:blank")
        self.driver.get("file://" + os.path.abspath(ARGS.page) + "#seed=%d" % SEED)
        self.wait_for_panel()

    def tearDown(self):
        severe = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(severe, [], "the page reported errors")

    # --- the page -------------------------------------------------------------

    def wait_for_panel(self):
        self.canvas = self.driver.find_element("id", "canvas")
        # The canvas has the window's size once the program has started.
        self.wait_for(lambda: self.program_size()[0] == WIDTH, "the program's window")
        self.wait_for(lambda: len(self.button_rows(self.read())) == 3, "the panel's three buttons")

    def program_size(self):
        """The program's window in program pixels: the canvas over its scale."""
        return self.driver.execute_script(
            "var c = document.getElementById('canvas'), s = (window.Module && Module.frameScale) || 1;"
            "return [Math.round(c.width / s), Math.round(c.height / s)]")

    def open_address(self, fragment):
        self.driver.get("about:blank")
        self.driver.get("file://" + os.path.abspath(ARGS.page) + "#" + fragment)
        self.wait_for_panel()

    def read(self, size=(WIDTH, HEIGHT), region=None):
        """The canvas as the program last drew it in program pixels: an RGB
        image, 1280 x 720 unless told (None: any); or the rectangle `region`
        of its device pixels."""
        url = self.driver.execute_async_script(
            "var done = arguments[arguments.length - 1], region = arguments[0];"
            "requestAnimationFrame(function() { done((function() {" + CANVAS_PIXELS + "}).call(null, region)); });",
            region)
        image = png_image(url)
        if size is not None and region is None:
            self.assertEqual(image.size, tuple(size))
        return image

    def maze_area(self, image):
        return image.crop((PANEL, 0, WIDTH, HEIGHT))

    def wait_for(self, condition, what, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return
            time.sleep(0.2)
        self.read(size=None).save(os.path.join(tempfile.gettempdir(), "maze_web_failure.png"))
        self.fail("timed out waiting for " + what + " (last frame: maze_web_failure.png in the temporary folder)")

    def to_viewport(self, x, y):
        """Viewport (CSS) coordinates of program pixel (x, y), however the page scales the canvas."""
        left, top, scale_x, scale_y = self.driver.execute_script(
            "var c = document.getElementById('canvas'), r = c.getBoundingClientRect(), s = Module.frameScale || 1;"
            "return [r.left, r.top, r.width * s / c.width, r.height * s / c.height];")
        return left + (x + 0.5) * scale_x, top + (y + 0.5) * scale_y

    def move_to(self, x, y):
        # In viewport coordinates: Selenium's element offsets count from the
        # centre of the element's visible part, which a full screen canvas
        # taller than the viewport moves.
        vx, vy = self.to_viewport(x, y)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(vx), int(vy))
        actions.perform()
        time.sleep(0.1)

    def click(self, x, y):
        self.move_to(x, y)
        ActionChains(self.driver).click_and_hold().pause(0.1).release().pause(0.1).perform()

    def choose_menu_item(self, item):
        menu_x, menu_y, item_x, item_y = item
        self.click(menu_x, menu_y)
        time.sleep(0.2)
        self.click(item_x, item_y)

    @staticmethod
    def runs(image, x, colour):
        """Vertical runs of `colour` in column x: (top, bottom) pairs."""
        found, start = [], None
        for y in range(HEIGHT):
            hit = near(image.getpixel((x, y)), colour)
            if hit and start is None:
                start = y
            elif not hit and start is not None:
                found.append((start, y - 1))
                start = None
        return [r for r in found if r[1] - r[0] >= 8]

    def button_rows(self, image):
        # Generate, Reset and Clear are the buttons of the panel's left column.
        return self.runs(image, 10, BUTTON)

    def generate(self):
        top, bottom = self.button_rows(self.read())[0]
        self.click(30, (top + bottom) // 2)
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((GRID + GRID // 2, GRID)) == CORRIDOR
                      or self.maze_area(self.read()).getpixel((GRID, GRID + GRID // 2)) == CORRIDOR,
                      "a corridor from the start")

    def downloaded_png(self):
        self.wait_for(lambda: len(glob.glob(os.path.join(self.downloads, "*.png"))) == 1, "one downloaded PNG")
        path = glob.glob(os.path.join(self.downloads, "*.png"))[0]
        name = os.path.basename(path)
        self.assertRegex(name, r"^[0-9]{17,20}\.png$")
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        return data

    def desktop_raw_export(self, what=None, terrain=False):
        """The desktop's raw-maze export for the page's seed, or for a recipe; with cost Terrain if asked."""
        with tempfile.TemporaryDirectory() as work:
            subprocess.run([ARGS.raw_export, what or str(SEED)] + (["terrain"] if terrain else []), cwd=work,
                           check=True, timeout=120)
            files = glob.glob(os.path.join(work, "*.png"))
            self.assertEqual(len(files), 1)
            with open(files[0], "rb") as f:
                return f.read()


    def choose_combo_item(self, combo, item):
        """Opens the combo box whose frame is run `combo` of FIELD_COLUMN and picks its item (0 = first)."""
        top, bottom = self.runs(self.read(), FIELD_COLUMN, FRAME)[combo]
        self.click(FIELD_COLUMN, (top + bottom) // 2)
        time.sleep(0.2)
        # The list opens right below the frame, one text line (17 px) per item.
        self.click(40, bottom + 17 + 17 * item)

    def active_title_bar(self):
        """Top-left corner of the focused window's title bar, or None."""
        image = self.read()
        pixels = image.load()
        for y in range(HEIGHT):
            for x in range(0, WIDTH - 100, 4):
                if near(pixels[x, y], TITLE_ACTIVE) and near(pixels[x + 100, y], TITLE_ACTIVE):
                    while x > 0 and near(pixels[x - 1, y], TITLE_ACTIVE):
                        x -= 1
                    return x, y
        return None


class PageTest(PageHelpers):
    """The page in a window larger than the program: shown at its own size."""

    # --- the tests ------------------------------------------------------------

    def test_shows_the_panel_and_an_empty_maze_area(self):
        image = self.read()
        self.assertEqual(len(self.button_rows(image)), 3)
        self.assertTrue(self.runs(image, FIELD_COLUMN, FRAME), "the panel's combo boxes and fields")
        colours = set(self.maze_area(image).getdata())
        self.assertEqual(colours, {BACKGROUND})

    def test_generate_draws_the_desktop_maze(self):
        self.generate()
        self.assert_shows_desktop_maze(self.desktop_raw_export())
        # And the page's own raw-maze export is the desktop's file, byte for byte.
        self.choose_menu_item(EXPORT_RAW_MAZE)
        self.assertEqual(self.downloaded_png(), self.desktop_raw_export())

    def test_terrain_shows_the_desktop_ground(self):
        self.generate()
        steps = self.maze_area(self.read()).tobytes()
        self.choose_combo_item(COST_COMBO, 2)  # "Terrain"
        self.wait_for(lambda: self.maze_area(self.read()).tobytes() != steps, "the ground under the corridors")
        # The same weights from the same seed, drawn as the desktop draws them.
        self.assert_shows_desktop_maze(self.desktop_raw_export(terrain=True))
        self.choose_combo_item(COST_COMBO, 0)  # "Steps"
        self.wait_for(lambda: self.maze_area(self.read()).tobytes() == steps, "the maze without the ground")

    def test_address_with_a_recipe_shows_its_maze_without_a_click(self):
        # Biases away from the defaults: only a recipe that set them makes this maze.
        recipe = "layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.8&cycle-bias=0.3&seed=%d" % SEED
        self.driver.get("about:blank")
        self.driver.get("file://" + os.path.abspath(ARGS.page) + "#" + recipe)
        self.wait_for_panel()
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((GRID + GRID // 2, GRID)) == CORRIDOR
                      or self.maze_area(self.read()).getpixel((GRID, GRID + GRID // 2)) == CORRIDOR,
                      "the recipe's maze, drawn without Generate")
        self.assert_shows_desktop_maze(self.desktop_raw_export(recipe))
        self.assertNotEqual(self.desktop_raw_export(recipe), self.desktop_raw_export())

    def test_address_with_an_edited_recipe_shows_the_edited_maze(self):
        # Corridors toggled beside the start, the end moved to the middle and
        # ground painted: the link makes the maze as the desktop edits it.
        recipe = ("layout=orthogonal&grid-size=50&generator=kruskal&vertical-bias=0.5&cycle-bias=0&seed=%d"
                  "&cost=terrain&end=84&toggle=0-1,0-13,1-2,84-85&weights=a9a9a9" % SEED)
        self.driver.get("about:blank")
        self.driver.get("file://" + os.path.abspath(ARGS.page) + "#" + recipe)
        self.wait_for_panel()
        edited = self.desktop_raw_export(recipe)
        self.assertNotEqual(edited, self.desktop_raw_export(recipe.split("&cost=")[0]))
        self.wait_for(lambda: len(set(self.maze_area(self.read()).getdata())) > 1, "the recipe's maze")
        # Node 84 is the middle one, at (350, 350); its marker is blue.
        middle = 7 * GRID
        self.assertEqual(self.maze_area(self.read()).getpixel((middle + 8, middle)), (0, 0, 255))
        self.assert_shows_desktop_maze(edited, [(GRID - 14, GRID - 14, GRID + 14, GRID + 14),
                                                (middle - 14, middle - 14, middle + 14, middle + 14)])

    def test_address_with_a_circular_heart_recipe_shows_its_maze(self):
        # A layout and a shape of their own: the page draws the desktop's maze.
        recipe = "layout=circular&grid-size=30&shape=heart&generator=wilson&seed=%d" % SEED
        self.driver.get("about:blank")
        self.driver.get("file://" + os.path.abspath(ARGS.page) + "#" + recipe)
        self.wait_for_panel()
        self.wait_for(lambda: CORRIDOR in set(self.maze_area(self.read()).getdata()),
                      "the recipe's maze, drawn without Generate")
        shown = self.maze_area(self.read())
        # The markers sit on the first and last kept nodes: boxes around the
        # start/end blue and the player's green, wherever they are.
        dots = [(x, y) for y in range(HEIGHT) for x in range(HEIGHT)
                if shown.getpixel((x, y)) in (MARKER, PLAYER)]
        self.assertTrue(dots, "the markers are drawn")
        boxes = []
        for x, y in dots:
            for i, (x0, y0, x1, y1) in enumerate(boxes):
                if x0 - 20 <= x <= x1 + 20 and y0 - 20 <= y <= y1 + 20:
                    boxes[i] = (min(x0, x), min(y0, y), max(x1, x), max(y1, y))
                    break
            else:
                boxes.append((x, y, x, y))
        self.assertLessEqual(len(boxes), 2, "start and end (the player stands on the start)")
        boxes = [(x0 - 3, y0 - 3, x1 + 3, y1 + 3) for x0, y0, x1, y1 in boxes]
        self.assert_shows_desktop_maze(self.desktop_raw_export(recipe), boxes)
        # Outside the heart nothing is drawn: the bottom corners are background.
        for x, y in ((5, HEIGHT - 5), (HEIGHT - 5, HEIGHT - 5)):
            self.assertEqual(shown.getpixel((x, y)), BACKGROUND)

    def assert_shows_desktop_maze(self, raw_png, marker_boxes=None):
        desktop = Image.open(io.BytesIO(raw_png)).convert("RGB")
        shown = self.maze_area(self.read())
        self.assertEqual(desktop.size, shown.size)
        # The canvas also shows the start, end and player discs, which the raw
        # maze leaves out: pixels may differ only within them.
        end = GRID * (HEIGHT // GRID - 1)
        if marker_boxes is None:
            marker_boxes = [(GRID - 14, GRID - 14, GRID + 14, GRID + 14), (end - 14, end - 14, end + 14, end + 14)]
        inside, outside = 0, []
        a, b = desktop.load(), shown.load()
        for y in range(HEIGHT):
            for x in range(HEIGHT):
                if a[x, y] != b[x, y]:
                    if any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in marker_boxes):
                        inside += 1
                    else:
                        outside.append((x, y))
        self.assertEqual(outside[:10], [], "%d pixels differ outside the markers" % len(outside))
        self.assertGreater(inside, 0, "the markers are drawn")

    def test_bad_address_keeps_the_defaults_says_why_and_generate_works(self):
        for fragment in ("grid-size=abc", "seed=-1", "layout=hexagonal&generator=eller", "%00", "&" * 2000,
                         "grid-size=%FF", "layout=orthogonal&seed=%E9"):
            with self.subTest(fragment=fragment[:40]):
                self.open_address(fragment)
                image = self.read()
                generate, reset = self.button_rows(image)[:2]
                # Between Generate (and its Seed field) and Reset.
                line = image.crop((0, generate[1] + 1, PANEL, reset[0]))
                red = sum(1 for p in line.getdata() if near(p, MESSAGE_RED, 10))
                self.assertGreater(red, 20, "the red message under the Seed field")
                self.assertEqual(set(self.maze_area(self.read()).getdata()), {BACKGROUND}, "no maze yet")
                # The default settings: an orthogonal maze at grid size 50.
                self.generate()
                self.assertEqual(self.maze_area(self.read()).getpixel((GRID, GRID)), PLAYER)

    # 5 x 3 cells, the middle column a wall: at grid size 100 (the largest
    # that fits) cell (x, y) is at ((x + 1) * 100, (y + 1) * 100).
    SMALL_MAP = "type octile\nheight 3\nwidth 5\nmap\n..@..\n..@..\n..@..\n"

    def drop_on_page(self, name, text):
        """A file dropped on the page as a browser drops one."""
        self.driver.execute_script(
            "var transfer = new DataTransfer();"
            "transfer.items.add(new File([arguments[1]], arguments[0]));"
            "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true,"
            " cancelable: true}));", name, text)

    def drop_bytes_on_page(self, name, data):
        self.driver.execute_script(
            "var bytes = Uint8Array.from(atob(arguments[1]), function(c) { return c.charCodeAt(0); });"
            "var transfer = new DataTransfer();"
            "transfer.items.add(new File([bytes], arguments[0]));"
            "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true,"
            " cancelable: true}));", name, base64.b64encode(data).decode())

    def test_the_file_button_and_drops_open_a_map_its_scenario_and_a_picture(self):
        self.assertTrue(self.driver.find_element("id", "open-file-button").is_displayed())
        # File > Open... asks for the button's chooser (which headless Chromium would not show).
        self.driver.execute_script("document.getElementById('open-file').click = function() {"
                                   " window.mazeChooserAsked = true; };")
        self.choose_menu_item(OPEN_FILE)
        self.wait_for(lambda: self.driver.execute_script("return window.mazeChooserAsked === true"),
                      "File > Open... asking for the file chooser")
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "small.map")
            with open(path, "w") as f:
                f.write(self.SMALL_MAP)
            self.driver.find_element("id", "open-file").send_keys(path)
            self.wait_for(lambda: self.maze_area(self.read()).getpixel((100, 100)) == PLAYER, "the player on the map")
        maze = self.maze_area(self.read())
        self.assertEqual(maze.getpixel((150, 200)), CORRIDOR)
        self.assertEqual(maze.getpixel((300, 200)), BACKGROUND, "the wall column")
        self.assertEqual(maze.getpixel((650, 650)), BACKGROUND, "nothing past the map")
        # Its scenario, dropped after it, moves the start to (0, 2) and the end to (1, 0).
        self.drop_on_page("small.map.scen", "version 1\n0\tsmall.map\t5\t3\t0\t2\t1\t0\t2.41421356\n")
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((100, 300)) == PLAYER, "the player on the start")
        shown = self.maze_area(self.read())
        # A file that cannot be read: a red line in the panel, the maze as it was.
        def red_under_the_buttons():
            image = self.read()
            clear = self.button_rows(image)[-1]
            return sum(1 for p in image.crop((0, clear[1] + 1, PANEL, HEIGHT)).getdata() if near(p, MESSAGE_RED, 10))
        self.assertEqual(red_under_the_buttons(), 0)
        self.drop_on_page("broken.map", "type octile\nheight 9\n")
        self.wait_for(lambda: red_under_the_buttons() > 20, "the red message")
        self.assertEqual(list(self.maze_area(self.read()).getdata()), list(shown.getdata()))
        # A picture, decoded in the page: a light cross on 3 x 3 pixels, from its top pixel (1, 0).
        self.drop_bytes_on_page("cross.png", png_bytes([[0, 255, 0], [255, 255, 255], [0, 255, 0]]))
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((200, 100)) == PLAYER, "the player on the picture")
        maze = self.maze_area(self.read())
        self.assertEqual(maze.getpixel((250, 200)), CORRIDOR)
        self.assertEqual(maze.getpixel((100, 100)), BACKGROUND, "a dark corner")

    def test_page_is_one_file_within_its_weight(self):
        # Everything in the one file (the tests open it from disk, offline):
        # no element loads anything but a data address.
        self.assertLessEqual(os.path.getsize(ARGS.page), 1200000)
        with open(ARGS.page, encoding="utf-8") as f:
            html = f.read()
        outside = re.findall(r'<(?:script|link|img|iframe)\b[^>]*\b(?:src|href)\s*=\s*"(?!data:)[^"]*"', html)
        self.assertEqual(outside, [])

    def test_first_frame_of_the_panel(self):
        # Measured from disk, the median of five loads; printed. Only a page
        # far slower than its target fails, so that a busy machine does not.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PANEL_PROBE})
        times = []
        for _ in range(5):
            self.open_address("seed=%d" % SEED)
            self.wait_for(lambda: self.driver.execute_script("return window.mazePanelMs !== undefined"),
                          "the panel's first frame")
            times.append(self.driver.execute_script("return window.mazePanelMs"))
        median = sorted(times)[2]
        print("\nfirst frame of the panel after the navigation's start: median %.0f ms of %s" % (
            median, ", ".join("%.0f" % t for t in times)), file=sys.stderr)
        self.assertLess(median, 2000)

    def test_pointer_walks_the_player(self):
        self.generate()
        maze = self.maze_area(self.read())
        # The start's neighbour along an open corridor: right or down.
        if maze.getpixel((GRID + GRID // 2, GRID)) == CORRIDOR:
            target = (2 * GRID, GRID)
        else:
            target = (GRID, 2 * GRID)
        self.assertNotEqual(maze.getpixel(target), PLAYER)
        self.move_to(PANEL + target[0], target[1])
        self.wait_for(lambda: self.maze_area(self.read()).getpixel(target) == PLAYER, "the player on the next node")

    def test_dynamic_maze_evolves(self):
        # Every dead node is born and every live one dies (no node has 9
        # neighbours): whatever the seed, each generation differs from the
        # one before, so a slow page cannot miss the change. A recipe with a
        # rule makes a dynamic maze and shows it at once.
        self.open_address("rule=B012345678/S9&seed=%d" % SEED)
        self.wait_for(lambda: len(set(self.maze_area(self.read()).getdata())) > 1, "a drawn dynamic maze")
        first = self.maze_area(self.read()).tobytes()
        self.wait_for(lambda: self.maze_area(self.read()).tobytes() != first, "a new generation")
        # And then the one after it.
        second = self.maze_area(self.read()).tobytes()
        self.wait_for(lambda: self.maze_area(self.read()).tobytes() != second, "another generation")

    def test_export_downloads_the_shown_maze_area(self):
        self.generate()
        # Away from the panel, so no widget changes its look while exporting.
        self.move_to(PANEL + HEIGHT // 2, HEIGHT - 5)
        shown = self.maze_area(self.read())
        self.choose_menu_item(EXPORT_WITHOUT_GUI)
        exported = Image.open(io.BytesIO(self.downloaded_png()))
        self.assertEqual(exported.mode, "RGB")
        self.assertEqual(exported.size, (HEIGHT, HEIGHT))
        self.assertEqual(exported.tobytes(), shown.tobytes())
        # With the GUI: the whole frame, its open menu over the panel only.
        self.choose_menu_item(EXPORT_WITH_GUI)
        window = Image.open(io.BytesIO(self.downloaded_png()))
        self.assertEqual((window.mode, window.size), ("RGB", (WIDTH, HEIGHT)))
        self.assertEqual(self.maze_area(window).tobytes(), shown.tobytes())
        self.assertEqual(len(self.button_rows(window)), 3)

    def test_full_screen_is_the_browsers(self):
        self.choose_menu_item(GRAPHICS_SETTINGS)
        self.wait_for(lambda: self.active_title_bar() is not None, "the Graphics Settings window")
        x, y = self.active_title_bar()
        toggle = (x + 246, y + 58)  # "Fullscreen", then "Windowed" in its place
        size = lambda: self.driver.execute_script("var c = document.getElementById('canvas'); return [c.width, c.height]")
        full = lambda: self.driver.execute_script("return document.fullscreenElement !== null")
        self.click(*toggle)
        self.wait_for(full, "the browser's full screen")
        self.wait_for(lambda: size() != [WIDTH, HEIGHT], "the canvas at the screen's size")
        width, height = size()
        # The panel's menu bar follows: window width - window height wide.
        self.wait_for(lambda: near(self.read(size=(width, height)).getpixel((width - height - 3, 2)), MENU_BAR)
                      and self.read(size=(width, height)).getpixel((width - height + 3, 2)) == BACKGROUND,
                      "the panel of the full screen")
        self.click(*toggle)
        self.wait_for(lambda: not full() and size() == [WIDTH, HEIGHT], "the window again")
        self.wait_for(lambda: near(self.read().getpixel((PANEL - 3, 2)), MENU_BAR), "the window's panel")

    def test_reload_keeps_the_window_layout(self):
        self.choose_menu_item(GRAPHICS_SETTINGS)
        self.wait_for(lambda: self.active_title_bar() is not None, "the Graphics Settings window")
        x, y = self.active_title_bar()
        self.move_to(x + 200, y + 8)
        ActionChains(self.driver).click_and_hold().pause(0.2).move_by_offset(60, 40).pause(0.2) \
            .move_by_offset(60, 40).pause(0.2).release().perform()
        self.wait_for(lambda: self.active_title_bar() == (x + 120, y + 80), "the moved window")
        # The GUI keeps its layout a few seconds after a change.
        def stored_position():
            text = self.driver.execute_script("return localStorage.getItem('maze.imgui.ini') || ''")
            window = text.split("[Window][Graphics Settings]\n", 1)
            return window[1].split("\n", 1)[0] if len(window) == 2 else None

        first = stored_position()
        self.wait_for(lambda: stored_position() not in (None, first), "the stored layout", seconds=30)
        self.driver.refresh()
        self.wait_for_panel()
        self.choose_menu_item(GRAPHICS_SETTINGS)
        self.wait_for(lambda: self.active_title_bar() == (x + 120, y + 80), "the window where it was left")

    # --- the keyboard ---------------------------------------------------------

    def press_keys(self, *keys):
        for key in keys:
            ActionChains(self.driver).send_keys(key).perform()
            time.sleep(0.15)

    def test_edit_mode_toggles_a_corridor_and_ctrl_z_undoes_it(self):
        self.generate()
        self.move_to(PANEL + GRID * 3, HEIGHT - 5)  # off the hovered Generate button
        time.sleep(0.2)
        image = self.read()
        top, bottom = self.button_rows(image)[2]  # Clear
        row = (top + bottom) // 2
        # The Edit checkbox: the first field frame right of the Clear button.
        box = next(x for x in range(40, 200) if near(image.getpixel((x, row)), FRAME))
        self.click(box + (bottom - top) // 2, row)
        # The corridor between the start (50, 50) and the node below it, at its middle.
        middle = (GRID, GRID + GRID // 2)
        before = self.maze_area(self.read()).getpixel(middle)
        self.assertIn(before, (CORRIDOR, BACKGROUND))
        toggled = BACKGROUND if before == CORRIDOR else CORRIDOR
        self.click(PANEL + middle[0], middle[1])
        self.wait_for(lambda: self.maze_area(self.read()).getpixel(middle) == toggled, "the corridor toggled")
        # The pointer crossed the maze without walking the player off the start.
        self.assertEqual(self.maze_area(self.read()).getpixel((GRID, GRID)), PLAYER)
        self.move_to(PANEL + GRID * 3, HEIGHT - 5)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        self.wait_for(lambda: self.maze_area(self.read()).getpixel(middle) == before, "the toggle undone")

    def test_arrow_keys_walk_the_player(self):
        self.generate()
        # Off the maze, so the pointer does not walk the player itself.
        self.move_to(PANEL // 2, HEIGHT - 5)
        maze = self.maze_area(self.read())
        if maze.getpixel((GRID + GRID // 2, GRID)) == CORRIDOR:
            key, target, wall = Keys.ARROW_RIGHT, (2 * GRID, GRID), Keys.ARROW_DOWN
        else:
            key, target, wall = Keys.ARROW_DOWN, (GRID, 2 * GRID), Keys.ARROW_RIGHT
        # Off the grid, and into the start's wall (a perfect maze's start has one corridor).
        self.press_keys(Keys.ARROW_UP, Keys.ARROW_LEFT, wall)
        time.sleep(0.3)
        self.assertEqual(self.maze_area(self.read()).getpixel((GRID, GRID)), PLAYER, "the player left the start")
        self.press_keys(key)
        self.wait_for(lambda: self.maze_area(self.read()).getpixel(target) == PLAYER, "the player one corridor on")
        self.press_keys(Keys.ARROW_LEFT if key == Keys.ARROW_RIGHT else Keys.ARROW_UP)
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((GRID, GRID)) == PLAYER, "the player back")

    def test_statistics_window_opens_beside_the_panel_with_the_figures(self):
        self.generate()
        self.assertIsNone(self.active_title_bar())
        self.choose_menu_item(STATISTICS)
        self.wait_for(lambda: self.active_title_bar() is not None, "the Statistics window")
        x, y = self.active_title_bar()
        self.assertGreaterEqual(x, PANEL, "the window opens beside the panel")
        # Its first lines of figures: light text on the window's dark background.
        image = self.read()
        texts = [image.getpixel((px, py)) for px in range(x + 8, x + 300) for py in range(y + 22, y + 40)]
        self.assertTrue(any(min(c[:3]) > 200 for c in texts), "no figures in the window")

    def keyboard_cursor_rows(self, image):
        """Rows where the panel's keyboard cursor frames a widget at the left."""
        return self.runs(image, NAV_CURSOR_COLUMN, NAV_CURSOR)

    def test_tab_reaches_generate_and_enter_presses_it(self):
        generate = self.button_rows(self.read())[0]
        on_generate = lambda rows: any(top < generate[0] and bottom > generate[1] for top, bottom in rows)
        for _ in range(40):
            self.press_keys(Keys.TAB)
            if on_generate(self.keyboard_cursor_rows(self.read())):
                break
        self.assertTrue(on_generate(self.keyboard_cursor_rows(self.read())), "Tab never reached Generate")
        self.assertEqual(set(self.maze_area(self.read()).getdata()), {BACKGROUND})
        self.press_keys(Keys.ENTER)
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((GRID, GRID)) == PLAYER, "a maze from Enter")
        # Escape puts the cursor away; the arrow keys then walk the player again.
        self.press_keys(Keys.ESCAPE)
        self.wait_for(lambda: not self.keyboard_cursor_rows(self.read()), "the keyboard cursor put away")


class FitTest(PageHelpers):
    """The page in one browser window size: the whole program on screen,
    scaled with its proportions, no scroll bars, sharp when enlarged. The
    window sizes below add the tests (this base has none of its own)."""
    # (viewport width, height, device pixel ratio, phone)
    window = None

    @classmethod
    def setUpClass(cls):
        width, height, ratio, phone = cls.window
        cls.downloads = tempfile.mkdtemp(prefix="maze_web_downloads_")
        options = webdriver.ChromeOptions()
        for arg in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"):
            options.add_argument(arg)
        if phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": width, "height": height, "pixelRatio": ratio, "touch": True},
                "userAgent": "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/116.0 Mobile Safari/537.36"})
        else:
            options.add_argument("--window-size=%d,%d" % (width + 100, height + 100))
        options.add_experimental_option("prefs", {"download.default_directory": cls.downloads,
                                                  "download.prompt_for_download": False})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_script_timeout(60)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})
        if not phone:
            cls.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    def layout(self):
        return self.driver.execute_script(
            "var c = document.getElementById('canvas'), r = c.getBoundingClientRect(), e = document.documentElement;"
            "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,"
            " viewWidth: e.clientWidth, viewHeight: e.clientHeight, innerWidth: window.innerWidth,"
            " innerHeight: window.innerHeight, scrollWidth: e.scrollWidth, scrollHeight: e.scrollHeight,"
            " ratio: window.devicePixelRatio, rendering: getComputedStyle(c).imageRendering,"
            " canvasWidth: c.width, canvasHeight: c.height};")

    def tap(self, x, y):
        vx, vy = self.to_viewport(x, y)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": vx, "y": vy}]})
        time.sleep(0.1)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.1)

    def press_generate(self):
        top, bottom = self.button_rows(self.read())[0]
        self.assertLessEqual(self.to_viewport(30, bottom)[1], self.window[1], "Generate on screen")
        if self.window[3]:
            self.tap(30, (top + bottom) // 2)
        else:
            self.click(30, (top + bottom) // 2)
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((GRID, GRID)) == PLAYER, "a maze")

    def check_the_whole_program_fits_and_generate_draws_a_maze(self):
        width, height, ratio, _ = self.window
        box = self.layout()
        self.assertEqual((box["viewWidth"], box["viewHeight"]), (width, height), "the window emulated")
        self.assertEqual(box["ratio"], ratio)
        # No scroll bars: nothing overflows the window, and the viewport is the window.
        self.assertLessEqual(box["scrollWidth"], box["viewWidth"])
        self.assertLessEqual(box["scrollHeight"], box["viewHeight"])
        self.assertEqual((box["innerWidth"], box["innerHeight"]), (box["viewWidth"], box["viewHeight"]))
        # The whole canvas on screen, with the program's proportions, as large as fits.
        self.assertGreaterEqual(box["left"], 0)
        self.assertGreaterEqual(box["top"], 0)
        self.assertLessEqual(box["right"], width)
        self.assertLessEqual(box["bottom"], height)
        self.assertAlmostEqual(box["width"] / box["height"], WIDTH / HEIGHT, delta=0.01)
        device_scale = box["width"] * ratio / WIDTH
        if width >= WIDTH and height >= HEIGHT:
            # A window larger than the program: filled along its limiting
            # side, drawn at the screen's own pixels (no resampling, no blur).
            self.assertGreaterEqual(max(box["width"] / width, box["height"] / height), 0.9, "the window filled")
            self.assertEqual((box["canvasWidth"], box["canvasHeight"]),
                             (round(box["width"] * ratio), round(box["height"] * ratio)), "device pixels")
            self.assertEqual(box["rendering"], "auto")
        elif device_scale > 1:
            # Enlarged by whole device pixels per program pixel, each a sharp square.
            self.assertAlmostEqual(device_scale, round(device_scale), delta=1e-6)
            self.assertEqual(box["rendering"], "pixelated")
            self.assertGreater(box["width"] * ratio * 2, min(width * ratio, height * ratio * WIDTH / HEIGHT),
                               "more than half the window is left empty")
        elif device_scale < 1 - 1e-3:
            self.assertTrue(box["width"] >= width - 1 or box["height"] >= height - 1, "smaller than the window")
        # The menu bar (File, Settings, Help) and Generate on screen; Generate works.
        image = self.read()
        self.assertTrue(near(image.getpixel((PANEL - 3, 2)), MENU_BAR), "the menu bar")
        rows = self.button_rows(image)
        self.assertEqual(len(rows), 3, "Generate, Reset and Clear")
        self.assertLessEqual(self.to_viewport(30, rows[0][1])[1], height)
        self.press_generate()
        self.assertEqual(self.layout()["width"], box["width"], "the page kept its size")

    def maze_to_viewport(self, x, y):
        """Viewport coordinates of maze-area pixel (x, y): on the stacked page's maze view when shown."""
        view = self.driver.execute_script(
            "var v = document.getElementById('maze-view'), r = v.getBoundingClientRect();"
            "return r.width > 0 ? [r.left, r.top, r.width / v.width] : null;")
        if view is None:
            return self.to_viewport(PANEL + x, y)
        left, top, scale = view
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def check_a_finger_walks_the_player(self):
        self.press_generate()
        maze = self.maze_area(self.read())
        if maze.getpixel((GRID + GRID // 2, GRID)) == CORRIDOR:
            target = (2 * GRID, GRID)
        else:
            target = (GRID, 2 * GRID)
        # Down on the start, then along the corridor to the next node, then up.
        steps = [(GRID + (target[0] - GRID) * i // 5, GRID + (target[1] - GRID) * i // 5) for i in range(6)]
        x, y = self.maze_to_viewport(*steps[0])
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for step in steps[1:]:
            time.sleep(0.05)
            x, y = self.maze_to_viewport(*step)
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                        {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.wait_for(lambda: self.maze_area(self.read()).getpixel(target) == PLAYER, "the player on the next node")
        # Two fingers pinching leave the page where it was.
        before = self.layout()
        a, b = self.maze_to_viewport(300, 300), self.maze_to_viewport(400, 400)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
            {"x": a[0], "y": a[1], "id": 1}, {"x": b[0], "y": b[1], "id": 2}]})
        for i in range(1, 6):
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [
                {"x": a[0] - 8 * i, "y": a[1] - 8 * i, "id": 1}, {"x": b[0] + 8 * i, "y": b[1] + 8 * i, "id": 2}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.3)
        after = self.layout()
        self.assertEqual((after["left"], after["top"], after["width"]), (before["left"], before["top"], before["width"]))
        self.assertEqual(self.driver.execute_script("return [window.scrollX, window.scrollY, visualViewport.scale]"),
                         [0, 0, 1])

    def check_enlarged_pixels_are_sharp(self):
        box = self.layout()
        scale = box["width"] * box["ratio"] / WIDTH
        self.assertGreater(scale, 1, "enlarged in this window")
        # The screen's device pixels over the menu bar's words against the
        # canvas's own pixels: each program pixel a square of equal pixels.
        canvas = self.read()
        clip = {"x": box["left"], "y": box["top"], "width": 120 * box["width"] / WIDTH,
                "height": 20 * box["height"] / HEIGHT, "scale": 1}
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": clip})
        screen = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        k = int(round(scale))
        self.assertEqual(screen.size, (120 * k, 20 * k))
        expected = canvas.crop((0, 0, 120, 20)).resize(screen.size, Image.NEAREST)
        differing = sum(1 for a, b in zip(screen.getdata(), expected.getdata()) if not near(a, b, 2))
        self.assertEqual(differing, 0, "%d device pixels differ from their program pixel" % differing)

    def frame_scale(self):
        return self.driver.execute_script("return Module.frameScale || 1")

    def check_text_is_drawn_at_device_pixels(self):
        """The screen shows the canvas pixel for pixel, and its text is drawn
        for those pixels, not a 1280 x 720 frame enlarged."""
        box, scale = self.layout(), self.frame_scale()
        self.assertGreater(scale, 1, "enlarged in this window")
        # The menu bar's words and the panel's first lines: 240 x 30 program
        # pixels, whole device pixels at every scale the page picks.
        w, h = round(240 * scale), round(30 * scale)
        drawn = self.read(region=[0, 0, w, h])
        clip = {"x": box["left"], "y": box["top"], "width": w / box["ratio"], "height": h / box["ratio"], "scale": 1}
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": clip})
        screen = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        self.assertEqual(screen.size, (w, h))
        differing = sum(1 for a, b in zip(screen.getdata(), drawn.getdata()) if not near(a, b, 2))
        self.assertLessEqual(differing, w * h // 1000, "the browser resampled the canvas")
        # The program's own frame (the window's export, at its pixels) beside
        # the enlarged one: its text's full-white pixels, enlarged as a
        # browser enlarges an image, mostly blur away (at 1.8 to under a
        # third, at 3.6 to under a quarter of the area's share), while text
        # drawn for the scale keeps about half of them or more.
        self.choose_menu_item(EXPORT_WITH_GUI)
        own = Image.open(io.BytesIO(self.downloaded_png())).convert("RGB").crop((0, 0, 240, 30))
        white = lambda image: sum(1 for c in image.getdata() if min(c) >= 230)
        blurred = own.resize((w, h), Image.BILINEAR)
        self.assertGreater(white(own), 50)
        self.assertGreaterEqual(white(drawn), 0.45 * scale * scale * white(own), "the text is not sharp")
        self.assertGreaterEqual(white(drawn), 1.5 * white(blurred), "the text is no sharper than an enlarged image")
        # Nor the program's pixels enlarged as squares: the glyphs are drawn
        # anew, their outlines at the device pixels (here about as many pixels
        # differ from the squares as the text has full-white ones; none would).
        squares = own.resize((w, h), Image.NEAREST)
        differing = sum(1 for a, b in zip(drawn.getdata(), squares.getdata()) if not near(a, b, 2))
        self.assertGreater(differing, 0.3 * scale * scale * white(own), "the program's pixels enlarged")

    def check_export_of_the_window_is_the_programs_own_frame(self):
        """An enlarged page exports the window at the program's size, the
        file a window of the program's size gives."""
        self.press_generate()
        self.move_to(PANEL + HEIGHT // 2, HEIGHT - 5)
        self.choose_menu_item(EXPORT_WITH_GUI)
        exported = Image.open(io.BytesIO(self.downloaded_png()))
        self.assertEqual((exported.mode, exported.size), ("RGB", (WIDTH, HEIGHT)))
        # The same pointer over a window of the program's size.
        width, height, ratio, _ = self.window
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
        try:
            self.wait_for(lambda: self.layout()["canvasWidth"] == WIDTH, "the page at the program's pixels")
            self.move_to(*EXPORT_WITH_GUI[2:])
            self.wait_for(lambda: self.read().tobytes() == exported.tobytes(), "the exported frame on screen")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    def check_resizing_keeps_the_maze_at_every_scale(self):
        """Enlarged, shrunk and enlarged again, the page draws the same maze;
        its export without the GUI is the program's own pixels throughout."""
        self.press_generate()
        self.move_to(PANEL // 2, HEIGHT - 5)
        width, height, ratio, _ = self.window
        scaled = self.maze_area(self.read())
        sizes = ((1024, 625, 1), (2560, 1297, 1), (width, height, ratio))
        for index, (w, h, r) in enumerate(sizes):
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": w, "height": h, "deviceScaleFactor": r, "mobile": False})
            self.wait_for(lambda: abs(max(self.layout()["width"] / w, self.layout()["height"] / h) - 1) < 0.02,
                          "the page fitted to %d x %d" % (w, h))
            if index == 0:
                own = self.maze_area(self.read())
                self.assertNotEqual(own.tobytes(), scaled.tobytes(), "the same pixels at two scales")
            elif index == 2:
                self.assertEqual(self.maze_area(self.read()).tobytes(), scaled.tobytes(), "the maze changed")
            self.choose_menu_item(EXPORT_WITHOUT_GUI)
            exported = Image.open(io.BytesIO(self.downloaded_png())).convert("RGB")
            self.assertEqual(exported.tobytes(), own.tobytes(), "the export at %d x %d" % (w, h))

    def check_pointer_and_keys_walk_the_player(self):
        self.press_generate()
        maze = self.maze_area(self.read())
        if maze.getpixel((GRID + GRID // 2, GRID)) == CORRIDOR:
            target, back = (2 * GRID, GRID), Keys.ARROW_LEFT
        else:
            target, back = (GRID, 2 * GRID), Keys.ARROW_UP
        # The pointer on the next node, at its place in the enlarged page.
        self.move_to(PANEL + target[0], target[1])
        self.wait_for(lambda: self.maze_area(self.read()).getpixel(target) == PLAYER, "the player on the next node")
        # Off the maze, then a key walks it back.
        self.move_to(PANEL // 2, HEIGHT - 5)
        ActionChains(self.driver).send_keys(back).perform()
        self.wait_for(lambda: self.maze_area(self.read()).getpixel((GRID, GRID)) == PLAYER, "the player back")


class LaptopWindow(FitTest):
    # A 1366 x 768 window, whose tabs and address bar leave 1366 x 625.
    window = (1366, 625, 1, False)

    def test_fits_and_generate_draws_a_maze(self):
        self.check_the_whole_program_fits_and_generate_draws_a_maze()


    def test_resizing_keeps_the_maze_and_exports_keep_their_pixels(self):
        self.press_generate()
        self.move_to(PANEL // 2, HEIGHT - 5)
        shown = self.read()
        for width, height in ((1024, 625), (800, 900), (1366, 625)):
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            self.wait_for(lambda: abs(self.layout()["width"] - min(width, height * WIDTH / HEIGHT)) < 1,
                          "the page fitted to %d x %d" % (width, height))
            self.assertEqual(self.maze_area(self.read()).tobytes(), self.maze_area(shown).tobytes(),
                             "the maze changed at %d x %d" % (width, height))
        # Exports at the program's size, whatever the page's scale.
        self.choose_menu_item(EXPORT_WITHOUT_GUI)
        exported = Image.open(io.BytesIO(self.downloaded_png()))
        self.assertEqual(exported.size, (HEIGHT, HEIGHT))
        self.assertEqual(exported.convert("RGB").tobytes(), self.maze_area(shown).tobytes())


    def test_window_size_buttons_set_the_programs_size_and_the_page_still_fits(self):
        self.choose_menu_item(GRAPHICS_SETTINGS)
        self.wait_for(lambda: self.active_title_bar() is not None, "the Graphics Settings window")
        x, y = self.active_title_bar()
        size = lambda: self.driver.execute_script("var c = document.getElementById('canvas'); return [c.width, c.height]")
        for button_x, expected in ((x + 150, [1600, 900]), (x + 50, [WIDTH, HEIGHT])):
            self.click(button_x, y + 58)
            self.wait_for(lambda: size() == expected, "the program at %d x %d" % tuple(expected))
            self.wait_for(lambda: abs(self.layout()["height"] - 625) < 1, "the page fitted again")
            box = self.layout()
            self.assertLessEqual(box["right"], 1366)
            self.assertAlmostEqual(box["width"] / box["height"], expected[0] / expected[1], delta=0.01)
            # The panel follows the program's size: width - height wide.
            panel = expected[0] - expected[1]
            self.wait_for(lambda: near(self.read(size=expected).getpixel((panel - 3, 2)), MENU_BAR),
                          "the panel of %d x %d" % tuple(expected))


class WideScreen(FitTest):
    # A 1366 x 768 screen filled by the browser (full screen or a kiosk).
    window = (1366, 768, 1, False)

    def test_fits_and_generate_draws_a_maze(self):
        self.check_the_whole_program_fits_and_generate_draws_a_maze()

    def test_pointer_and_keys_walk_the_player(self):
        self.check_pointer_and_keys_walk_the_player()

    def test_resizing_keeps_the_maze_at_every_scale(self):
        self.check_resizing_keeps_the_maze_at_every_scale()


class SmallWindow(FitTest):
    # A 1024 x 768 window: 1024 x 625 for the page.
    window = (1024, 625, 1, False)

    def test_fits_and_generate_draws_a_maze(self):
        self.check_the_whole_program_fits_and_generate_draws_a_maze()


class SmallWindowAtRatioThree(FitTest):
    # The same window on a screen of device pixel ratio 3: the program's
    # pixels fit twice over, each a sharp square of 2 x 2 device pixels.
    window = (1024, 625, 3, False)

    def test_enlarged_pixels_are_sharp(self):
        self.check_enlarged_pixels_are_sharp()


class LargeWindow(FitTest):
    # A 2560 x 1440 window on a screen of device pixel ratio 1: 1297 rows for the page.
    window = (2560, 1297, 1, False)

    def test_fits_and_generate_draws_a_maze(self):
        self.check_the_whole_program_fits_and_generate_draws_a_maze()

    def test_text_is_drawn_at_device_pixels(self):
        self.check_text_is_drawn_at_device_pixels()

    def test_pointer_and_keys_walk_the_player(self):
        self.check_pointer_and_keys_walk_the_player()

    def test_export_of_the_window_is_the_programs_own_frame(self):
        self.check_export_of_the_window_is_the_programs_own_frame()


class LargeWindowAtRatioTwo(FitTest):
    # A 2560 x 1440 window on a screen of device pixel ratio 2: 1297 rows for the page.
    window = (2560, 1297, 2, False)

    def test_a_finger_walks_the_player(self):
        # A touch screen (held sideways, as a large screen is: not stacked).
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        try:
            self.open_address("seed=%d" % SEED)
            self.check_a_finger_walks_the_player()
        finally:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_fits_and_generate_draws_a_maze(self):
        self.check_the_whole_program_fits_and_generate_draws_a_maze()

    def test_text_is_drawn_at_device_pixels(self):
        self.check_text_is_drawn_at_device_pixels()

    def test_pointer_and_keys_walk_the_player(self):
        self.check_pointer_and_keys_walk_the_player()

    def test_export_of_the_window_is_the_programs_own_frame(self):
        self.check_export_of_the_window_is_the_programs_own_frame()


class Phone(FitTest):
    """A phone held upright: the maze area as wide as the screen on top, the
    program's window below at one CSS pixel per program pixel, dragged by a
    finger."""
    window = (390, 844, 3, True)

    def maze_view(self):
        return self.driver.execute_script(
            "var r = document.getElementById('maze-view').getBoundingClientRect();"
            "return {left: r.left, top: r.top, width: r.width, height: r.height};")

    def read_maze_view(self):
        url = self.driver.execute_script("return document.getElementById('maze-view').toDataURL('image/png')")
        return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")

    def drag(self, points):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
            {"x": points[0][0], "y": points[0][1]}]})
        for x, y in points[1:]:
            time.sleep(0.05)
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [
                {"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.2)

    def test_maze_on_top_panel_below_readable_and_dragged(self):
        width, height, ratio, _ = self.window
        box = self.layout()
        self.assertEqual((box["viewWidth"], box["viewHeight"], box["ratio"]), (width, height, ratio))
        self.assertLessEqual(box["scrollWidth"], width)
        self.assertLessEqual(box["scrollHeight"], height)
        # The maze area full width on top, the window right below it, its
        # text (ImGui's 13 px font) at least 12 CSS px high.
        self.assertEqual(self.maze_view(), {"left": 0, "top": 0, "width": width, "height": width})
        self.assertEqual((box["left"], box["top"]), (0, width))
        self.assertGreaterEqual(box["width"] / WIDTH * 13, 12)
        self.assertAlmostEqual(box["width"] / box["height"], WIDTH / HEIGHT, delta=0.01)
        # A drag starting on a combo box scrolls the window by the finger's
        # way and neither opens the box nor moves the pointer.
        shown = self.read()
        top, bottom = self.runs(shown, FIELD_COLUMN, FRAME)[0]
        x, y = self.to_viewport(FIELD_COLUMN, (top + bottom) // 2)
        self.drag([(x, y - 30 * i) for i in range(6)])
        self.assertEqual(self.layout()["top"], width - 150)
        self.assertEqual(self.read().tobytes(), shown.tobytes(), "the drag pressed or pointed at something")
        # Not past its end: then Generate is on screen, answers a tap, and
        # the maze shows on top as the program drew it.
        self.press_generate()
        self.assertEqual(self.layout()["top"], height - HEIGHT)
        self.assertEqual(self.read_maze_view().tobytes(), self.maze_area(self.read()).tobytes())
        # Nor past its start.
        self.drag([(200, 450 + 100 * i) for i in range(4)] + [(200, 840)])
        self.assertEqual(self.layout()["top"], width)

    def press_generate(self):
        # Generate is below the screen's bottom until the window is dragged up.
        self.drag([(200, 800 - 100 * i) for i in range(6)])
        super().press_generate()

    def test_a_finger_walks_the_player(self):
        self.check_a_finger_walks_the_player()


class PhoneLandscape(FitTest):
    """The same phone on its side: the whole program fitted, as on a desktop."""
    window = (844, 390, 3, True)

    def test_fits_and_a_tap_on_generate_draws_a_maze(self):
        self.check_the_whole_program_fits_and_generate_draws_a_maze()
        self.assertFalse(self.driver.execute_script(
            "return document.getElementById('maze-view').getBoundingClientRect().width > 0"))

    def test_a_finger_walks_the_player(self):
        self.check_a_finger_walks_the_player()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--raw-export", required=True)
    ARGS, rest = parser.parse_known_args()
    if not os.path.isfile(ARGS.page):
        sys.exit("no page at %s: build it with scripts/web.sh" % ARGS.page)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
