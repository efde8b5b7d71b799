#pragma once
// Selects a box's text as it takes the focus, as every box of the program does.
#include <QEvent>
#include <QLineEdit>
#include <QObject>

#include "ui/form_helpers.h"

namespace tovakin::gui {

struct SelectingOnFocus final : QObject {
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) selectAllAfterFocus(*box);
    return false;
  }
};

}  // namespace tovakin::gui
