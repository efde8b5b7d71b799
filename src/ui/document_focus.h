#pragma once
// The focus of the documents in an MDI area: a document that comes to the front again, and the
// main window when it is active again, give the focus back to the control the user left.
//
// The user's control is taken from the user's own input (keys the control takes itself, mouse
// presses on one, the focus moves of Tab and Enter) and from the program's moves on the user's
// behalf, never from focus events nor from the program's keys (switching documents, menus): the
// area and Qt move the focus about while they hide, show, maximize, arrange and activate
// documents, and a closing box or dialog hands it to whichever control the window remembers.
// Once an activation has settled, the user's control gets the focus back. A box the user comes
// back to after a switch of documents selects its text, as every box does on taking the focus
// (so do the returns from a menu's command or a dialog, which may have changed it); one the focus
// comes back to without the user going anywhere (another program, maximizing or restoring the
// document, a menu left without a command) keeps its text, caret and selection.
//
// Keys typed while the box is on its way back wait at the key gate (key_gate.h) until it is back
// with its selection made: what a slow typist gets.
#include "ui/focus_rules.h"
#include "ui/layer.h"

class QKeyEvent;
class QLineEdit;
class QMdiArea;
class QWidget;

namespace tovakin::gui {

// Keeps the focus per document for the documents of the area, now and later added; lives as long
// as the area. A document the user never worked in is left to the area (its first control).
void keepFocusPerDocument(QMdiArea& area);

// The program puts the focus on a control for the user (a check pointing at a box, the box of a
// refused value): its document is taken up there from now on.
void focusOnUsersBehalf(QWidget& control);

// What a key press says about the control it reaches (focus_rules.h), learnt from a box and a list
// given the key (box_keys.cpp): what their own key handling takes, not a list of keys.
KeyLesson lessonOf(const QKeyEvent& key);

// A box taking the focus: true when the focus comes back to it as the user left it, its caret and
// selection then restored; false when it is an arrival (the box selects its text).
bool takenUpAsLeft(QLineEdit& box);

}  // namespace tovakin::gui
