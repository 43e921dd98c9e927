"""The page (build/web/maze.html) in headless Chromium, driven through Selenium.

Pixels come from the canvas, read in the animation frame right after the
program drew it (the drawing buffer is not kept once presented). Anything the
page logs at level SEVERE fails the test that caused it.

Usage: test_page.py --page build/web/maze.html --raw-export build/release/tests/web/web_raw_maze_export
"""

import argparse
import base64
import glob
import io
import os
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder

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
TITLE_ACTIVE = (41, 74, 122)
MENU_BAR = (36, 36, 36)

# A column through every combo box, field and slider of the panel, clear of
# their texts.
FIELD_COLUMN = 300
# The menu bar never moves: (menu x, menu y, item x, item y) in canvas pixels.
EXPORT_WITH_GUI = (25, 9, 60, 34)
EXPORT_WITHOUT_GUI = (25, 9, 60, 51)
EXPORT_RAW_MAZE = (25, 9, 60, 68)
GRAPHICS_SETTINGS = (84, 9, 110, 34)


def near(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class PageTest(unittest.TestCase):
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
        self.wait_for(lambda: self.driver.execute_script("return document.getElementById('canvas').width") == WIDTH,
                      "the program's window")
        self.wait_for(lambda: len(self.button_rows(self.read())) == 3, "the panel's three buttons")

    def read(self, size=(WIDTH, HEIGHT)):
        """The canvas as the program last drew it: an RGB image, 1280 x 720 unless told (None: any)."""
        url = self.driver.execute_async_script(
            "var done = arguments[0];"
            "requestAnimationFrame(function() { done(document.getElementById('canvas').toDataURL('image/png')); });")
        image = Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")
        if size is not None:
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

    def move_to(self, x, y):
        # In viewport coordinates: Selenium's element offsets count from the
        # centre of the element's visible part, which a full screen canvas
        # taller than the viewport moves.
        left, top = self.driver.execute_script(
            "var r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top];")
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(left) + x, int(top) + y)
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
        return self.runs(image, 12, BUTTON)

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

    def desktop_raw_export(self, what=None):
        """The desktop's raw-maze export for the page's seed, or for a recipe."""
        with tempfile.TemporaryDirectory() as work:
            subprocess.run([ARGS.raw_export, what or str(SEED)], cwd=work, check=True, timeout=120)
            files = glob.glob(os.path.join(work, "*.png"))
            self.assertEqual(len(files), 1)
            with open(files[0], "rb") as f:
                return f.read()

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

    def assert_shows_desktop_maze(self, raw_png):
        desktop = Image.open(io.BytesIO(raw_png)).convert("RGB")
        shown = self.maze_area(self.read())
        self.assertEqual(desktop.size, shown.size)
        # The canvas also shows the start, end and player discs, which the raw
        # maze leaves out: pixels may differ only within them.
        end = GRID * (HEIGHT // GRID - 1)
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
        image = self.read()
        static_buttons = self.button_rows(image)
        top, bottom = self.runs(image, FIELD_COLUMN, FRAME)[0]  # the "Maze Type" combo
        self.click(360, (top + bottom) // 2)
        time.sleep(0.2)
        self.click(60, bottom + 16 + 17)  # its second item, "Dynamic Maze"
        # The automaton's settings replace the generator's and move the buttons.
        self.wait_for(lambda: self.button_rows(self.read()) != static_buttons, "the automaton's settings")
        top, bottom = self.button_rows(self.read())[0]
        self.click(30, (top + bottom) // 2)
        self.wait_for(lambda: len(set(self.maze_area(self.read()).getdata())) > 1, "a drawn dynamic maze")
        first = self.maze_area(self.read()).tobytes()
        self.wait_for(lambda: self.maze_area(self.read()).tobytes() != first, "a new generation")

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
