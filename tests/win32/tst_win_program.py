#!/usr/bin/env python3
"""The real Vintrel.exe under Wine, as a user meets it: started from a folder whose full path
holds Chinese characters and blanks, read from outside with probe.exe (its window, controls,
title list, message boxes), clicked and typed at with xdotool. Wine's browser launcher points
at a stand-in script that writes down the addresses it is handed.

Wine's helper processes keep inherited output handles open, so every Wine program here
writes into a file, never into a pipe."""

import argparse
import contextlib
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

args = None
CAPTION = "Vintrel1.0.20131109"
POSITION_FILE = "浏览记录.txt"


def wine(*command, timeout=60):
    """Runs a Windows tool (the probe, the registry editor) to its end; its exit code and what
    it printed."""
    with tempfile.TemporaryFile() as out:
        code = subprocess.run([args.tool_wine or args.wine, *command], stdout=out, stderr=subprocess.DEVNULL,
                              stdin=subprocess.DEVNULL, timeout=timeout).returncode
        out.seek(0)
        return code, out.read().decode("utf-8", "replace")


def probe(*command):
    code, out = wine(args.probe, *command)
    return json.loads(out) if code == 0 else None


# The busy machine's deadline, the same as the Qt tests' (tests/BusyMachine.h): it only ends a
# wait that has failed and never measures anything.
BUSY_MACHINE_DEADLINE = 180


def wait_for(condition, what, timeout=BUSY_MACHINE_DEADLINE):
    """The first true value of condition, polled; fails the test after a generous deadline."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, timeout=30)


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


def click(rect, button=1):
    x, y = centre(rect)
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", button)


def key(name):
    xdotool("key", name)


class Program:
    """One run of Vintrel.exe from its folder."""

    def __init__(self, exe):
        self.log = open(pathlib.Path(args.work) / "program.log", "ab")
        self.process = subprocess.Popen([args.wine, str(exe)], stdout=self.log, stderr=self.log,
                                        stdin=subprocess.DEVNULL, cwd=args.work)
        self.state = wait_for(lambda: probe("state"), "the window")

    def refresh(self):
        self.state = probe("state")
        return self.state

    def find(self, cls, text):
        for c in self.state["controls"]:
            if c["class"].lower() == cls.lower() and (text is None or c["text"] == text):
                return c
        return None

    def control(self, cls, text=None):
        found = self.find(cls, text)
        if not found:
            # Read again while the program may still be busy starting.
            found = wait_for(lambda: self.refresh() and self.find(cls, text), "%s %r" % (cls, text))
        return found

    def focused(self):
        self.refresh()
        return next((c for c in self.state["controls"] if c["focused"]), None)

    def exit(self):
        click(self.control("Button", "退出")["rect"])
        return self.process.wait(60)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()


def fresh_program_folder(name):
    """A folder of that name holding only the program: no reading position yet."""
    folder = pathlib.Path(args.work) / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    shutil.copy(args.exe, folder / "Vintrel.exe")
    return folder


@contextlib.contextmanager
def broken_program(folder_name):
    """The program whose catalogue fails as the window is made, started from a folder of that
    name: it shows the error box, then its window. Ended when the block ends."""
    broken = pathlib.Path(args.work) / folder_name
    shutil.rmtree(broken, ignore_errors=True)
    broken.mkdir()
    shutil.copy(args.broken_exe, broken / "Vintrel.exe")
    with open(pathlib.Path(args.work) / "broken.log", "ab") as log:
        process = subprocess.Popen([args.wine, str(broken / "Vintrel.exe")], stdout=log, stderr=log,
                                   stdin=subprocess.DEVNULL)
        try:
            yield process
        finally:
            process.kill()
            process.wait()


class TestProgram(unittest.TestCase):
    def setUp(self):
        # A fresh program folder for every test, whose path holds Chinese characters and blanks.
        self.folder = fresh_program_folder("读者的 故事 集")
        self.opened = pathlib.Path(args.work) / "opened.txt"
        self.opened.unlink(missing_ok=True)
        browser = pathlib.Path(args.work) / "browser.sh"
        browser.write_text('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened)
        browser.chmod(0o755)
        code, _ = wine("reg", "add", "HKCU\\Software\\Wine\\WineBrowser", "/v", "Browsers", "/d", str(browser), "/f")
        self.assertEqual(code, 0)
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.kill()

    def start(self, exe=None):
        program = Program(exe or self.folder / "Vintrel.exe")
        self.programs.append(program)
        return program

    def assertPanel(self, program, panel, text):
        """A panel of the status bar holds text. Where the probe cannot read the program's
        memory (a 32-bit program under qemu), it says so, and only there may it."""
        shown = program.control("msctls_statusbar32")["text"][panel]
        if shown is None and args.panels_unreadable:
            return
        self.assertEqual(shown, text)

    def position_file(self):
        return self.folder / POSITION_FILE

    def test_window_titles_and_exit(self):
        program = self.start()
        state = program.state
        self.assertEqual(state["caption"], CAPTION)
        self.assertEqual(state["titles"]["count"], 631)
        self.assertEqual(state["titles"]["first"], "神射手和狮子")
        self.assertEqual(state["titles"]["last"], "农夫和死神")
        self.assertEqual(state["titles"]["selected"], -1)
        # The bottom row, and the status bar with its two panels, the second one empty.
        for caption in ("退出", "软件更新", "在线故事"):
            self.assertTrue(program.control("Button", caption)["visible"])
        self.assertTrue(program.control("Static", "Pellomir")["visible"])
        self.assertPanel(program, 1, "")
        # The hidden controls stay hidden.
        self.assertFalse(program.control("Button", "Button_Load")["visible"])
        self.assertFalse(program.control("Edit", "1.0.20131109")["visible"])
        self.assertEqual(program.exit(), 0)
        self.assertFalse(self.position_file().exists())

    def click_sixth_title(self, program):
        """Clicks the title 哑 马: the list selects it and its position is saved. The row."""
        row = probe("item", "5")
        self.assertEqual(row["text"], "哑 马")
        click(row["rect"])
        # Code page 936 writes digits as single bytes, with no mark.
        wait_for(lambda: self.position_file().exists() and self.position_file().read_bytes() == b"5",
                 "the reading position")
        self.assertEqual(program.refresh()["titles"]["selected"], 5)
        return row

    def test_a_click_saves_the_position_and_a_restart_shows_it_again(self):
        program = self.start()
        self.click_sixth_title(program)
        self.assertEqual(program.exit(), 0)

        program = self.start()
        self.assertEqual(program.state["titles"]["selected"], 5)
        self.assertPanel(program, 1, "共631篇")
        self.assertEqual(self.position_file().read_bytes(), b"5")
        self.assertEqual(program.exit(), 0)

    def test_a_right_click_selects_nothing(self):
        program = self.start()
        click(probe("item", "3")["rect"], button=3)
        # The program handles its input in order: once a later click on a link has reached the
        # browser, the right click has been handled too.
        click(program.control("Button", "在线故事")["rect"])
        wait_for(lambda: self.opened.exists() and self.opened.read_text().strip(), "the online-stories address")
        self.assertEqual(program.refresh()["titles"]["selected"], -1)
        self.assertFalse(self.position_file().exists())
        self.assertEqual(program.exit(), 0)

    def test_the_links_reach_the_browser_with_their_exact_addresses(self):
        program = self.start()
        click(program.control("Button", "在线故事")["rect"])
        click(program.control("Button", "软件更新")["rect"])
        click(program.control("Static", "Pellomir")["rect"])
        expected = ["http://%s/?qq=Morlenti1.0.20131109" % args.stories_host,
                    "http://%s/?qq=Morlenti1.0.20131109" % args.home_host,
                    "http://%s/Links/Go.asp?ID=NA&qq=Morlenti1.0.20131109" % args.home_host]
        wait_for(lambda: self.opened.exists() and len(self.opened.read_text().splitlines()) >= 3, "three addresses")
        self.assertEqual(sorted(self.opened.read_text().splitlines()), sorted(expected))
        self.assertEqual(program.exit(), 0)

    def test_keyboard_focus_tab_order_and_enter(self):
        program = self.start()
        x, y = centre([*program.state["client"]])
        xdotool("mousemove", "--sync", x, y)
        self.assertEqual(wait_for(program.focused, "the first focus")["text"], "退出")
        def focus_moved_from(previous):
            """The focused control once it is another than previous."""
            def moved():
                focused = program.focused()
                return focused if focused and focused != previous else None
            return wait_for(moved, "the focus to move on from %s" % (previous or {}).get("class"))

        order = []
        focused = program.focused()
        for _ in range(6):
            key("Tab")
            focused = focus_moved_from(focused)
            order.append(focused["class"].lower() if focused["class"] != "Button" else focused["text"])
        # The web view's own window takes the focus inside its host.
        self.assertEqual(order[:3], ["软件更新", "systabcontrol32", "listbox"])
        self.assertEqual(order[4:], ["在线故事", "退出"])
        key("shift+Tab")
        self.assertEqual(focus_moved_from(focused)["text"], "在线故事")
        key("Return")
        wait_for(lambda: self.opened.exists() and self.opened.read_text().strip(), "the online-stories address")
        self.assertEqual(self.opened.read_text().split(), ["http://%s/?qq=Morlenti1.0.20131109" % args.stories_host])

    def test_the_page_keys_switch_pages_from_anywhere_in_the_window(self):
        program = self.start()
        x, y = centre([*program.state["client"]])
        xdotool("mousemove", "--sync", x, y)
        self.assertEqual(wait_for(program.focused, "the first focus")["text"], "退出")

        def shown_page():
            program.refresh()
            shown = [c["text"] for c in program.state["controls"] if c["class"] == "TTabSheet" and c["visible"]]
            return shown[0] if len(shown) == 1 else None

        self.assertEqual(shown_page(), "寓言故事")
        # From Exit, which stays focused: each key from the page the one before it left.
        for keys, page in (("ctrl+Tab", "关于"), ("ctrl+Tab", "寓言故事"), ("ctrl+shift+Tab", "关于"),
                           ("ctrl+Prior", "寓言故事"), ("ctrl+Next", "关于"), ("ctrl+Next", "寓言故事")):
            key(keys)
            wait_for(lambda: shown_page() == page, "%s to show %s" % (keys, page))
            self.assertEqual(program.focused()["text"], "退出")
        # From the story view: its page goes, and the focus moves to the tab row, where the
        # arrows switch pages too.
        # Back from Exit past the online-stories button: the story view's own window.
        view = program.control("TWebBrowser")["rect"]
        key("shift+Tab")
        wait_for(lambda: program.focused()["text"] == "在线故事", "the online-stories button")
        key("shift+Tab")

        def focus_in_view():
            focused = program.focused()
            if not focused:
                return False
            left, top, width, height = focused["rect"]
            return (view[0] <= left and view[1] <= top and left + width <= view[0] + view[2]
                    and top + height <= view[1] + view[3])
        wait_for(focus_in_view, "the focus in the story view")
        key("ctrl+Tab")
        wait_for(lambda: shown_page() == "关于", "the About page")
        self.assertEqual(program.focused()["class"].lower(), "systabcontrol32")
        key("Left")
        wait_for(lambda: shown_page() == "寓言故事", "the stories again")
        self.assertEqual(program.state["titles"]["selected"], -1)
        self.assertEqual(program.exit(), 0)

    def test_the_find_box_chooses_a_story_and_escape_leaves_everything_as_it_was(self):
        program = self.start()
        x, y = centre([*program.state["client"]])
        xdotool("mousemove", "--sync", x, y)
        self.assertEqual(wait_for(program.focused, "the first focus")["text"], "退出")
        before = [c["rect"] for c in program.state["controls"]]

        def box():
            return probe("find")

        def type_in(text):
            self.assertEqual(wine(args.probe, "type", text)[0], 0)

        key("ctrl+f")
        self.assertTrue(wait_for(lambda: box() and box()["visible"], "the find box"))
        # What an input method commits is searched; titles that hold it come first.
        type_in("狐狸")
        found = wait_for(lambda: box()["rows"], "the results")
        self.assertIn("狐狸", found[0].split("：")[0])
        self.assertEqual(box()["count"], "查找结果：找到%d篇" % len(found))
        type_in("月球车")
        wait_for(lambda: box()["count"] == "查找结果：没有找到", "nothing found")
        self.assertEqual(box()["rows"], [])
        type_in("狐狸")
        wait_for(lambda: box()["rows"], "the results again")
        key("Down")
        wait_for(lambda: box()["selected"] == 1, "the second result")
        key("Escape")
        wait_for(lambda: not box()["visible"], "the box to close")
        self.assertEqual(wait_for(program.focused, "the focus back")["text"], "退出")
        self.assertEqual(program.state["titles"]["selected"], -1)
        self.assertEqual([c["rect"] for c in program.state["controls"]], before)
        self.assertFalse(self.position_file().exists())

        # F3, from Exit again; Enter chooses the first result, as a click on its title.
        key("F3")
        self.assertTrue(wait_for(lambda: box()["visible"], "the find box again"))
        type_in("枣红马")
        self.assertEqual(wait_for(lambda: box()["rows"], "the results")[0].split("：")[0], "哑 马")
        key("Return")
        self.assertEqual(wait_for(lambda: self.position_file().exists() and self.position_file().read_bytes(),
                                  "the saved position"), b"5")
        self.assertFalse(box()["visible"])
        program.refresh()
        self.assertEqual(program.state["titles"]["selected"], 5)
        self.assertEqual(program.focused()["class"].lower(), "listbox")

        # A click chooses the result clicked.
        key("ctrl+f")
        self.assertTrue(wait_for(lambda: box()["visible"], "the find box once more"))
        type_in("狐狸")
        shown = wait_for(lambda: box()["rows"] and box(), "the results")
        click(shown["rects"][1])
        wait_for(lambda: not box()["visible"], "the box to close after the click")
        chosen = wait_for(lambda: self.refresh_selected(program, 5), "another title")
        self.assertEqual(probe("item", chosen)["text"], shown["rows"][1].split("：")[0])
        self.assertEqual(wait_for(lambda: self.position_file().read_bytes() != b"5" and self.position_file().read_bytes(),
                                  "the new position"), chosen.encode())

    @staticmethod
    def refresh_selected(program, other_than):
        """The selected title-list row, as text, once it is another than other_than; else None."""
        selected = program.refresh()["titles"]["selected"]
        return str(selected) if selected != other_than else None

    def test_a_failing_catalogue_shows_the_error_box_and_the_window_still_opens(self):
        with broken_program("错误 目录"):
            boxes = wait_for(lambda: probe("boxes"), "the error box")
            self.assertEqual(len(boxes), 1)
            self.assertEqual(boxes[0]["caption"], "Vintrel")
            self.assertIn("List index out of bounds (1)", boxes[0]["texts"])
            self.assertTrue(boxes[0]["icon"])
            click(boxes[0]["button"])
            state = wait_for(lambda: probe("state"), "the window after the box")
            self.assertEqual(state["caption"], CAPTION)
            # The titles up to the broken entry stay, its own included; nothing was restored.
            self.assertEqual(state["titles"]["count"], 3)
            self.assertEqual(state["titles"]["selected"], -1)


def parse_arguments():
    """Takes the options every test of the real program is given; the rest are unittest's."""
    global args
    parser = argparse.ArgumentParser()
    for option in ("--exe", "--broken-exe", "--probe", "--work", "--home-host", "--stories-host"):
        parser.add_argument(option, required=True)
    parser.add_argument("--wine", default=os.environ.get("VINTREL_WINE", "wine"))
    # The tools may run through another command than the program under test.
    parser.add_argument("--tool-wine")
    parser.add_argument("--panels-unreadable", action="store_true")
    args, rest = parser.parse_known_args()
    pathlib.Path(args.work).mkdir(parents=True, exist_ok=True)
    return [sys.argv[0], "-v", *rest]


if __name__ == "__main__":
    unittest.main(argv=parse_arguments())
