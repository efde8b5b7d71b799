#pragma once
// The one gate every key of the user passes before it reaches a window: a key acts only once the
// effects of the keys before it have settled, as a slow typist's would. Keys typed ahead reach the
// program between any two of its queued steps (a window mapped but not yet given the keyboard, a
// question just closed and the focus nowhere, a document's box on its way back, a box's text not
// yet selected): let through at once, they land in the wrong window or box, or nowhere. So each
// key waits, in the order typed, whatever its kind (characters, editing keys, answers, access keys,
// commands), until what the keys before it started has settled. The oracle is the same keys typed
// slowly. The moment is plain data here, so that the rule is tested without a window.
#include "ui/layer.h"

namespace tovakin::gui {

// Turns of the event loop a key is given to post and run what it starts (a command queued on a
// zero timer, the focus moves the toolkit posts), before the next key may act.
inline constexpr int kTurnsToSettle = 2;

// Where the program stands after the last key that acted.
struct KeySettling {
  int turns = 0;                  // turns of the event loop run since that key
  bool keyboardOurs = false;      // a window of the program is active and has the keyboard
  bool modalWaiting = false;      // a modal window is up, but the keyboard is still another's
  bool popupOpen = false;         // a menu or a list's popup has the keyboard
  bool focusInControl = false;    // a control of the active window has the focus
  bool controlToFocus = false;    // the active window has a control that can take the focus
  bool selectionPending = false;  // the box with the focus has not yet selected its text on taking it
  bool windowSettling = false;    // a window acts on its own still: a document's box on its way back,
                                  // a button pressed by its access key about to click
  bool overdue = false;           // the keys have waited past any settling: a hang is broken, not a rule
};

constexpr bool keysSettled(const KeySettling& s) {
  if (s.turns < kTurnsToSettle) return false;
  if (s.popupOpen) return true;
  if (s.overdue) return true;
  if (!s.keyboardOurs || s.modalWaiting) return false;
  if (s.windowSettling || s.selectionPending) return false;
  // The focus nowhere in a window that has controls: one of them is about to get it.
  return s.focusInControl || !s.controlToFocus;
}

// A key press or release of the user reaching the program.
struct KeyArrival {
  bool keysWaiting = false;  // keys typed before it wait still
  bool settled = false;      // keysSettled of the moment
  bool mousePress = false;   // not a key: a press of the mouse
};

enum class GateTurn {
  Pass,        // the key goes where the focus is, now
  Wait,        // the key waits behind the keys before it, or for their effects to settle
  KeysFirst,   // a press of the mouse: the waiting keys go first, each to where the focus then is
};

constexpr GateTurn gateTurnOf(const KeyArrival& a) {
  if (a.mousePress) return a.keysWaiting ? GateTurn::KeysFirst : GateTurn::Pass;
  return a.keysWaiting || !a.settled ? GateTurn::Wait : GateTurn::Pass;
}

// A window with the keyboard going (a question answered, a dialog closed) and where the window
// system sends the keys the moment before it goes.
struct GoingWindow {
  bool keysToIt = false;      // to the going window
  bool keysToOpener = false;  // to the window that opened it
  bool toolkitsFocus = false; // the toolkit takes the going window for its window with the keyboard
};

enum class KeyboardHandOver {
  None,            // the keyboard was never the going window's
  ToOpener,        // to the opener at once: left to the window manager, the keys would go to no
                   // window of the program until it has seen the window go
  ThroughWindow,   // to the going window and back to the opener: the keyboard never left the opener
                   // (the window answered before the window manager gave it the keyboard), so
                   // nothing would tell the toolkit it came back, and the keys would wait for ever
};

constexpr KeyboardHandOver handOverOf(const GoingWindow& w) {
  if (w.keysToIt) return KeyboardHandOver::ToOpener;
  if (w.toolkitsFocus && w.keysToOpener) return KeyboardHandOver::ThroughWindow;
  return KeyboardHandOver::None;
}

}  // namespace tovakin::gui
