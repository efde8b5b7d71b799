// The key gate: a key acts only once what the keys before it started has settled.
#include "ui/key_gate_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace tovakin::gui {
namespace {

// From a settled moment (a box of the active window has the focus, its text selected), one thing
// changed at a time: whether keys may act then.
TEST(KeyGate, AKeyActsOnlyOnceTheWindowsAndTheFocusHaveSettled) {
  const KeySettling settled{.turns = kTurnsToSettle, .keyboardOurs = true, .focusInControl = true,
                            .controlToFocus = true};
  ASSERT_TRUE(keysSettled(settled));
  using Change = std::function<void(KeySettling&)>;
  const std::vector<std::tuple<const char*, Change, bool>> rows = {
      {"what the last key posted has not run", [](KeySettling& s) { s.turns = kTurnsToSettle - 1; }, false},
      {"a question just closed: no window has the keyboard", [](KeySettling& s) { s.keyboardOurs = false; }, false},
      {"a dialog up, the keyboard not yet its", [](KeySettling& s) { s.modalWaiting = true; }, false},
      {"the focus nowhere in a window with controls", [](KeySettling& s) { s.focusInControl = false; }, false},
      {"the focus nowhere in a window without controls",
       [](KeySettling& s) { s.focusInControl = s.controlToFocus = false; }, true},
      {"the box not yet selected", [](KeySettling& s) { s.selectionPending = true; }, false},
      {"a document's box on its way back", [](KeySettling& s) { s.windowSettling = true; }, false},
      {"a menu open: it has the keyboard", [](KeySettling& s) { s.keyboardOurs = false; s.popupOpen = true; }, true},
      {"waited past any settling", [](KeySettling& s) { s.keyboardOurs = false; s.overdue = true; }, true},
  };
  for (const auto& [what, change, acts] : rows) {
    KeySettling moment = settled;
    change(moment);
    EXPECT_EQ(keysSettled(moment), acts) << what;
  }
}

// A window with the keyboard going: the keyboard is handed to its opener before it goes, through it
// when the toolkit alone took it for the window with the keyboard.
TEST(KeyGate, AGoingWindowHandsTheKeyboardToItsOpener) {
  using enum KeyboardHandOver;
  const std::vector<std::tuple<const char*, GoingWindow, KeyboardHandOver>> rows = {
      {"the keys go to it", {.keysToIt = true, .toolkitsFocus = true}, ToOpener},
      {"the keys go to it, the toolkit not told yet", {.keysToIt = true}, ToOpener},
      {"answered before the keyboard came", {.keysToOpener = true, .toolkitsFocus = true}, ThroughWindow},
      {"shown without the keyboard", {.keysToOpener = true}, None},
      {"the keys go to another program", {.toolkitsFocus = true}, None},
  };
  for (const auto& [what, going, handOver] : rows) EXPECT_EQ(handOverOf(going), handOver) << what;
}

}  // namespace
}  // namespace tovakin::gui
