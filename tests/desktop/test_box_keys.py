"""Every key that changes a document box on the real X platform (the standard key sequences'
bindings, X11's line-editing keys) waits during a switch of documents and brings its box into view
first; a failure names the key. The documents run in the windows' test program (BoxKeysOnX,
tests/ui/box_keys_test.cpp) on this harness's X server and window manager."""
import os
import subprocess
import unittest

import harness


class BoxKeys(unittest.TestCase):
    def test_a_key_that_changes_the_box_waits_during_a_switch_and_brings_the_box_into_view(self):
        program = os.environ.get("TOVAKIN_UI_TESTS")
        if not program or not os.path.isfile(program):
            self.fail("TOVAKIN_UI_TESTS does not name the windows' test program (build the target test_ui)")
        desktop = harness.Desktop().start()
        try:
            done = subprocess.run([program, "--gtest_filter=BoxKeysOnX.*"], env=desktop.env({"QT_QPA_PLATFORM": "xcb", **harness.LEAK_CHECK}),
                                  capture_output=True, text=True, timeout=harness.scaled(300))
        finally:
            desktop.stop()
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("[  PASSED  ] 1 test.", done.stdout, f"not run on the X platform:\n{done.stdout}")


if __name__ == "__main__":
    unittest.main()
