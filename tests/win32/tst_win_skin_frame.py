#!/usr/bin/env python3
"""The skin's frame around the real Vintrel.exe under Wine: the caption bar, its icon, title
and buttons, the border, the system menu and the error box, read back from the screen and
checked against the skin's description and pictures; and the window's contents where they
are without the skin. Runs at 96 dots per inch, where the skin's sizes are its pixels."""

import pathlib
import unittest

import screen
import tst_win_program as winprogram
from tst_win_program import probe, wait_for, xdotool, key

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The program's own small icon, which its caption shows.
PROGRAM_ICON = str(ROOT / "app" / "icon" / "png" / "Vintrel-16.png")
SKIN = screen.description()


def size(part, name):
    return int(SKIN[part][name])


BORDER = size("Frame", "Border")
CAPTION = size("Caption", "Height")
BUTTON_WIDTH = size("Caption", "ButtonWidth")
BUTTON_HEIGHT = size("Caption", "ButtonHeight")
BUTTON_TOP = BORDER + (CAPTION - BUTTON_HEIGHT) // 2
# The window's client area and where its controls lie in it, as the stored layout has them.
CLIENT_SIZE = [798, 611]
STORED_PLACES = [("Button", "在线故事", [536, 561, 75, 25]), ("Button", "软件更新", [625, 561, 75, 25]),
                 ("Button", "退出", [715, 561, 75, 25]), ("Static", "Pellomir", [32, 565, 52, 19])]
MENU_ENTRIES = [("还原(&R)", False), ("移动(&M)", True), ("大小(&S)", False), ("最小化(&N)", True),
                ("最大化(&X)", False), ("", True), ("关闭(&C)\tAlt+F4", True)]


class Parts:
    """Where the parts of a skinned frame lie on the screen, for a window at rect."""

    def __init__(self, rect, minimize=True):
        self.x, self.y, self.width, self.height = rect
        right = self.x + self.width - BORDER - size("Caption", "MarginRight")
        self.close = [right - BUTTON_WIDTH, self.y + BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT]
        right -= BUTTON_WIDTH + size("Caption", "ButtonSpacing")
        self.minimize = [right - BUTTON_WIDTH, self.y + BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT] if minimize else None
        self.icon = [self.x + BORDER + size("Caption", "MarginLeft"), self.y + BUTTON_TOP,
                     size("Caption", "IconButtonWidth"), BUTTON_HEIGHT]
        self.caption_top = self.y + BORDER
        self.caption_bottom = self.y + BORDER + CAPTION - 1

    def shot(self):
        return screen.Shot([self.x, self.y, self.width, self.height])


def centred(box, width, height):
    return box[0] + (box[2] - width) // 2, box[1] + (box[3] - height) // 2


def button_ground(box):
    """A point of a caption button away from its picture."""
    return box[0] + 2, box[1] + box[3] // 2


class TestSkinFrame(unittest.TestCase):
    def setUp(self):
        self.folder = winprogram.fresh_program_folder("皮肤 窗框")
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.kill()

    def start(self, exe=None):
        program = winprogram.Program(exe or self.folder / "Vintrel.exe")
        self.programs.append(program)
        parts = Parts(program.state["window"])
        # The caption is drawn once its close button's picture shows.
        wait_for(lambda: self.shows(parts, "close.png", parts.close), "the skinned caption")
        return program, parts

    def shows(self, parts, picture, box, shot=None):
        width, height, _ = screen.picture(picture)
        left, top = centred(box, width, height)
        shot = shot or parts.shot()
        beneath = shot.pixel(box[0] + 1, top + height // 2)
        return shot.shows_picture(picture, left, top, beneath) >= 0.9

    def assertNear(self, shown, expected, what):
        self.assertTrue(screen.near(shown, expected), "%s: %r on screen, %r expected" % (what, shown, expected))

    def assertCaptionGradient(self, parts, shot):
        """The caption's top and bottom rows, in the middle, where the title does not reach."""
        middle = parts.x + parts.width // 2
        self.assertNear(shot.pixel(middle, parts.caption_top), screen.skin_colour("Caption", "Top"), "caption's top")
        self.assertNear(shot.pixel(middle, parts.caption_bottom), screen.skin_colour("Caption", "Bottom"),
                        "caption's bottom")

    def test_caption_bar_border_icon_and_buttons(self):
        program, parts = self.start()
        shot = parts.shot()
        shot.save(pathlib.Path(winprogram.args.work) / "caption.png")
        self.assertCaptionGradient(parts, shot)
        middle = parts.x + parts.width // 2
        self.assertTrue(self.shows(parts, PROGRAM_ICON, parts.icon, shot), "the program's icon")
        for picture, box in (("minimize.png", parts.minimize), ("close.png", parts.close)):
            with self.subTest(picture=picture):
                self.assertTrue(self.shows(parts, picture, box, shot))
        # Across the middle of each side, the frame picture's own edge.
        width, height, pixels = screen.picture(SKIN["Frame"]["Picture"])
        right, bottom = parts.x + parts.width - 1, parts.y + parts.height - 1
        middle_y = (parts.caption_bottom + bottom) // 2
        for depth in range(BORDER):
            sides = [("left", (parts.x + depth, middle_y), pixels[height // 2][depth]),
                     ("right", (right - depth, middle_y), pixels[height // 2][width - 1 - depth]),
                     ("top", (middle, parts.y + depth), pixels[depth][width // 2]),
                     ("bottom", (middle, bottom - depth), pixels[height - 1 - depth][width // 2])]
            for side, point, expected in sides:
                with self.subTest(side=side, depth=depth):
                    self.assertNear(shot.pixel(*point), expected, "the border")

    def test_the_client_area_and_the_controls_stay_where_the_layout_puts_them(self):
        program, parts = self.start()
        client = program.state["client"]
        self.assertEqual(client[2:], CLIENT_SIZE)
        self.assertEqual(client[:2], [parts.x + BORDER, parts.y + BORDER + CAPTION])
        for cls, text, place in STORED_PLACES:
            with self.subTest(control=text):
                rect = program.control(cls, text)["rect"]
                self.assertEqual([rect[0] - client[0], rect[1] - client[1], rect[2], rect[3]], place)

    def test_a_caption_button_hovered_and_pressed_then_released_elsewhere_does_nothing(self):
        cases = [("minimize", "ButtonHover", "ButtonPressed"), ("close", "CloseHover", "CloseHover")]
        program, parts = self.start()
        for name, hover, pressed in cases:
            with self.subTest(button=name):
                box = getattr(parts, name)
                point = button_ground(box)
                ground = parts.shot().pixel(*point)
                xdotool("mousemove", "--sync", *winprogram.centre(box))
                wait_for(lambda: screen.near(parts.shot().pixel(*point),
                                             screen.over(screen.skin_colour("Caption", hover), ground)), "the hover")
                if name == "minimize":
                    parts.shot().save(pathlib.Path(winprogram.args.work) / "hovered.png")
                xdotool("mousedown", 1)
                wait_for(lambda: screen.near(parts.shot().pixel(*point),
                                             screen.over(screen.skin_colour("Caption", pressed), ground)),
                         "the pressed button")
                if name == "minimize":
                    parts.shot().save(pathlib.Path(winprogram.args.work) / "pressed.png")
                xdotool("mousemove", "--sync", *winprogram.centre(program.state["client"]))
                wait_for(lambda: screen.near(parts.shot().pixel(*point), ground), "the button let go of")
                xdotool("mouseup", 1)
                # The program handles its input in order: a later click on a title has been
                # handled once the title is selected.
                winprogram.click(probe("item", "2")["rect"])
                wait_for(lambda: program.refresh()["titles"]["selected"] == 2, "the click after")
                self.assertIsNone(program.process.poll())
                self.assertEqual(program.state["window"], [parts.x, parts.y, parts.width, parts.height])
                winprogram.click(probe("item", "0")["rect"])
                wait_for(lambda: program.refresh()["titles"]["selected"] == 0, "the title list again")

    def test_the_system_menu_opens_from_the_keyboard_the_icon_and_the_caption(self):
        program, parts = self.start()
        icon_below = [parts.icon[0], parts.icon[1] + parts.icon[3]]
        caption_point = [parts.x + parts.width // 2, parts.y + BORDER + CAPTION // 2]

        def by_key():
            key("alt+space")

        def by_icon():
            winprogram.click(parts.icon)

        def by_right_click():
            xdotool("mousemove", "--sync", *caption_point)
            xdotool("click", 3)

        cases = [("Alt+Space", by_key, icon_below), ("icon", by_icon, icon_below),
                 ("right click", by_right_click, caption_point)]
        for name, open_menu, place in cases:
            with self.subTest(opened_by=name):
                open_menu()
                menu = wait_for(lambda: probe("menu"), "the system menu")
                self.assertEqual(menu["rect"][:2], place)
                # Wine keeps a menu's entries in the process that made it, where tst_window reads
                # them; Windows lets the probe read them too.
                if menu["items"] is not None:
                    self.assertEqual([(item["text"], item["enabled"]) for item in menu["items"]], MENU_ENTRIES)
                rect = menu["rect"]
                shot = screen.Shot(rect)
                if name == "Alt+Space":
                    shot.save(pathlib.Path(winprogram.args.work) / "menu.png")
                self.assertNear(shot.pixel(rect[0], rect[1] + rect[3] // 2), screen.skin_colour("Menu", "SystemBorder"),
                                "the menu's outline")
                self.assertNear(shot.pixel(rect[0] + rect[2] - 3, rect[1] + rect[3] // 2),
                                screen.skin_colour("Menu", "Background"), "the menu's ground")
                key("Escape")
                wait_for(lambda: not probe("menu"), "the menu to close")
                self.assertIsNone(program.process.poll())

    def test_the_window_closes_by_its_keys_and_its_icon(self):
        def alt_f4(parts):
            key("alt+F4")

        def menu_key(parts):
            key("alt+space")
            wait_for(lambda: probe("menu"), "the system menu")
            key("c")

        def icon_double_click(parts):
            xdotool("mousemove", "--sync", *winprogram.centre(parts.icon))
            xdotool("click", "--repeat", 2, "--delay", 80, 1)

        for name, close in [("Alt+F4", alt_f4), ("the menu's key", menu_key), ("a double click", icon_double_click)]:
            with self.subTest(closed_by=name):
                program, parts = self.start()
                close(parts)
                self.assertEqual(program.process.wait(60), 0)

    def test_a_drag_on_the_caption_moves_the_window(self):
        program, parts = self.start()
        start = [parts.x + parts.width // 2, parts.y + BORDER + CAPTION // 2]
        xdotool("mousemove", "--sync", *start)
        xdotool("mousedown", 1)
        xdotool("mousemove", "--sync", start[0] + 40, start[1] + 30)
        xdotool("mouseup", 1)
        moved = [parts.x + 40, parts.y + 30, parts.width, parts.height]
        wait_for(lambda: program.refresh()["window"] == moved, "the window at its new place")
        self.assertEqual(program.state["client"][2:], CLIENT_SIZE)

    def test_the_error_box_has_the_skins_caption_and_its_button_still_closes_it(self):
        with winprogram.broken_program("错误 目录"):
            box = wait_for(lambda: probe("boxes"), "the error box")[0]
            parts = Parts(box["window"], minimize=False)
            wait_for(lambda: self.shows(parts, "close.png", parts.close), "the skinned caption of the box")
            shot = parts.shot()
            shot.save(pathlib.Path(winprogram.args.work) / "error-box.png")
            self.assertCaptionGradient(parts, shot)
            # A box without an icon of its own shows the skin's.
            self.assertTrue(self.shows(parts, SKIN["Caption"]["Icon"], parts.icon, shot))
            self.assertEqual(box["client"][:2], [parts.x + BORDER, parts.y + BORDER + CAPTION])
            winprogram.click(box["button"])
            wait_for(lambda: probe("state"), "the window after the box")


if __name__ == "__main__":
    unittest.main(argv=winprogram.parse_arguments())
