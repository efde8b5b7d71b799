#pragma once
// Which control a document is taken up in when it comes to the front again: the one the user
// chose last, and only the user. The toolkit moves the focus about on its own while it shows,
// hides, maximizes, restores, arranges and activates windows, and when a box, a dialog or another
// program hands the focus back; none of those moves is a choice, and none changes the box.
// Documents and controls are plain handles here, so that the rule is tested without a window.
#include <utility>
#include <vector>

#include "ui/layer.h"

namespace tovakin::gui {

// How the focus came to a control of a document.
enum class FocusMove {
  UserKey,        // a key of the user reached the control that has the focus
  UserClick,      // the user pressed the mouse on the control
  UserTab,        // the control took the focus while a plain Tab, Shift+Tab or Enter of the user was handled
  OnUsersBehalf,  // the program put the focus there for the user (a check, a refused value, いいえ)
  Toolkit,        // any other move: hiding, showing, arranging, activating, a window handing it back
};

// A key press, as far as the box it reaches is concerned. Which keys a box takes is learnt from a
// box itself, given the key (lessonOf(const QKeyEvent&) in document_focus.h), never from a list
// of keys: the platform's line-editing keys (Ctrl+U, Ctrl+K on X11) are a box's as much as paste.
struct KeySeen {
  bool command = false;  // Ctrl, Alt or Meta held
  bool access = false;   // a character held with Alt or Meta: a menu's access key (Alt+W)
  bool move = false;     // Tab, Shift+Tab, Return or Enter
  bool claimed = false;  // the box claims it before the window's shortcuts (paste, undo, the caret's keys)
  bool taken = false;    // the box's own key handling takes it (a character, Ctrl+K, a list's Down)
};

// What a key says about the box the user works in. The one rule of which keys a box takes: the
// user's box is learnt from them, and they bring a box out of view into view. (Every key waits
// while the box is being given back: key_gate_rules.h.)
enum class KeyLesson {
  Nothing,  // not the box's (switching documents, a menu, a modifier, a function key): nothing learnt
  Typing,   // the box takes it: it is the user's box
  Move,     // the box takes it as a move: the box the focus then goes to is the user's
};

// A box would type a character held with Alt, but the menus take it first; a key the box claims
// is the box's whatever is held with it.
constexpr KeyLesson lessonOf(const KeySeen& key) {
  if (key.claimed) return KeyLesson::Typing;
  if (key.move) return key.command ? KeyLesson::Nothing : KeyLesson::Move;
  if (key.access) return KeyLesson::Nothing;
  return key.taken ? KeyLesson::Typing : KeyLesson::Nothing;
}

// The user's box of every document. Control{} stands for none: a document never worked in is
// left to the toolkit (its first control).
//
// It also says whether the box the focus comes back to is taken up as the user left it (text,
// caret and selection) or arrived at afresh (its text selected, so that typing replaces it): the
// focus that left the user's box of the document in front without a choice of the user (another
// program took the keyboard; the document was maximized or restored, which hides and shows it)
// comes back as it left. A switch of documents, another box chosen, and a menu or another window
// of the program taking the keyboard (its command may change the box) make the next return an
// arrival. A menu left without a command changed nothing: the focus comes back as it left.
template <class Document, class Control>
class UsersBoxes {
 public:
  void moved(FocusMove how, Document document, Control control) {
    if (how == FocusMove::Toolkit || !control) return;
    if (control != resumable_) resumable_ = Control{};
    for (auto& [d, c] : boxes_) {
      if (d != document) continue;
      c = control;
      return;
    }
    boxes_.emplace_back(document, control);
  }

  void closed(Document document) {
    std::erase_if(boxes_, [&](const auto& kept) { return kept.first == document; });
    if (document == front_) {
      front_ = Document{};
      resumable_ = Control{};
    }
  }

  // A document came to the front (again).
  void activated(Document document) {
    if (document == front_) return;
    front_ = document;
    resumable_ = Control{};
  }

  // The focus left a control of a document without the user choosing another; only the user's
  // box of the document in front counts (a box the toolkit passed the focus to changes nothing),
  // and only once it has been arrived at since a menu or a window took the keyboard.
  void left(Document document, Control control) {
    if (control && !arriving_ && document == front_ && boxOf(document) == control) resumable_ = control;
  }

  // A command of a menu ran, or another window of the program took the keyboard.
  void interrupted() {
    resumable_ = Control{};
    arriving_ = true;
  }

  // The control takes the focus: whether it is taken up as the user left it. Otherwise the
  // user's box is arrived at afresh, and its leaving counts again.
  bool returning(Document document, const Control& control) {
    const bool users = control && document == front_ && boxOf(document) == control;
    if (users && control == resumable_) return true;
    if (users) arriving_ = false;
    return false;
  }

  Control boxOf(Document document) const {
    for (const auto& [d, c] : boxes_)
      if (d == document) return c;
    return Control{};
  }

  // Once an activation has settled: the control to give the focus to, or Control{} to leave it
  // where it is. `focused` is the focus now; `focusOurs` says whether it is the documents' own
  // to take (in the documents' window, or nowhere), not the user's in some other window.
  Control giveBack(Document active, const Control& focused, bool focusOurs) const {
    Control box = boxOf(active);
    if (!box || !focusOurs || box == focused) return Control{};
    return box;
  }

 private:
  std::vector<std::pair<Document, Control>> boxes_;
  Document front_{};
  Control resumable_{};
  bool arriving_ = false;  // a menu or a window took the keyboard, and the box is not yet back
};

}  // namespace tovakin::gui
