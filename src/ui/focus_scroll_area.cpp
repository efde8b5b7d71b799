#include "ui/focus_scroll_area.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <utility>

#include "ui/abort_boundary.h"
#include "ui/document_focus.h"
#include "ui/form_helpers.h"
#include "ui/scroll_rules.h"

namespace tovakin::gui {
namespace {

// The room kept between a control brought into view and the frame's edge: the designed gap at
// a window's left edge.
constexpr int kMarginTwips = 120;

// Scrolls as little as shows a control standing `at` pixels into a view of `view` pixels.
void showSpan(QScrollBar& bar, int view, int at, int length, int margin, int lead) {
  const int offset = bar.value() - bar.minimum();
  const int content = bar.maximum() - bar.minimum() + view;
  bar.setValue(bar.minimum() + offsetShowing({offset, view, content, at + offset, length}, margin, lead));
}

}  // namespace

FocusScrollArea::FocusScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  // The frame is no stop of the Tab order; its controls are.
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  setWidget(content);
  settle_.setSingleShot(true);
  settle_.setInterval(0);
  connect(&settle_, &QTimer::timeout, this, [this] { shielded([this] { settle(); }); });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { shielded([&] { focusMoved(now); }); });
}

bool FocusScrollArea::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void FocusScrollArea::keyPressEvent(QKeyEvent* event) {
  // The keys QAbstractScrollArea scrolls on.
  const int key = event->key();
  const bool scrolling = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
                         event->matches(QKeySequence::MoveToPreviousPage) ||
                         event->matches(QKeySequence::MoveToNextPage);
  event->setAccepted(scrolling);
  // A key the control left unused typed nothing into it: the view stays where it was.
  if (const auto before = std::exchange(viewBeforeKey_, std::nullopt)) {
    horizontalScrollBar()->setValue(before->x());
    verticalScrollBar()->setValue(before->y());
  }
}

bool FocusScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == focused_ && event->type() == QEvent::KeyPress) {
    viewBeforeKey_.reset();
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Every key a box takes, those held with Ctrl (paste, Ctrl+U, Ctrl+K) too, before it acts.
    if (lessonOf(key) == KeyLesson::Typing)
      shielded([this] {
        viewBeforeKey_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        showControl(focused_);
      });
  }
  return QScrollArea::eventFilter(watched, event);
}

void FocusScrollArea::focusMoved(QWidget* now) {
  if (focused_) focused_->removeEventFilter(this);
  focused_ = nullptr;
  if (!now || !widget() || !widget()->isAncestorOf(now)) return;
  focused_ = now;
  now->installEventFilter(this);
  secondTurn_ = false;
  settle_.start();
}

void FocusScrollArea::settle() {
  if (!secondTurn_) {
    secondTurn_ = true;
    settle_.start();
    return;
  }
  secondTurn_ = false;
  // The focus of the active window, and only while it is one of ours and can be seen.
  QWidget* focused = QApplication::focusWidget();
  if (focused && widget() && widget()->isAncestorOf(focused) && focused->isVisible()) showControl(focused);
}

void FocusScrollArea::showInItsFrame(QWidget* control) {
  for (QWidget* up = control ? control->parentWidget() : nullptr; up; up = up->parentWidget()) {
    if (auto* frame = dynamic_cast<FocusScrollArea*>(up)) {
      frame->showControl(control);
      return;
    }
  }
}

void FocusScrollArea::showControl(QWidget* control) {
  if (!control || !widget() || !widget()->isAncestorOf(control)) return;
  // The line of an editable list is part of the list.
  if (auto* list = qobject_cast<QComboBox*>(control->parentWidget())) control = list;
  const int margin = twipsToPixels(kMarginTwips);
  // A box too wide for the frame needs its start in view, about as long as it is high.
  const int lead = control->height();
  // The frame, then the areas that hold it, up to its window: a document larger than the
  // documents' area stands partly outside it, and the area scrolls it.
  for (QWidget* up = this; up; up = up->isWindow() ? nullptr : up->parentWidget()) {
    auto* frame = qobject_cast<QAbstractScrollArea*>(up);
    if (!frame) continue;
    const QPoint at = control->mapTo(frame->viewport(), QPoint(0, 0));
    const QSize view = frame->viewport()->size();
    showSpan(*frame->horizontalScrollBar(), view.width(), at.x(), control->width(), margin, lead);
    showSpan(*frame->verticalScrollBar(), view.height(), at.y(), control->height(), margin, lead);
  }
}

}  // namespace tovakin::gui
