/*
 * Implements the two Dialogs. QtDialogs shows real Qt message boxes and file dialogs, and runs
 * each one through Over so that it belongs to the window that asked. ScriptedDialogs records
 * messages and answers questions from queues that a test fills beforehand. The free helpers turn
 * the program's message and filter notation into Qt's. Every warning, information, error and
 * confirmation increments one counter shared by both classes. File, printer, list and
 * field-mapping dialogs count only through a message they raise themselves.
 */
#include "shell/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "GisPreview.h"
#include "data/GisFieldMap.h"
#include "shell/Printing.h"

namespace korvelan::app {

// The two-character pair is replaced first. Otherwise "a\r\nb" would become "a\n\nb", with an
// empty line, where this order gives "a\nb".
QString MessageText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

// Parts are paired in order: "Text|*.txt|All|*.*" splits into four parts and gives "Text
// (*.txt);;All (*.*)". With an odd count, the k + 1 bound leaves the last part out.
QString QtFileFilter(const QString& filter) {
  if (!filter.contains(QLatin1Char('|'))) return filter;
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (int k = 0; k + 1 < parts.size(); k += 2) entries << parts[k] + " (" + parts[k + 1] + ")";
  return entries.join(";;");
}

namespace {

// Shared by every Dialogs object in the process, so MessagesShown counts across instances.
int messagesShown = 0;

}  // namespace

int Dialogs::MessagesShown() { return messagesShown; }

void Dialogs::CountMessage() { ++messagesShown; }

template <typename Ask>
auto QtDialogs::Over(Ask ask) {
  QWidget* owner = Owner();
  auto answer = ask(owner);
  // The owner is chosen before the dialog opens and remembered only after it closes. The
  // zero-delay timer fires once control is back in the event loop. It is tied to keeper_, so if
  // this object is destroyed first the lambda never runs on it.
  answered_ = owner;
  // Back in the event loop the command is over: the next question asks the active window.
  QTimer::singleShot(0, &keeper_, [this] { answered_.clear(); });
  return answer;
}

void QtDialogs::Warning(const QString& text) {
  CountMessage();
  Over([&](QWidget* owner) { return QMessageBox::warning(owner, "KORVELAN", MessageText(text)); });
}

void QtDialogs::Information(const QString& text) {
  CountMessage();
  Over([&](QWidget* owner) { return QMessageBox::information(owner, "KORVELAN", MessageText(text)); });
}

void QtDialogs::Error(const QString& text) {
  CountMessage();
  Over([&](QWidget* owner) { return QMessageBox::critical(owner, "KORVELAN", MessageText(text)); });
}

// Only a Yes answer gives true; No is the default button.
bool QtDialogs::Confirm(const QString& text) {
  CountMessage();
  return Over([&](QWidget* owner) {
    return QMessageBox::question(owner, "KORVELAN", MessageText(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  });
}

bool QtDialogs::WarningOkCancel(const QString& text) {
  CountMessage();
  return Over([&](QWidget* owner) {
    return QMessageBox::warning(owner, "KORVELAN", MessageText(text), QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Ok) == QMessageBox::Ok;
  });
}

// The window that asked: a modal dialog in front (a question asked from it), the
// window of the command's previous question, else the window the analyst is
// working in. Without any of them, the main window set for it.
QWidget* QtDialogs::Owner() const {
  // answered_ is a QPointer, so a deleted owner reads as null, and a hidden one is passed over.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (answered_ && answered_->isVisible()) return answered_;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return parent_;
}

// Loops until the user cancels (empty name) or picks an existing file. Each miss shows a counted
// error and reopens the dialog.
QString QtDialogs::OpenFile(const QString& title, const QString& filter) {
  for (;;) {
    const QString name = Over([&](QWidget* owner) {
      return QFileDialog::getOpenFileName(owner, title, QString(), QtFileFilter(filter));
    });
    if (name.isEmpty() || QFileInfo::exists(name)) return name;
    Error("File [" + name + "] does not exist... Try again.");
  }
}

// Takes the text between the last "(*." and the next ")". "All Files (*.*)" yields "*", which the
// letters-and-digits check turns into empty. "All Files (*)" has no "(*." and is empty at once.
QString FileTypeSuffix(const QString& type) {
  const int open = type.lastIndexOf("(*."), close = type.indexOf(')', open);
  if (open < 0 || close < 0) return {};
  const QString suffix = type.mid(open + 3, close - open - 3);
  return suffix.contains(QRegularExpression("[^A-Za-z0-9]")) ? QString() : suffix;
}

// A name typed without an extension takes the one of the file type chosen in
// the dialog ("All Files" keeps the default). An existing file is replaced only
// after Yes; No opens the dialog again with the same folder, name and type.
QString QtDialogs::SaveFile(const QString& title, const QString& filter, const QString& defaultSuffix) {
  QString suffix = defaultSuffix;  // given as "ext", ".ext" or "*.ext"
  while (suffix.startsWith('*') || suffix.startsWith('.')) suffix.remove(0, 1);
  QString chosenType, chosenName;
  for (;;) {
    const bool accepted = Over([&](QWidget* owner) {
      QFileDialog dialog(owner, title, QString(), QtFileFilter(filter));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      // Qt's own overwrite question is off: the existence check and Confirm below ask it instead,
      // so it is counted and scripted like any other, and a No reopens the dialog.
      dialog.setOption(QFileDialog::DontConfirmOverwrite);
      // Whenever a type is chosen, a bare typed name gets that type's extension, so "run" under
      // "GeoJSON (*.geojson)" becomes "run.geojson". A type with no extension falls back to the
      // default suffix.
      const auto follow = [&dialog, &suffix](const QString& type) {
        const QString own = FileTypeSuffix(type);
        dialog.setDefaultSuffix(own.isEmpty() ? suffix : own);
      };
      QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
      // Only on the first opening, a type whose extension equals the default suffix is
      // preselected. If several match, the last one listed wins.
      if (chosenType.isEmpty())
        for (const QString& type : dialog.nameFilters())  // the type of the default suffix first
          if (!suffix.isEmpty() && FileTypeSuffix(type) == suffix) chosenType = type;
      if (!chosenType.isEmpty()) dialog.selectNameFilter(chosenType);
      // Applied once directly, so the preselected type's extension holds even if the user never
      // changes the type.
      follow(dialog.selectedNameFilter());
      // On a reopening after No, the dialog starts in the previous folder with the previous name
      // and type.
      if (!chosenName.isEmpty()) {
        dialog.setDirectory(QFileInfo(chosenName).absolutePath());
        dialog.selectFile(QFileInfo(chosenName).fileName());
      }
      if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
      chosenName = dialog.selectedFiles().first();
      chosenType = dialog.selectedNameFilter();
      return true;
    });
    if (!accepted) return {};
    if (!QFileInfo::exists(chosenName)) return chosenName;
    if (Confirm("File [" + chosenName + "] exists.... \rDo you want to replace it?")) return chosenName;
  }
}

// Edits the one shared printer in place, so an accepted set-up applies to later printing.
bool QtDialogs::PrinterSetup() {
  return Over([](QWidget* owner) {
    QPrintDialog dialog(&SharedPrinter(), owner);
    return dialog.exec() == QDialog::Accepted;
  });
}

// Counts and records before onShown runs, so the callback finds the message last in shown and
// already included in MessagesShown.
void ScriptedDialogs::Show(char kind, const QString& text) {
  CountMessage();
  shown.push_back({kind, text});
  if (onShown) onShown(shown.back());
}

int QtDialogs::ChooseItem(const QString& title, const QString& label, const QStringList& items) {
  return Over([&](QWidget* owner) { return ChooseItemOver(owner, title, label, items); });
}

std::optional<GisFieldChoice> QtDialogs::MapGisFields(const gis::LayerPreview& preview, GisLayerRole role,
                                                      const GisFieldChoice& proposal) {
  return Over([&](QWidget* owner) -> std::optional<GisFieldChoice> {
    TGisFieldMapForm dialog(preview, role, proposal, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
  });
}

// The widgets are children of the dialog and are destroyed with it. Returns the combo's index on
// OK and -1 on Cancel; with no items, the index is -1 even on OK.
int QtDialogs::ChooseItemOver(QWidget* owner, const QString& title, const QString& label, const QStringList& items) {
  QDialog dialog(owner);
  dialog.setWindowTitle(title);
  auto* list = new QComboBox(&dialog);
  list->addItems(items);
  auto* caption = new QLabel(label, &dialog);
  caption->setBuddy(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(caption);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.setMinimumWidth(420);  // room for the title and the layers' names
  list->setFocus();
  return dialog.exec() == QDialog::Accepted ? list->currentIndex() : -1;
}


// The offered items are recorded even when the queue is empty and the answer is a cancel.
int ScriptedDialogs::ChooseItem(const QString&, const QString&, const QStringList& items) {
  offeredItems.push_back(items);
  if (itemChoices.empty()) return -1;
  const int choice = itemChoices.front();
  itemChoices.pop_front();
  return choice;
}

// A queued empty optional acts as Cancel; an empty queue accepts the proposal unchanged.
std::optional<GisFieldChoice> ScriptedDialogs::MapGisFields(const gis::LayerPreview&, GisLayerRole,
                                                            const GisFieldChoice& proposal) {
  proposals.push_back(proposal);
  if (fieldChoices.empty()) return proposal;
  std::optional<GisFieldChoice> choice = fieldChoices.front();
  fieldChoices.pop_front();
  return choice;
}

// Recorded as kind 'C' and counted before the answer is taken; with no answers left, the result is
// No.
bool ScriptedDialogs::Confirm(const QString& text) {
  Show('C', text);
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

QString ScriptedDialogs::OpenFile(const QString&, const QString&) {
  if (openFiles.empty()) return {};
  QString name = openFiles.front();
  openFiles.pop_front();
  return name;
}

// The title is recorded before the queue is read, so a cancelled save still appears in saveTitles.
QString ScriptedDialogs::SaveFile(const QString& title, const QString&, const QString&) {
  saveTitles.push_back(title);
  if (saveFiles.empty()) return {};
  QString name = saveFiles.front();
  saveFiles.pop_front();
  return name;
}

}  // namespace korvelan::app
