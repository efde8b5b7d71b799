#pragma once
// The key gate (key_gate_rules.h) in front of the whole program: the program's application object
// sees every event before any window, widget or event filter does, holds each key of the user
// until the keys before it have settled, and then sends it on in the order typed, through the
// toolkit's own road for a key (shortcuts first, then the window with the keyboard), so that it
// acts where it would have acted typed slowly.
#include <QApplication>
#include <functional>
#include <memory>

#include "ui/key_gate_rules.h"
#include "ui/layer.h"

namespace tovakin::gui {

class KeyGate;

// The application of the program's windows, with the gate. Tests that drive windows with
// synthetic keys use a plain QApplication: nothing waits there.
class KeyGatedApplication final : public QApplication {
 public:
  KeyGatedApplication(int& argc, char** argv);
  ~KeyGatedApplication() override;
  KeyGatedApplication(const KeyGatedApplication&) = delete;
  KeyGatedApplication& operator=(const KeyGatedApplication&) = delete;

  bool notify(QObject* receiver, QEvent* event) override;

  // Whether keys of the user wait in the gate still (held inside the toolkit or before it).
  bool keysWaiting() const;

 private:
  std::unique_ptr<KeyGate> gate_;
};

// While `owner` lives, keys also wait while `settling` is true: its window still moves the focus
// on its own (a document's box on its way back after an activation).
void keysWaitWhile(QObject& owner, std::function<bool()> settling);

// While one lives, key events the program sends itself (a key handed on to the menu bar) pass.
class [[nodiscard]] ProgramKeys {
 public:
  ProgramKeys();
  ~ProgramKeys();
  ProgramKeys(const ProgramKeys&) = delete;
  ProgramKeys& operator=(const ProgramKeys&) = delete;
};

}  // namespace tovakin::gui
