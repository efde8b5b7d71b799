// Which keys a box takes, learnt from a box: copies of a document's box and list are given the
// key, and what their own key handling does with it is the answer. A key the toolkit's boxes take
// on this platform (X11's Ctrl+U, Ctrl+K, Ctrl+E) is then held and brings its box into view like
// any other, with no list of keys to keep up to date.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <map>
#include <memory>
#include <tuple>

#include "ui/document_focus.h"

namespace tovakin::gui {
namespace {

std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key, QEvent::Type type) {
  auto copy = std::make_unique<QKeyEvent>(type, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
  // A shortcut override is claimed by accepting it.
  copy->setAccepted(type != QEvent::ShortcutOverride);
  return copy;
}

// A document's box, never shown, with a text and its caret inside it, so that every caret key has
// somewhere to go. It copies nothing to the clipboard (a password box never does); a paste reads it.
class BoxCopy final : public QLineEdit {
 public:
  BoxCopy() {
    setEchoMode(QLineEdit::Password);
    setText(QStringLiteral("12.5 34"));
    setCursorPosition(3);
  }

  // Whether the box claims the key before the window's shortcuts, as it does a paste.
  bool claims(const QKeyEvent& key) {
    const auto claim = copyOf(key, QEvent::ShortcutOverride);
    event(claim.get());
    return claim->isAccepted();
  }

  // Whether the box takes the key, or the key changes its text, caret or selection.
  bool takes(const QKeyEvent& key) {
    const auto state = [this] { return std::tuple(text(), cursorPosition(), selectionStart(), selectionLength()); };
    const auto before = state();
    const auto press = copyOf(key, QEvent::KeyPress);
    keyPressEvent(press.get());
    return press->isAccepted() || state() != before;
  }
};

// A document's list, never shown, on its middle entry: a key takes it when it picks another entry
// or opens the list (which the copy only notes).
class ListCopy final : public QComboBox {
 public:
  ListCopy() {
    addItems({QString(), QString(), QString()});  // no key searches its way to another entry
    setCurrentIndex(1);
  }

  void showPopup() override { opened_ = true; }

  bool takes(const QKeyEvent& key) {
    const auto press = copyOf(key, QEvent::KeyPress);
    keyPressEvent(press.get());
    return opened_ || currentIndex() != 1;
  }

 private:
  bool opened_ = false;
};

}  // namespace

KeyLesson lessonOf(const QKeyEvent& key) {
  // What a box does with a key does not change while the program runs: each key is asked once.
  // (A paste asks the clipboard, a step not taken again for every key.)
  using Key = std::tuple<int, int, QString>;
  static std::map<Key, KeySeen> learnt;
  const Key asked{key.key(), key.modifiers().toInt(), key.text()};
  auto found = learnt.find(asked);
  if (found == learnt.end()) {
    const int k = key.key();
    const bool character = !key.text().isEmpty() && key.text().at(0).isPrint();
    KeySeen seen;
    seen.command = (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    seen.access = character && (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0;
    seen.move = k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter;
    seen.claimed = BoxCopy().claims(key);
    seen.taken = BoxCopy().takes(key) || ListCopy().takes(key);
    found = learnt.emplace(asked, seen).first;
  }
  return lessonOf(found->second);
}

}  // namespace tovakin::gui
