"""Keys typed fast give what the same keys typed slowly give. Each burst is typed into fresh
documents at 1, 5, 15 and 80 ms per key, and once at 450 ms, as a slow typist's; every document is
then saved and its file read back. A failure names the burst, the speed, the document and the
field, with both values. The bursts are the roads where a key arrives while what the key before it
started is still on its way: a question opened and answered, a document closed and the next one
coming to the front, a dialog opened and closed, a command reading the boxes, a check pointing at a
box, a document maximized and restored in the middle of a number."""
import os
import shutil
import unittest

import harness
import test_focus_and_answers
from test_focus_and_answers import design_record

SLOW_MS = 450
FAST_MS = (1, 5, 15, 80)
# Tab stops from 計算書タイトル to 土かぶり in a flexible pipe's case.
TABS_TO_COVER = 15
MAIN_SIZE = (1270, 1000)


def number(text):
    """The key names of a number typed."""
    return ["period" if c == "." else c for c in text]


# Each burst: its name, how many documents (each in 土かぶり, its text selected; the last one in
# front, maximized when asked), and its keys.
BURSTS = [
    ("a close answered はい", 3, True, ["9", "ctrl+F4", "y", *number("2.722")]),
    ("a close answered いいえ", 3, True, ["9", "ctrl+F4", "n", *number("2.722")]),
    ("a close by the 閉じる button, いいえ", 3, False, ["9", "alt+q", "n", *number("2.722")]),
    # The options dialog's boxes run on by Enter to OK, which Enter presses.
    ("the options dialog opened and closed among typing", 1, False,
     [*number("1.2"), "alt+t", "o", *number("19"), "Return", "Return", "Return", "Return", *number(".566")]),
    ("計算する, typing, Escape", 1, False, [*number("4.166"), "alt+c", "1", "2", "Escape", "7"]),
    ("a refusal answered by key, then a value", 1, False, [*number("150"), "alt+c", "q", *number("2.5")]),
    ("maximize and restore in the middle of a number", 1, False,
     [*number("1.4"), "ctrl+F10", "5", "ctrl+F5", "6", "Tab", *number("0.8")]),
]

# The bursts typed once more squeezed (the case whose name says burst), at the fastest speeds: a
# question, a message and a dialog that open and close among the keys, where keys reach the program
# while no window of its own has the keyboard. Quiet, the whole table types them.
SQUEEZED_BURSTS = ("a close answered いいえ", "計算する, typing, Escape", "a refusal answered by key, then a value")
SQUEEZED_MS = (1, 15)


class KeyBursts(harness.DesktopTestCase):
    place_main = test_focus_and_answers.FocusAndAnswers.place_main

    def keys(self, *keys, delay=20):
        self.desktop.activate(self.main)
        self.desktop.xdotool("key", "--delay", str(delay), *keys)

    def start(self, count, maximized):
        """`count` copies of a flexible case, each left in 土かぶり; the last one in front."""
        source = self.design_file("flexible")
        folder = os.path.join(self.work, f"run{len(self.programs)}")
        os.makedirs(folder)
        self.files = []
        for n in range(1, count + 1):
            self.files.append(os.path.join(folder, f"case{n}.PIPEDATA"))
            shutil.copy(source, self.files[-1])
        self.program = self.start_program(*self.files)
        self.main = self.main_window(self.program)
        self.place_main(self.main, 0, 0, *MAIN_SIZE)
        for n in range(1, count + 1):
            self.desktop.send_keys(self.main, "alt+w", str(n))
            self.keys(*["Tab"] * TABS_TO_COVER)
        if maximized:
            self.desktop.send_keys(self.main, "ctrl+F10")
            harness.wait_for(lambda: "[" in self.desktop.title(self.main), 10, "the document maximized")

    def outcome(self, burst, delay):
        """Types the burst at `delay` ms per key into fresh documents; every document still open
        is saved. Returns each file's record, or a failure's words."""
        what, count, maximized, keys = burst
        self.start(count, maximized)
        try:
            return self.typed(count, keys, delay)
        finally:
            self.program.kill()
            harness.wait_for(lambda: not self.desktop.windows(harness.MAIN_TITLE), 10, "the program's windows gone")

    def typed(self, count, keys, delay):
        self.keys(*keys, delay=delay)
        # The closes close the document in front, the last one opened; the window list names the
        # others in the order they were opened.
        open_files = self.files[:count - sum(1 for k in keys if k in ("ctrl+F4", "alt+q"))]
        for n, path in enumerate(open_files, start=1):
            # This document's own file: the burst's keys may still be at work (a save its question
            # asked for), and another file written meanwhile is no sign of this one's save.
            before = os.stat(path).st_mtime_ns
            try:
                self.desktop.send_keys(self.main, "alt+w", str(n), "alt+f", "s")
                harness.wait_for(lambda: os.stat(path).st_mtime_ns != before, 10, f"document {n} saved")
            except AssertionError:
                titles = [self.desktop.title(w) for w in self.desktop.dialogs()]
                return f"document {n} could not be saved after the burst; windows open: {titles}"
        return {os.path.basename(path): design_record(path) for path in self.files}

    def compare(self, bursts, speeds):
        failures = []
        for burst in bursts:
            slow = self.outcome(burst, SLOW_MS)
            self.assertIsInstance(slow, dict, f"{burst[0]}, typed slowly: {slow}")
            for delay in speeds:
                fast = self.outcome(burst, delay)
                if not isinstance(fast, dict):
                    failures.append(f"{burst[0]}, {delay} ms per key: {fast}")
                    continue
                for document, record in slow.items():
                    for field, value in record.items():
                        if fast[document][field] != value:
                            failures.append(f"{burst[0]}, {delay} ms per key: {document} {field} "
                                            f"{fast[document][field]!r}, typed slowly {value!r}")
        self.assertEqual(failures, [], "\n".join(failures))

    def test_every_road_typed_fast_gives_what_it_gives_typed_slowly(self):
        self.compare(BURSTS, FAST_MS)

    @unittest.skipUnless(harness.SQUEEZED, "typed quiet by the whole table")
    def test_window_bursts_typed_fast_on_a_busy_machine(self):
        chosen = [burst for burst in BURSTS if burst[0] in SQUEEZED_BURSTS]
        self.assertEqual(len(chosen), len(SQUEEZED_BURSTS), "a squeezed burst the table lacks")
        self.compare(chosen, SQUEEZED_MS)


if __name__ == "__main__":
    unittest.main()
