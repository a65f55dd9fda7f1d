/*
 * Catches every key press in the application through an event filter installed on qApp. Return on
 * a focused push button clicks it directly. Return in a line edit or spin box is first sent back
 * to the field, with inField_ set so that this nested delivery passes through the filter
 * untouched. Afterwards the filter checks whether the field accepted the key, whether the window
 * is still shown, and whether Dialogs counted a new message. Only when none of these apply does it
 * press the window's default button.
 */
#include "setup/ReturnKey.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "shell/Dialogs.h"

namespace korvelan::app {

namespace {

bool IsReturn(const QKeyEvent* key) {
  // The keypad modifier is masked out so that keypad Enter counts, while any Shift, Ctrl or Alt
  // makes the key an ordinary one.
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsField(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

QPushButton* DefaultButton(QWidget* window) {
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->isDefault() && button->window() == window) return button;
  return nullptr;
}

void Press(QPushButton* button) {
  if (button && button->isVisible() && button->isEnabled()) button->click();
}

}  // namespace

ReturnKey::ReturnKey(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

ReturnKey::~ReturnKey() { qApp->removeEventFilter(this); }

bool ReturnKey::eventFilter(QObject* watched, QEvent* event) {
  // While inField_ is set, the key being re-sent to a field goes through normally instead of being
  // caught again and looping.
  if (event->type() != QEvent::KeyPress || inField_) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !IsReturn(key) || qobject_cast<QDialog*>(widget->window()))
    return QObject::eventFilter(watched, event);
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // A held-down Return is consumed without clicking again on every repeat.
    if (!key->isAutoRepeat()) Press(button);
    key->accept();
    return true;
  }
  if (IsField(widget)) return PressInField(widget, key);
  return QObject::eventFilter(watched, event);
}

// The field (and whatever watches it) sees the key first; a key it leaves
// unused presses the window's default button unless leaving the field had
// something to say.
bool ReturnKey::PressInField(QWidget* field, QKeyEvent* key) {
  // QPointer turns null if the window is destroyed while the field handles the key, which the
  // check below relies on.
  QPointer<QWidget> window = field->window();
  // The message count is read before the field handles the key; a changed count means the field's
  // leave rule showed a message, and the default button is then left alone.
  const int messages = Dialogs::MessagesShown();
  inField_ = true;
  QApplication::sendEvent(field, key);
  inField_ = false;
  const bool used = key->isAccepted();
  // The key has already been delivered once through sendEvent; accepting it and returning true
  // stops the original delivery.
  key->accept();
  if (used || !window || !window->isVisible() || Dialogs::MessagesShown() != messages || key->isAutoRepeat())
    return true;
  Press(DefaultButton(window));
  return true;
}

}  // namespace korvelan::app
