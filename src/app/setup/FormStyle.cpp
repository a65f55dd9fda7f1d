/*
 * Helpers shared by the forms: plain push buttons, the system fixed-pitch font, list filling and
 * appending, red labels, and clearing an exclusive radio group. They only set up the widgets
 * passed in and keep no state of their own.
 */
#include "setup/FormStyle.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace korvelan::app {

QPushButton* MakeButton(const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption);
  if (!hint.isEmpty()) button->setToolTip(hint);
  // With auto-default off, focusing a button does not make it the window's default, so only
  // buttons given setDefault count as default for the Return key handling.
  button->setAutoDefault(false);
  return button;
}

QFont FixedPitchFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// One insertion of all lines, each one text line high: a list of 10,000 lines
// is laid out without measuring every line.
void FillList(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  list->setUniformItemSizes(true);
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) texts << QString::fromStdString(line);
  list->addItems(texts);
}

void AppendLines(QListWidget* list, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
  // On an empty list newest is -1 and nothing is selected or scrolled.
  const int newest = list->count() - 1;
  if (newest < 0) return;
  list->setCurrentRow(newest);
  list->scrollToItem(list->item(newest));
}

void SetRed(QLabel* label, bool red) { label->setStyleSheet(red ? "color: red;" : ""); }

void UncheckAll(QButtonGroup* group) {
  // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted for
  // the loop and then restored.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

}  // namespace korvelan::app
