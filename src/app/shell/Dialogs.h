#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

#include "data/GisFieldChoice.h"

namespace korvelan::gis {
struct LayerPreview;
}

namespace korvelan::app {

// Everything a form asks of the user through a modal window. The program uses
// QtDialogs; the tests use ScriptedDialogs, so no test ever waits for a person.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void Warning(const QString& text) = 0;
  virtual void Information(const QString& text) = 0;
  virtual void Error(const QString& text) = 0;
  // Yes/No; true for Yes.
  virtual bool Confirm(const QString& text) = 0;
  // A warning with OK and Cancel; true for OK. Scripted like a confirmation.
  virtual bool WarningOkCancel(const QString& text) { return Confirm(text); }
  // Open dialog, repeated while the chosen file does not exist; empty when cancelled.
  virtual QString OpenFile(const QString& title, const QString& filter) = 0;
  // Save dialog, repeated while the chosen file exists and the user declines to
  // replace it; empty when cancelled.
  virtual QString SaveFile(const QString& title, const QString& filter, const QString& defaultSuffix) = 0;
  // Printer set-up; true when accepted.
  virtual bool PrinterSetup() = 0;
  // One item of a list (the layers of a GIS file); its index, or -1 when cancelled.
  virtual int ChooseItem(const QString& title, const QString& label, const QStringList& items) = 0;
  // The field-mapping dialog of a GIS import, opened on a proposal; the
  // mapping chosen, or nothing when cancelled.
  virtual std::optional<GisFieldChoice> MapGisFields(const gis::LayerPreview& preview, GisLayerRole role,
                                                     const GisFieldChoice& proposal) = 0;

  // Messages of every kind (warnings, information, errors, questions) shown so
  // far by any Dialogs: a key that acts after a field's leave rule reads it to
  // tell whether the rule had something to say.
  static int MessagesShown();

 protected:
  static void CountMessage();
};

// Message texts are written with "\r" as the line break; a message box shows "\n".
QString MessageText(const QString& text);

// The extension a file type of a dialog names ("SVG drawing (*.svg)" gives "svg");
// empty for a type of every file ("All Files (*.*)").
QString FileTypeSuffix(const QString& type);

// File filters are written as "Description|*.ext|Description|*.*"; a file dialog
// wants "Description (*.ext);;Description (*.*)". A filter already in that form
// (no "|") is passed through.
QString QtFileFilter(const QString& filter);

// The message boxes and file dialogs of the program. Each belongs to the window
// that asked, so asking never brings another window forward: the active window,
// or, for the next question of the same command (before the program waits for
// the analyst again), the window the last one belonged to.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  // The window a dialog belongs to when no window of the program is active.
  void SetParent(QWidget* parent) { parent_ = parent; }
  // The window the next dialog belongs to.
  QWidget* Owner() const;
  void Warning(const QString& text) override;
  void Information(const QString& text) override;
  void Error(const QString& text) override;
  bool Confirm(const QString& text) override;
  bool WarningOkCancel(const QString& text) override;
  QString OpenFile(const QString& title, const QString& filter) override;
  QString SaveFile(const QString& title, const QString& filter, const QString& defaultSuffix) override;
  bool PrinterSetup() override;
  int ChooseItem(const QString& title, const QString& label, const QStringList& items) override;
  std::optional<GisFieldChoice> MapGisFields(const gis::LayerPreview& preview, GisLayerRole role,
                                             const GisFieldChoice& proposal) override;

 private:
  QWidget* parent_;
  QPointer<QWidget> answered_;  // owner of the question just answered, until the command ends
  QObject keeper_;
  // Runs a dialog over its owner and keeps the owner for the command's next question.
  template <typename Ask>
  auto Over(Ask ask);
  static int ChooseItemOver(QWidget* owner, const QString& title, const QString& label, const QStringList& items);
};

// Records every message; answers confirmations and file dialogs from queues.
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    char kind;  // 'W', 'I', 'E', 'C'
    QString text;
  };
  QList<Shown> shown;
  std::deque<bool> answers;       // confirmations in turn; No when empty
  std::deque<QString> openFiles;  // open dialogs in turn; cancelled when empty
  std::deque<QString> saveFiles;  // save dialogs in turn; cancelled when empty
  bool printerAccepted = false;
  int printerSetups = 0;  // printer set-up dialogs opened
  QStringList saveTitles;  // titles of the save dialogs asked, in turn
  // Called with every message as it is shown, while the program waits for it.
  std::function<void(const Shown&)> onShown;

  void Warning(const QString& text) override { Show('W', text); }
  void Information(const QString& text) override { Show('I', text); }
  void Error(const QString& text) override { Show('E', text); }
  bool Confirm(const QString& text) override;
  QString OpenFile(const QString& title, const QString& filter) override;
  QString SaveFile(const QString& title, const QString& filter, const QString& defaultSuffix) override;
  bool PrinterSetup() override {
    ++printerSetups;
    return printerAccepted;
  }

  std::deque<int> itemChoices;      // list choices in turn; cancelled when empty
  QList<QStringList> offeredItems;  // the items of each list asked
  // Field-mapping dialogs in turn: a mapping, or nothing for a cancel. When the
  // queue is empty the proposal is accepted, as a user pressing "&Import" does.
  std::deque<std::optional<GisFieldChoice>> fieldChoices;
  QList<GisFieldChoice> proposals;  // what each field-mapping dialog proposed
  int ChooseItem(const QString& title, const QString& label, const QStringList& items) override;
  std::optional<GisFieldChoice> MapGisFields(const gis::LayerPreview& preview, GisLayerRole role,
                                             const GisFieldChoice& proposal) override;
 private:
  void Show(char kind, const QString& text);
};

}  // namespace korvelan::app
