#!/usr/bin/env python3
"""The real Vintrel.exe under Wine with its skin: the title list's frame, its selected row and
its scroll bar in the skin's colours and pictures, scrolling by wheel, arrow and thumb as
before with the thumb drawn where it lands, and the find box's edit framed by the skin while
the box keeps drawing its own rows. Each check reads the screen back against the skin's
description and pictures; the shots are kept in the work folder for a person to look at."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import screen  # noqa: E402
import tst_win_program as winprogram  # noqa: E402
from tst_win_program import click, key, probe, wait_for, xdotool  # noqa: E402

TITLE_LIST = "寓言故事标题"


def colour(part, name):
    return screen.skin_colour(part, name)


def move_to(x, y):
    xdotool("mousemove", "--sync", x, y)


class ScrollBar:
    """The title list's vertical bar as the screen shows it: found in the list's middle row as
    the run of the track's colour inside the frame, its arrows as long as it is wide."""

    def __init__(self, shot, list_rect):
        x, y, width, height = list_rect
        middle = y + height // 2
        track = colour("ScrollBar", "Track")
        right = x + width - 1
        while right > x and not screen.near(shot.pixel(right, middle), track):
            right -= 1
        left = right
        while left > x and screen.near(shot.pixel(left - 1, middle), track):
            left -= 1
        self.left, self.right = left, right + 1
        # The frame is as deep at the top and the bottom as at the right.
        depth = x + width - self.right
        self.top, self.bottom = y + depth, y + height - depth
        self.width = self.right - self.left
        self.x = self.left + self.width // 2

    def arrow_shown(self, shot, name):
        """The largest share of the arrow's picture that the screen shows over the arrow's colour,
        centred across the bar, at the bar's end: its arrow areas are as long as the system
        makes them, so the picture is looked for along the first two widths from that end."""
        w, h, _ = screen.picture(name)
        left = self.left + (self.width - w) // 2
        if name == screen.description()["ScrollBar"]["Up"]:
            tops = range(self.top, self.top + 2 * self.width - h)
        else:
            tops = range(self.bottom - 2 * self.width, self.bottom - h)
        return max(shot.shows_picture(name, left, top, colour("ScrollBar", "Arrow")) for top in tops)

    def thumb(self, shot):
        """(top, bottom) of the run of the thumb's colours along the bar's middle, or None."""
        colours = (colour("ScrollBar", "Thumb"), colour("ScrollBar", "ThumbHover"))
        run = [y for y in range(self.top + self.width, self.bottom - self.width)
               if any(screen.near(shot.pixel(self.x, y), c) for c in colours)]
        return (run[0], run[-1] + 1) if run else None


class TestSkinLists(winprogram.TestProgram):
    def list_rect(self, program):
        return program.control("ListBox", TITLE_LIST)["rect"]

    def shot_of(self, program):
        return screen.Shot(self.list_rect(program))

    def park_pointer(self, program):
        """The pointer away from the list, over the story view."""
        client = program.state["client"]
        move_to(client[0] + client[2] // 2, client[1] + client[3] // 2)

    def wait_shot(self, program, condition, what):
        """The first shot of the title list for which condition holds."""
        return wait_for(lambda: (lambda shot: shot if condition(shot) else None)(self.shot_of(program)), what)

    def keep(self, shot, name):
        shot.save(pathlib.Path(winprogram.args.work) / ("winlists-%s.png" % name))

    def test_the_title_list_is_framed_and_selects_in_the_skins_colours(self):
        program = self.start()
        self.park_pointer(program)
        x, y, width, height = self.list_rect(program)
        frame = (x, y + height // 2)
        self.wait_shot(program, lambda shot: screen.near(shot.pixel(*frame), colour("List", "Border")), "the list's frame")
        # The reading position is saved exactly as without the skin.
        row = self.click_sixth_title(program)
        self.park_pointer(program)
        rx, ry, rw, rh = row["rect"]
        row_end = (rx + rw - 3, ry + rh // 2)
        below = (rx + rw - 3, ry + rh + rh // 2)
        shot = self.wait_shot(program, lambda shot: (
            screen.near(shot.pixel(*row_end), colour("List", "Selection"))
            and screen.near(shot.pixel(*below), colour("List", "Background"))
            and screen.near(shot.pixel(*frame), colour("List", "FocusBorder"))), "the selected row and the focused frame")
        self.keep(shot, "selected")
        # Inside the line, the rest of the sunken edge takes the list's ground.
        self.assertTrue(screen.near(shot.pixel(frame[0] + 1, frame[1]), colour("List", "Background")))
        self.assertEqual(program.exit(), 0)

    def test_the_scroll_bar_shows_the_skins_track_arrows_and_thumb(self):
        program = self.start()
        self.park_pointer(program)
        shot = self.wait_shot(program, lambda shot: ScrollBar(shot, self.list_rect(program)).thumb(shot), "the thumb")
        bar = ScrollBar(shot, self.list_rect(program))
        self.assertGreaterEqual(bar.width, 8)
        for arrow in ("Up", "Down"):
            with self.subTest(arrow=arrow):
                self.assertGreater(bar.arrow_shown(shot, screen.description()["ScrollBar"][arrow]), 0.9)
        self.keep(shot, "scrollbar")
        top, bottom = bar.thumb(shot)
        centre = (bar.x, (top + bottom) // 2)
        self.assertTrue(screen.near(shot.pixel(*centre), colour("ScrollBar", "Thumb")))
        self.assertTrue(screen.near(shot.pixel(bar.x, bottom + 1), colour("ScrollBar", "Track")))
        move_to(*centre)
        hovered = self.wait_shot(program, lambda shot: screen.near(shot.pixel(*centre), colour("ScrollBar", "ThumbHover")),
                                 "the hovered thumb")
        self.keep(hovered, "thumb-hovered")
        self.park_pointer(program)
        self.wait_shot(program, lambda shot: screen.near(shot.pixel(*centre), colour("ScrollBar", "Thumb")),
                       "the thumb after the pointer left")
        self.assertEqual(program.exit(), 0)

    def test_scrolling_moves_the_top_row_and_the_drawn_thumb_with_it(self):
        program = self.start()
        self.park_pointer(program)
        rect = self.list_rect(program)
        first = self.wait_shot(program, lambda shot: ScrollBar(shot, rect).thumb(shot), "the thumb")
        bar = ScrollBar(first, rect)
        length = bar.thumb(first)[1] - bar.thumb(first)[0]

        def wheel():
            move_to(rect[0] + rect[2] // 3, rect[1] + rect[3] // 2)
            for _ in range(3):
                xdotool("click", 5)

        def arrow():
            click([bar.left, bar.bottom - bar.width, bar.width, bar.width])

        def drag():
            top, bottom = bar.thumb(self.shot_of(program))
            x, y = bar.x, (top + bottom) // 2
            move_to(x, y)
            xdotool("mousedown", 1)
            move_to(x, y + 30)
            move_to(x, y + 60)
            xdotool("mouseup", 1)

        for name, scroll in (("wheel", wheel), ("arrow", arrow), ("drag", drag)):
            with self.subTest(way=name):
                before = program.refresh()["titles"]["top"]
                thumb_before = bar.thumb(self.shot_of(program))
                scroll()
                self.park_pointer(program)
                top = wait_for(lambda: (lambda t: t if t > before else None)(program.refresh()["titles"]["top"]),
                               "the list to scroll by " + name)
                if name == "arrow":
                    self.assertEqual(top, before + 1)
                # The thumb the skin draws has moved down with the list, kept its length and its
                # colour (the pointer has left it), with the track just above it: the system's
                # own thumb no longer shows.
                def followed(shot):
                    thumb = bar.thumb(shot)
                    return (thumb and thumb[0] > thumb_before[0] and abs((thumb[1] - thumb[0]) - length) <= 1
                            and screen.near(shot.pixel(bar.x, (thumb[0] + thumb[1]) // 2), colour("ScrollBar", "Thumb"))
                            and screen.near(shot.pixel(bar.x, thumb[0] - 3), colour("ScrollBar", "Track")))
                shot = self.wait_shot(program, followed, "the thumb to follow the list")
                self.assertEqual(program.refresh()["titles"]["selected"], -1)
        self.keep(shot, "scrolled")
        self.assertFalse(self.position_file().exists())
        self.assertEqual(program.exit(), 0)

    def test_the_find_box_edit_is_framed_by_the_skin_and_its_rows_are_its_own(self):
        program = self.start()
        self.park_pointer(program)
        key("ctrl+f")
        self.assertTrue(wait_for(lambda: (probe("find") or {}).get("visible"), "the find box"))
        self.assertEqual(winprogram.wine(winprogram.args.probe, "type", "狐狸")[0], 0)
        box = wait_for(lambda: (lambda b: b if b["rows"] else None)(probe("find")), "the results")
        ex, ey, ew, eh = box["editRect"]
        lx, ly, lw, lh = box["listRect"]
        first = box["rects"][0]
        # The selected result in the find box's own mark colour, not the list's selection.
        box_mark = (0xe3, 0xc2, 0x8f)
        whole = (min(ex, lx), ey, max(ex + ew, lx + lw) - min(ex, lx), ly + lh - ey)
        shot = wait_for(lambda: (lambda s: s if (
            screen.near(s.pixel(ex, ey + eh // 2), colour("Edit", "FocusBorder"))
            and screen.near(s.pixel(ex + 1, ey + eh // 2), colour("Edit", "Background"))
            and screen.near(s.pixel(ex + ew - 4, ey + eh // 2), colour("Edit", "Background"))
            and screen.near(s.pixel(first[0] + first[2] - 3, first[1] + 2), box_mark)
            and screen.near(s.pixel(lx, ly + lh // 2), colour("List", "Border"))) else None)(screen.Shot(whole)),
            "the find box in the skin's frames")
        self.keep(shot, "findbox")
        key("Escape")
        wait_for(lambda: not probe("find")["visible"], "the box to close")
        self.assertEqual(program.exit(), 0)


if __name__ == "__main__":
    argv = winprogram.parse_arguments()
    own = sorted(name for name in vars(TestSkinLists) if name.startswith("test_"))
    unittest.main(argv=argv, defaultTest=["TestSkinLists." + name for name in own])
