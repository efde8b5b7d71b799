#include "ui/document_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ui/abort_boundary.h"
#include "ui/focus_rules.h"
#include "ui/form_helpers.h"
#include "ui/key_gate.h"

namespace tovakin::gui {
namespace {

class DocumentFocus;

// A menu or menu bar whose commands a keeper watches.
constexpr const char* kCommandsWatched = "tovakinCommandsWatched";

// The keepers alive, for the program's moves on the user's behalf to find the one of a control.
std::vector<DocumentFocus*>& keepers() {
  static std::vector<DocumentFocus*> all;
  return all;
}

// A box's text, caret and selection as the user left them.
struct EditState {
  QPointer<QLineEdit> box;
  QString text;
  int cursor = 0;
  int selectionStart = -1;
  int selectionLength = 0;
};

class DocumentFocus final : public QObject {
 public:
  explicit DocumentFocus(QMdiArea& area) : QObject(&area), area_(area) {
    keepers().push_back(this);
    qApp->installEventFilter(this);
    // Keys wait while the user's box is on its way back.
    keysWaitWhile(*this, [this] { return pending_; });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { shielded([&] { focusMoved(now); }); });
    connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
      shielded([&] {
        if (!sub) return;
        boxes_.activated(sub);
        // A document the user has not worked in yet starts where the area starts it.
        if (!boxes_.boxOf(sub)) record(FocusMove::OnUsersBehalf, sub, firstControl(*sub));
        giveBackSoon();
      });
    });
  }
  ~DocumentFocus() override { std::erase(keepers(), this); }
  DocumentFocus(const DocumentFocus&) = delete;
  DocumentFocus& operator=(const DocumentFocus&) = delete;

  // The document of the area whose content holds the widget; nullptr for any other widget, the
  // document's frame (its title bar) included.
  QMdiSubWindow* documentOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
      if (w->isWindow()) return nullptr;
      auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
      if (sub && sub->mdiArea() == &area_) return w == sub->widget() ? sub : nullptr;
    }
    return nullptr;
  }

  // A box taking the focus: its caret and selection as the user left them, when the focus comes
  // back to it without a choice.
  bool takeUpAsLeft(QLineEdit& box) {
    QMdiSubWindow* sub = documentOf(&box);
    if (!sub || !boxes_.returning(sub, &box) || left_.box != &box) return false;
    // Re-formatted on leaving: the box stays as the program wrote it, its caret at the end.
    if (box.text() != left_.text) return true;
    const int start = left_.selectionStart;
    const int length = left_.selectionLength;
    if (start < 0)
      box.setCursorPosition(left_.cursor);
    else if (left_.cursor == start)  // selected towards its start: the caret stays there
      box.setSelection(start + length, -length);
    else
      box.setSelection(start, length);
    return true;
  }

  void record(FocusMove how, QMdiSubWindow* sub, QWidget* control) {
    if (!sub || !control) return;
    if (!boxes_.boxOf(sub)) connect(sub, &QObject::destroyed, this, [this, sub] { boxes_.closed(sub); });
    boxes_.moved(how, sub, control);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::FocusOut:
      case QEvent::WindowActivate:
      case QEvent::WindowStateChange:
        shielded([&] { seen(watched, *event); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void seen(QObject* watched, QEvent& event) {
    switch (event.type()) {
      case QEvent::KeyPress: {
        // The control that takes a key itself is the one the user works in; the program's keys
        // (switching documents, menus) reach whichever control has the focus, maybe one Qt has
        // just moved to, and say nothing.
        const KeyLesson lesson = lessonOf(static_cast<QKeyEvent&>(event));
        QWidget* focused = QApplication::focusWidget();
        QMdiSubWindow* sub = focused && focused->isVisible() ? documentOf(focused) : nullptr;
        if (!sub || lesson == KeyLesson::Nothing) return;
        record(FocusMove::UserKey, sub, focused);
        // Tab and Enter move on to the control the user goes to next.
        if (lesson == KeyLesson::Move) {
          navigating_ = sub;
          QTimer::singleShot(0, this, [this, key = ++keys_] {
            if (key == keys_) navigating_ = nullptr;
          });
        }
        return;
      }
      case QEvent::FocusOut:
        if (auto* box = qobject_cast<QLineEdit*>(watched)) leaving(*box, static_cast<QFocusEvent&>(event).reason());
        return;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (auto* widget = qobject_cast<QWidget*>(watched)) clicked(widget);
        return;
      case QEvent::WindowActivate:
        // A box, a dialog or another program handed the main window back.
        if (watched == area_.window()) giveBackSoon();
        // Another window of the program has the keyboard: what it does may change the box.
        else if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
          boxes_.interrupted();
        return;
      case QEvent::WindowStateChange:
        // Maximizing and restoring hide and show the document, which moves its focus.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && sub->mdiArea() == &area_) giveBackSoon();
        return;
      default:
        return;
    }
  }

  // The focus leaves a box: a menu or another window of the program (a dialog, a message) takes
  // the keyboard, or the box may be taken up again as it is left.
  void leaving(QLineEdit& box, Qt::FocusReason reason) {
    QMdiSubWindow* sub = documentOf(&box);
    if (!sub) return;
    // Passed on before it was taken up (its frame handed the focus back to it on a click on the
    // title bar, and maximizing hides it): taken up first, so that it is left as it was taken up.
    selectNowIfPending(box);
    QWidget* active = QApplication::activeWindow();
    if (reason == Qt::ActiveWindowFocusReason && active && active != area_.window()) {
      boxes_.interrupted();
      return;
    }
    // A menu: only a command of it may change the box, and makes the return an arrival.
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
      watchCommandsOf(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
      watchCommandsOf(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
    }
    if (boxes_.boxOf(sub) != &box) return;
    boxes_.left(sub, &box);
    left_ = {&box, box.text(), box.cursorPosition(), box.selectionStart(), box.selectionLength()};
  }

  template <class Menu>
  void watchCommandsOf(Menu* menu) {
    if (!menu || menu->property(kCommandsWatched).toBool()) return;
    menu->setProperty(kCommandsWatched, true);
    connect(menu, &Menu::triggered, this, [this] { boxes_.interrupted(); });
  }

  // A press of the mouse focuses the first control from the one pressed outwards that takes the
  // focus by clicks, as Qt does.
  void clicked(QWidget* pressed) {
    QMdiSubWindow* sub = documentOf(pressed);
    if (!sub) return;
    for (QWidget* w = pressed; w && w != sub; w = w->parentWidget()) {
      if (!w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus)) continue;
      QWidget* target = w;
      while (target->focusProxy()) target = target->focusProxy();
      record(FocusMove::UserClick, sub, target);
      return;
    }
  }

  // The first move of the focus while the key is handled is the key's own; what follows is not.
  void focusMoved(QWidget* now) {
    QPointer<QMdiSubWindow> sub = std::exchange(navigating_, nullptr);
    if (sub && now && now->isVisible() && documentOf(now) == sub) record(FocusMove::UserTab, sub, now);
  }

  // The first control of the document's Tab chain: where the area puts the focus of a document
  // that has none.
  static QWidget* firstControl(QMdiSubWindow& sub) {
    for (QWidget* w = sub.nextInFocusChain(); w && w != &sub; w = w->nextInFocusChain())
      if (w->focusPolicy() != Qt::NoFocus && sub.widget() && sub.widget()->isAncestorOf(w)) return w;
    return nullptr;
  }

  static bool canTake(QMdiSubWindow* sub, QWidget* control) {
    return control && sub->isAncestorOf(control) && control->isVisibleTo(sub) && control->isEnabled() &&
           (control->focusPolicy() & Qt::ClickFocus);
  }

  // Qt finishes an activation with moves of its own (the window's remembered control, the
  // document's stored focus child), some of them queued: the user's control is given back after
  // them, and once more after what they queued in turn. An activation asked for meanwhile (switch
  // keys in a burst) gets two turns of its own, up to a bound, so that the keys held meanwhile
  // are never held for good.
  void giveBackSoon() {
    ++asked_;
    if (pending_) return;
    pending_ = true;
    giveBackAfterTwoTurns(0);
  }

  void giveBackAfterTwoTurns(int round) {
    constexpr int kRounds = 8;
    // The turns are counted also while the program ends after 中止 (when no handler runs), so
    // that no key waits for a give-back that never comes.
    QTimer::singleShot(0, this, [this, round] {
      const unsigned asked = asked_;
      shielded([&] { giveBack(); });
      QTimer::singleShot(0, this, [this, asked, round] {
        shielded([&] { giveBack(); });
        if (asked != asked_ && round + 1 < kRounds) {
          giveBackAfterTwoTurns(round + 1);
          return;
        }
        pending_ = false;
      });
    });
  }

  void giveBack() {
    QMdiSubWindow* sub = area_.activeSubWindow();
    QWidget* window = area_.window();
    // While a menu or list is open, or another window has the keyboard, the focus stays theirs.
    if (!sub || QApplication::activeWindow() != window || QApplication::activePopupWidget()) return;
    QWidget* focused = QApplication::focusWidget();
    const bool ours = !focused || focused == window || area_.isAncestorOf(focused);
    QPointer<QWidget> box = boxes_.giveBack(sub, focused, ours);
    if (canTake(sub, box)) box->setFocus(Qt::OtherFocusReason);
  }

  QMdiArea& area_;
  UsersBoxes<QMdiSubWindow*, QPointer<QWidget>> boxes_;
  QPointer<QMdiSubWindow> navigating_;  // a plain Tab or Enter of the user is being handled in it
  unsigned keys_ = 0;                    // the navigation keys seen
  bool pending_ = false;                 // a give-back is on its way
  unsigned asked_ = 0;                   // the give-backs asked for
  EditState left_;                       // the user's box as the focus left it
};

}  // namespace

bool takenUpAsLeft(QLineEdit& box) {
  return std::any_of(keepers().begin(), keepers().end(),
                     [&](DocumentFocus* keeper) { return keeper->takeUpAsLeft(box); });
}

void keepFocusPerDocument(QMdiArea& area) { new DocumentFocus(area); }

void focusOnUsersBehalf(QWidget& control) {
  control.setFocus(Qt::OtherFocusReason);
  for (DocumentFocus* keeper : keepers()) keeper->record(FocusMove::OnUsersBehalf, keeper->documentOf(&control), &control);
}

}  // namespace tovakin::gui
