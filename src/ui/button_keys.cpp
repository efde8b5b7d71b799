/*
 * Makes push buttons respond to the keyboard. pressOnEnter and pressOnAccessKey each attach a
 * ButtonKeys filter to a button. The filter clicks the button on an Enter key press or a Shortcut
 * event while the button is enabled, and consumes that event. The free helpers decide which keys
 * count; the access key is the character after the first lone "&" of a caption.
 * keepF10FromControls gives a dialog one window shortcut that takes F10.
 */
#include "ui/button_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QShortcutEvent>
#include <QWidget>

namespace tovakin::gui {

namespace {

// One filter per button, owned by it.
class ButtonKeys final : public QObject {
 public:
  enum Kind { Enter, AccessKey };
  // Parented to the button, so Qt deletes the filter along with it; the pointer from new is kept
  // nowhere else.
  ButtonKeys(QAbstractButton& button, Kind kind) : QObject(&button), button_(button), kind_(kind) {
    button.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Events of other objects, and every event while the button is disabled, pass on unchanged.
    if (watched != &button_ || !button_.isEnabled()) return false;
    if (kind_ == Enter && event->type() == QEvent::KeyPress &&
        isButtonEnterKey(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      button_.click();
      return true;
    }
    // The button's own shortcut fired; clicking here replaces Qt's handling of that event.
    if (kind_ == AccessKey && event->type() == QEvent::Shortcut) {
      event->accept();
      button_.click();
      return true;
    }
    return false;
  }

 private:
  QAbstractButton& button_;
  Kind kind_;
};

}  // namespace

bool isButtonEnterKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (autoRepeat) return false;
  // Shift and the keypad modifier are not masked, so Shift+Return and the keypad's Enter both
  // press the button.
  return (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

bool isButtonEnterKey(const QKeyEvent& event) {
  return isButtonEnterKey(event.key(), event.modifiers(), event.isAutoRepeat());
}

std::optional<QChar> accessKeyOf(const QString& caption) {
  // The bound stops before the last character, so a trailing "&" gives no key. "&&Edit &E" skips
  // the pair and returns 'E'.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;  // "&&" is an "&" shown as itself
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return std::nullopt;
}

bool isPlainAccessKey(int key, const QString& text, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                      const QString& caption) {
  if (autoRepeat || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
  const auto letter = accessKeyOf(caption);
  if (!letter) return false;
  // The key code names the key whatever the layout's shift state; a key without a code of its own
  // (an input method's) is read from its text.
  if (key > 0 && key < 0x80) return QChar(key).toUpper() == *letter;
  // A text that is empty or longer than one character never matches.
  return text.size() == 1 && text[0].toUpper() == *letter;
}

void keepF10FromControls(QWidget& dialog) {
  static constexpr const char* kName = "keyF10";
  // The object name makes a repeated call on the same dialog return here, so each dialog gets one
  // such shortcut.
  if (dialog.findChild<QShortcut*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) return;
  // A shortcut of the window takes the key before any control sees it; it runs nothing.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F10), &dialog);
  key->setObjectName(QLatin1String(kName));
  key->setContext(Qt::WindowShortcut);
}

bool isPlainAccessKey(const QKeyEvent& event, const QString& caption) {
  return isPlainAccessKey(event.key(), event.text(), event.modifiers(), event.isAutoRepeat(), caption);
}

QKeySequence accessKeySequence(QChar key) { return QKeySequence(QStringLiteral("Alt+") + key.toUpper()); }

void pressOnEnter(QAbstractButton& button) { new ButtonKeys(button, ButtonKeys::Enter); }

void pressOnAccessKey(QAbstractButton& button) { new ButtonKeys(button, ButtonKeys::AccessKey); }

}  // namespace tovakin::gui
