#pragma once
#include <QObject>

class QKeyEvent;
class QWidget;

namespace korvelan::app {

// Return and Enter in every window of the program, one rule for all forms:
// - on a push button that has the keyboard focus they press that button;
// - in an edit field the field handles the key first (its leave rule runs, see
//   FieldFocus), and when that showed no message the window's default button is
//   pressed, if it is shown and enabled by then.
// Dialog windows (message boxes, file dialogs) keep their own handling. The
// object watches the whole application while it lives.
class ReturnKey : public QObject {
  Q_OBJECT
 public:
  explicit ReturnKey(QObject* parent = nullptr);
  ~ReturnKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool inField_ = false;
  bool PressInField(QWidget* field, QKeyEvent* key);
};

}  // namespace korvelan::app
