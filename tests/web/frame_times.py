"""Frame times of the page in headless Chromium (software WebGL 2): the empty
maze area, a static maze and an evolving dynamic maze at 71 nodes per side
(Grid Size 10), each from requestAnimationFrame timestamps over 5 s, in one
browser session. A measurement, not a test: it prints the medians.

With --fit: the time from the navigation's start to the first frame the page
draws (median of 5 loads from the file), and the static maze's frame time
with the page at 1280 x 720 against the page scaled into a 1366 x 768 window
(1366 x 625 for the page), in turns.

Usage: frame_times.py build/web/maze.html [--fit]
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_page  # noqa: E402  (the page helpers)

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

SECONDS = 5


class Measure(test_page.PageTest):
    # Frames as fast as the page draws them, not at the display's rate.
    extra_browser_args = ("--disable-frame-rate-limit", "--disable-gpu-vsync")

    def frame_times(self):
        intervals = self.driver.execute_async_script(
            "var done = arguments[0], stamps = [], end = performance.now() + %d;"
            "function tick(t) { stamps.push(t); if (t < end) requestAnimationFrame(tick);"
            "  else done(stamps.slice(1).map(function(s, i) { return s - stamps[i]; })); }"
            "requestAnimationFrame(tick);" % (SECONDS * 1000))
        return statistics.median(intervals), len(intervals)

    def set_grid_size(self, value):
        # The Grid Size field: the second frame run in the panel's left column.
        top, bottom = self.runs(self.read(), test_page.FIELD_COLUMN, test_page.FRAME)[1]
        self.click(100, (top + bottom) // 2)
        time.sleep(0.2)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys(str(value)).send_keys(Keys.ENTER).perform()
        time.sleep(0.5)

    def choose_dynamic(self):
        image = self.read()
        top, bottom = self.runs(image, test_page.FIELD_COLUMN, test_page.FRAME)[0]
        self.click(360, (top + bottom) // 2)
        time.sleep(0.2)
        self.click(60, bottom + 16 + 17)
        time.sleep(0.5)

    def press_generate(self):
        top, bottom = self.button_rows(self.read())[0]
        self.click(30, (top + bottom) // 2)
        self.move_to(test_page.PANEL + 700, 715)
        time.sleep(1)

    def test_measure(self):
        self.driver.set_script_timeout(60)
        self.move_to(test_page.PANEL + 700, 715)
        empty = self.frame_times()
        self.set_grid_size(10)
        self.press_generate()
        # 71 nodes a side: a corridor leaves the start (10, 10) for a node 10 pixels away.
        maze = self.maze_area(self.read())
        self.assertIn(test_page.CORRIDOR, (maze.getpixel((15, 10)), maze.getpixel((10, 15))))
        self.assertGreater(len(set(self.maze_area(self.read()).getdata())), 2)
        static = self.frame_times()
        self.choose_dynamic()
        self.press_generate()
        first = self.maze_area(self.read()).tobytes()
        self.wait_for(lambda: self.maze_area(self.read()).tobytes() != first, "an evolving maze")
        dynamic = self.frame_times()
        for name, (median, count) in (("empty", empty), ("static", static), ("dynamic", dynamic)):
            print("%-8s median %.2f ms over %d frames (%.2fx empty)" % (name, median, count, median / empty[0]))

    def set_page_size(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        time.sleep(1)

    def test_fit(self):
        self.driver.set_script_timeout(60)
        first = []
        for _ in range(5):
            self.driver.get("about:blank")
            self.driver.get("file://" + os.path.abspath(test_page.ARGS.page))
            end = time.time() + 30
            while time.time() < end:
                ms = self.driver.execute_script("return window.Module && Module.firstFrameMs")
                if ms:
                    first.append(ms)
                    break
                time.sleep(0.05)
        self.assertEqual(len(first), 5)
        self.wait_for_panel()
        self.set_grid_size(10)
        self.press_generate()
        sizes = {"1280 x 720": (1280, 720), "1366 x 768 window (1366 x 625)": (1366, 625)}
        times = {name: [] for name in sizes}
        for _ in range(5):
            for name, (width, height) in sizes.items():
                self.set_page_size(width, height)
                times[name].append(self.frame_times()[0])
        print("first frame after navigation start: median %.0f ms of %s" % (
            statistics.median(first), ", ".join("%.0f" % t for t in first)))
        for name, values in times.items():
            print("static maze, page %-32s median %.2f ms (turns: %s)" % (
                name, statistics.median(values), ", ".join("%.2f" % v for v in values)))


if __name__ == "__main__":
    test_page.ARGS = type("Args", (), {"page": sys.argv[1], "raw_export": None})
    import unittest
    name = "test_fit" if "--fit" in sys.argv[2:] else "test_measure"
    suite = unittest.TestSuite([Measure(name)])
    sys.exit(0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1)
