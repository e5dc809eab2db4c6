#!/usr/bin/env python3
"""The skinned controls of the real Vintrel.exe under Wine, read back from the screen against
the skin's description: the push buttons in their normal, hovered, pressed and focused states,
the tab row, the status bar and its panels, the ground of the window, and the error box with its
button. What a user does with them (clicks, keys, focus) is tst_win_program's, which runs with
the same skin."""

import unittest

import screen
import tst_win_program as winprogram
from tst_win_program import centre, key, probe, wait_for, xdotool

SKIN = screen.description()


def colour(part, name):
    return screen.skin_colour(part, name)


def size(part, name):
    return int(SKIN[part][name])


def between(top, bottom, fraction):
    """The colour a vertical gradient from top to bottom shows at that fraction of its height."""
    return tuple(round(t + (b - t) * fraction) for t, b in zip(top[:3], bottom[:3]))


def box_looks(rect, top, bottom, border, radius=size("Button", "Radius")):
    """What a rounded box (a button, a tab) must show: its border in the middle of its top and
    bottom edges, and its gradient just inside the border near its top and bottom, left of
    the caption. A list of (what, point, expected colour)."""
    x, y, width, height = rect
    inside = x + radius
    return [
        ("the top edge", (x + width // 2, y), border),
        ("the bottom edge", (x + width // 2, y + height - 1), border),
        ("the gradient's top", (inside, y + 1), between(top, bottom, 1 / height)),
        ("the gradient's bottom", (inside, y + height - 2), between(top, bottom, (height - 2) / height)),
    ]


def mismatches(looks):
    """The points of looks that the screen does not show in their colours, with what it shows."""
    left = min(point[0] for _, point, _ in looks)
    top = min(point[1] for _, point, _ in looks)
    right = max(point[0] for _, point, _ in looks)
    bottom = max(point[1] for _, point, _ in looks)
    shot = screen.Shot((left, top, right - left + 1, bottom - top + 1))
    return [(what, shot.pixel(*point), expected) for what, point, expected in looks
            if not screen.near(shot.pixel(*point), expected)]


def darkest(rect):
    """The darkest pixel in rect: where a dark caption's glyphs are fully inked."""
    shot = screen.Shot(rect)
    pixels = [shot.pixel(x, y) for y in range(shot.y, shot.y + shot.height) for x in range(shot.x, shot.x + shot.width)]
    return min(pixels, key=sum)


def caption_area(rect):
    """The middle of a control where its caption lies, clear of its border and focus rectangle."""
    x, y, width, height = rect
    return (x + width // 4, y + height // 4, width // 2, height // 2)


def focus_dots(rect):
    """How many pixels of the focus colour the line of a button's focus rectangle holds, and
    how long that line is."""
    x, y, width, _ = rect
    inset = size("Button", "PaddingHorizontal")
    line = screen.Shot((x + inset, y + size("Button", "PaddingVertical"), width - 2 * inset, 1))
    dots = [screen.near(line.pixel(px, line.y), colour("Button", "Focus")) for px in range(line.x, line.x + line.width)]
    return sum(dots), len(dots)


class TestSkinnedControls(unittest.TestCase):
    def setUp(self):
        self.folder = winprogram.fresh_program_folder("皮肤 控件")
        self.program = winprogram.Program(self.folder / "Vintrel.exe")
        # The mouse rests on the window's ground, below the title list.
        self.ground = (self.program.state["client"][0] + 4, self.button("退出")["rect"][1] + 4)
        self.rest_mouse()
        self.assertEqual(wait_for(self.program.focused, "the first focus")["text"], "退出")

    def tearDown(self):
        self.program.kill()

    def button(self, text):
        return self.program.control("Button", text)

    def rest_mouse(self):
        xdotool("mousemove", "--sync", *self.ground)

    def assertShows(self, looks, what):
        """The screen comes to show looks; else the test fails with what it shows instead."""
        try:
            wait_for(lambda: not mismatches(looks), what)
        except AssertionError:
            self.fail("%s: %r" % (what, mismatches(looks)))

    def test_buttons_in_each_state(self):
        def hover(rect):
            xdotool("mousemove", "--sync", *centre(rect))

        def press(rect):
            hover(rect)
            xdotool("mousedown", 1)

        def let_go(_):
            # Off the button first, so that letting go clicks nothing.
            self.rest_mouse()
            xdotool("mouseup", 1)

        states = [
            ("normal", "在线故事", None, None, ("Top", "Bottom", "Border")),
            ("hovered", "在线故事", hover, None, ("HoverTop", "HoverBottom", "HoverBorder")),
            ("pressed", "退出", press, let_go, ("Pressed", "Pressed", "PressedBorder")),
        ]
        for state, text, arrange, restore, (top, bottom, border) in states:
            with self.subTest(state=state):
                rect = self.button(text)["rect"]
                if arrange:
                    arrange(rect)
                try:
                    self.assertShows(box_looks(rect, colour("Button", top), colour("Button", bottom),
                                               colour("Button", border)), "the %s button %s" % (state, text))
                    self.assertTrue(screen.near(darkest(caption_area(rect)), colour("Button", "Text")))
                finally:
                    if restore:
                        restore(rect)
                    self.rest_mouse()
                self.assertShows(box_looks(rect, colour("Button", "Top"), colour("Button", "Bottom"),
                                           colour("Button", "Border")), "the button %s at rest again" % text)
        # Letting go off the pressed button clicked nothing: the program goes on.
        self.assertIsNone(self.program.process.poll())
        self.assertTrue(self.program.refresh())

    def test_the_focused_button_shows_the_dotted_rectangle_and_it_follows_the_focus(self):
        def dotted(text):
            dots, length = focus_dots(self.button(text)["rect"])
            # Every other pixel of the line.
            return abs(dots - length / 2) <= 1

        def bare(text):
            return focus_dots(self.button(text)["rect"])[0] == 0

        wait_for(lambda: dotted("退出") and bare("软件更新"), "the focus rectangle on 退出")
        key("Tab")
        self.assertEqual(wait_for(lambda: self.program.focused()["text"] == "软件更新" and self.program.focused(),
                                  "the focus on 软件更新")["text"], "软件更新")
        wait_for(lambda: dotted("软件更新") and bare("退出"), "the focus rectangle moving to 软件更新")

    def test_the_tabs_active_normal_and_hovered(self):
        tabs = wait_for(lambda: probe("parts"), "the tabs")["tabs"]
        self.assertEqual(len(tabs), 2)
        fables, about = tabs

        def tab_looks(rect, look):
            top, bottom, border = ("%sTop" % look, "%sBottom" % look, "%sBorder" % look)
            return box_looks(rect, colour("Tab", top), colour("Tab", bottom), colour("Tab", border), size("Tab", "Radius"))

        self.assertShows(tab_looks(fables, "Active") + tab_looks(about, ""), "寓言故事 active, 关于 not")
        self.assertTrue(screen.near(darkest(caption_area(fables)), colour("Tab", "ActiveText")))
        self.assertTrue(screen.near(darkest(caption_area(about)), colour("Tab", "Text")))
        # The row between and beside the tabs is the window's ground.
        row = screen.Shot((about[0] + about[2] + 2, about[1] + about[3] // 2, 1, 1))
        self.assertTrue(screen.near(row.pixel(row.x, row.y), colour("Palette", "Window")))

        xdotool("mousemove", "--sync", *centre(about))
        self.assertShows(tab_looks(fables, "Active") + tab_looks(about, "Hover"), "关于 lit under the mouse")
        xdotool("click", 1)
        wait_for(lambda: self.program.refresh() and self.program.find("TTabSheet", "关于")["visible"], "the 关于 page")
        self.rest_mouse()
        self.assertShows(tab_looks(about, "Active") + tab_looks(fables, ""), "关于 active, 寓言故事 not")

    def test_the_status_bar_and_its_lowered_panels(self):
        panels = wait_for(lambda: probe("parts"), "the panels")["panels"]
        self.assertEqual(len(panels), 2)
        line = size("Lines", "Width")
        for index, (x, y, width, height) in enumerate(panels):
            with self.subTest(panel=index):
                middle_x, middle_y = x + width // 2, y + height // 2
                self.assertShows([
                    ("the top edge", (middle_x, y), colour("StatusBar", "Shadow")),
                    ("the left edge", (x, middle_y), colour("StatusBar", "Shadow")),
                    ("the bottom edge", (middle_x, y + height - line), colour("StatusBar", "Light")),
                    ("the right edge", (x + width - line, middle_y), colour("StatusBar", "Light")),
                    ("the panel's ground", (x + width - line - 2, middle_y), colour("StatusBar", "Background")),
                ], "panel %d" % index)
        x, y, width, height = panels[0]
        self.assertTrue(screen.near(darkest((x + 2, y + 2, width // 2, height - 4)), colour("StatusBar", "Text")))
        # The bar's own text is still what is read from it.
        self.assertEqual(self.program.control("msctls_statusbar32")["text"][0], "本软件免费使用，故事版权归原作者所有")

    def test_the_ground_of_the_window_and_its_labels(self):
        self.assertShows([("the window's ground", self.ground, colour("Palette", "Window"))], "the ground")
        label = self.program.control("Static", "Pellomir")["rect"]
        x, y, width, height = label
        self.assertShows([("the label's ground", (x + 1, y + 1), colour("Palette", "Window"))], "the label's ground")
        # The link keeps the colour of its own.
        inked = darkest((x, y, width, height))
        self.assertGreater(inked[0], 150)
        self.assertGreater(inked[2], 150)
        self.assertLess(inked[1], 100)

    def test_the_error_box_is_skinned_and_enter_closes_it(self):
        self.program.kill()
        with winprogram.broken_program("错误 皮肤"):
            box = wait_for(lambda: probe("boxes"), "the error box")[0]
            ok = box["button"]
            self.assertShows(box_looks(ok, colour("Button", "Top"), colour("Button", "Bottom"),
                                       colour("Button", "Border")) +
                             [("the box's ground", (ok[0] - 3, ok[1] + ok[3] // 2), colour("Palette", "Window"))],
                             "the error box's button")
            self.assertTrue(screen.near(darkest(caption_area(ok)), colour("Button", "Text")))
            # The box takes the keys once it is the active window; the display without a window
            # manager gives them to the window under the mouse.
            wait_for(lambda: probe("boxes")[0]["active"], "the error box to be active")
            xdotool("mousemove", "--sync", ok[0] - 3, ok[1] + ok[3] // 2)
            key("Return")
            self.assertEqual(wait_for(lambda: probe("state"), "the window after the box")["caption"], winprogram.CAPTION)


if __name__ == "__main__":
    unittest.main(argv=winprogram.parse_arguments())
