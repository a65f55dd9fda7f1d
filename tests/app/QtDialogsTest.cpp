// The program's real message boxes and file dialogs, answered offscreen by a
// script that acts on each modal window as it opens, as the analyst would.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

#include "SetupTestSupport.h"
#include "shell/DesktopProgram.h"
#include "shell/PictureSaving.h"

using namespace korvelan;
using namespace korvelan::app;
using namespace korvelan::app::testing;

namespace {

// Acts on the modal windows in the order they open; each action must close its
// window. A window the script did not expect is counted and closed, so nothing
// ever waits for a person.
class ModalScript : public QObject {
 public:
  using Action = std::function<void(QWidget* modal)>;
  explicit ModalScript(std::initializer_list<Action> actions) : actions_(actions) {
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    timer_.start(20);
  }
  bool Done() const { return actions_.empty() && unexpected_ == 0; }

 private:
  std::deque<Action> actions_;
  QTimer timer_;
  QPointer<QWidget> last_;
  int unexpected_ = 0;
  int stuck_ = 0;

  void Close(QWidget* modal) {
    ++unexpected_;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }

  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal == last_ && last_->isVisible()) {  // an action that did not close its window failed
      if (++stuck_ > 50) Close(modal);
      return;
    }
    last_ = modal;
    stuck_ = 0;
    if (actions_.empty()) {
      Close(modal);
      return;
    }
    Action action = std::move(actions_.front());
    actions_.pop_front();
    action(modal);
  }
};

void Answer(QWidget* modal, QMessageBox::StandardButton answer) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QVERIFY(box);
  QTest::mouseClick(box->button(answer), Qt::LeftButton);
}

// Picks the file type by its position with the arrow keys, as in the dialog's list.
void ChooseType(QFileDialog* dialog, int position) {
  auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
  QVERIFY(types);
  types->setFocus();
  while (types->currentIndex() < position) QTest::keyClick(types, Qt::Key_Down);
}

// Goes to the folder, types the name and saves (the dialog's own accept, as its
// Save button gives it).
void SaveAs(QFileDialog* dialog, const QString& folder, const QString& name) {
  dialog->setDirectory(folder);
  auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(field);
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, name);
  QMetaObject::invokeMethod(dialog, "accept");
}

struct Program {
  ModelState model;
  QtDialogs dialogs;
  DesktopProgram program{model, dialogs};

  Program() {
    dialogs.SetParent(&program.menu);
    if (!LoadFixture(model, "ten.euc").empty()) qFatal("fixture did not load");
    program.menu.LoadFormFinished(true);
  }
};

}  // namespace

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // A message or file dialog belongs to the window that asked, not to the main
  // menu: the data editor stays in front of the menu while it asks, and so does
  // the run form.
  void dialogsBelongToTheWindowThatAsked() {
    auto program = std::make_unique<Program>();
    Program& p = *program;
    QList<QWidget*> owners;
    const ModalScript::Action ok = [&owners](QWidget* m) {
      owners << m->parentWidget();
      Answer(m, QMessageBox::Ok);
    };
    const ModalScript::Action cancel = [&owners](QWidget* m) {
      owners << m->parentWidget();
      qobject_cast<QDialog*>(m)->reject();
    };
    QVERIFY(MakeActive(p.program.menu));
    QTest::mouseClick(p.program.menu.Button(MenuButton::EditButton), Qt::LeftButton);
    TEditorForm& editor = p.program.editor;
    QVERIFY(MakeActive(editor));
    {
      ModalScript script({ok, ok, cancel});  // "Cover Dist Local = 10", the scaling decision, the save dialog
      editor.Pages->setCurrentIndex(1);
      QTest::mouseClick(editor.MatrixUpdateButton, Qt::LeftButton);
      QTest::mouseClick(editor.SaveButton, Qt::LeftButton);
      QVERIFY(script.Done());
    }
    QCOMPARE(owners, (QList<QWidget*>{&editor, &editor, &editor}));
    QVERIFY(editor.isVisible());

    QTest::mouseClick(editor.CloseButton, Qt::LeftButton);
    QVERIFY(MakeActive(p.program.menu));
    TParameterForm& parameters = p.program.stepForms.parameters;
    QTest::mouseClick(p.program.menu.Button(MenuButton::SetParameters), Qt::LeftButton);
    QVERIFY(MakeActive(parameters));
    QTest::keyClicks(parameters.CovDist, "10");
    parameters.CostPerMile->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(parameters.CostPerMile, "1");
    owners.clear();
    {
      ModalScript script({ok});  // what "&Done and Run" reports
      QTest::mouseClick(parameters.DoneAndRun, Qt::LeftButton);
      QVERIFY(script.Done());
    }
    QCOMPARE(owners, QList<QWidget*>{&parameters});

    TRunModelsForm& run = p.program.stepForms.run;
    QTest::mouseClick(p.program.menu.Button(MenuButton::RunModels), Qt::LeftButton);
    QVERIFY(MakeActive(run));
    ClickOn(run.ProblemItems[0]);
    ClickOn(run.AlgorithmItems[0]);
    owners.clear();
    {
      ModalScript script({ok});  // the number refused
      run.NumbInput->setFocus(Qt::MouseFocusReason);
      QTest::keyClicks(run.NumbInput, "11");
      QTest::keyClick(run.NumbInput, Qt::Key_Tab);
      QVERIFY(script.Done());
    }
    QCOMPARE(owners, QList<QWidget*>{&run});
    QVERIFY(run.isVisible());
  }

  // A name typed without an extension takes the one of the file type chosen; an
  // existing file is asked about, and No brings the dialog back with that type.
  void savedPictureTakesTheChosenType() {
    QTemporaryDir dir;
    QtDialogs dialogs;
    const QString typed = dir.filePath("map1");
    QString typeOnReturn, nameOnReturn;
    {
      ModalScript script({[&](QWidget* m) {
        auto* dialog = qobject_cast<QFileDialog*>(m);
        QVERIFY(dialog);
        QCOMPARE(dialog->selectedNameFilter(), QString("BMP file (*.bmp)"));
        ChooseType(dialog, 4);
        QCOMPARE(dialog->selectedNameFilter(), QString("SVG drawing (*.svg)"));
        SaveAs(dialog, dir.path(), "map1");
      }});
      QCOMPARE(dialogs.SaveFile("Save the Map", PictureFilter, "bmp"), typed + ".svg");
      QVERIFY(script.Done());
    }
    QFile existing(typed + ".svg");
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    {
      ModalScript script({[&](QWidget* m) {
                            auto* dialog = qobject_cast<QFileDialog*>(m);
                            ChooseType(dialog, 4);
                            SaveAs(dialog, dir.path(), "map1");
                          },
                          [&](QWidget* m) {
                            auto* box = qobject_cast<QMessageBox*>(m);
                            QVERIFY(box);
                            QCOMPARE(box->text(),
                                     "File [" + typed + ".svg] exists.... \nDo you want to replace it?");
                            Answer(m, QMessageBox::No);
                          },
                          [&](QWidget* m) {
                            auto* dialog = qobject_cast<QFileDialog*>(m);
                            typeOnReturn = dialog->selectedNameFilter();
                            nameOnReturn = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                            dialog->reject();
                          }});
      QCOMPARE(dialogs.SaveFile("Save the Map", PictureFilter, "bmp"), QString());
      QVERIFY(script.Done());
    }
    QCOMPARE(typeOnReturn, QString("SVG drawing (*.svg)"));
    QCOMPARE(nameOnReturn, QString("map1.svg"));
    QCOMPARE(FileTypeSuffix("All Files (*.*)"), QString());
    QCOMPARE(FileTypeSuffix("Enhanced Meta File (*.emf)"), QString("emf"));
  }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
