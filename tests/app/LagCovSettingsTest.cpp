/*
 * Qt Test suite that drives the Lagrangian covering settings form and its read-only report with
 * real widget events, then checks both the widget text and the ModelState fields they write. Each
 * slot builds a fresh ModelState and ScriptedDialogs, constructs the form over them and shows it
 * before typing, clicking or reading anything. ScriptedDialogs records every message shown, so a
 * test can assert how many appeared, their kind letter and their text. LoadThreeNodes gives a
 * known total demand, and TypeAndLeave reproduces the clear, type and commit sequence after which
 * the form validates a box.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "SetupTestSupport.h"
#include "covering/LagMenu.h"
#include "shell/Dialogs.h"

using namespace korvelan;
using namespace korvelan::app;

namespace {

// Three demand nodes of 100 each: the smallest critical gap is 50 / 300.
void LoadThreeNodes(ModelState& m) {
  // NumDemandNodes is copied from Numbnodes after SetNodeCount so all three nodes count as demand
  // nodes.
  SetNodeCount(m, 3);
  m.NumDemandNodes = m.Numbnodes;
  // Both demand fields are set, so the total is 3 x 100 = 300, which activation stores in
  // TotalDemand and which gives the minimum gap 50 / 300 = 0.1666666667.
  for (int n = 1; n <= 3; ++n) m.Node(n).Demand = m.Node(n).LoadedDemand = 100;
}

// Types into a box as the analyst would, then leaves it.
void TypeAndLeave(QLineEdit* edit, const QString& text) {
  // Focus first so the key events reach this box.
  edit->setFocus();
  // Selecting all and then Backspace empties the box, so the typed text replaces the old value
  // instead of being appended to it.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  // Return commits the entry; the tests expect any validation message and the model update to
  // happen only after this.
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class LagCovSettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void activationFillsEveryControl();
  void boxesTakeOnlyNumberCharactersAndHoldQuitWhileTyping();
  void leavingABoxChecksItWithTheFormMessages();
  void criticalGapIsRaisedToItsMinimum();
  void optionsTakeEffectAtOnce();
  void restoreDefaultsPutsBackTheTable();
  void reportShowsPrintsAndReturnsToBasic();
  void leavingABoxWithTheMouseFreesQuitEvenUnchanged();
};

void LagCovSettingsTest::activationFillsEveryControl() {
  ModelState m;
  LoadThreeNodes(m);
  m.Covering.NoIter = 5;  // below the branch-and-bound minimum
  ScriptedDialogs dialogs;
  TLagCovSetting form(m, dialogs);
  form.show();
  QCOMPARE(form.windowTitle(), QString("Lagrangian Parameter Setting Menu"));
  // Showing the form raises NoIter from 5 to 10 in the model itself, not only in the box, and
  // fills TotalDemand from the three nodes.
  QCOMPARE(m.Covering.NoIter, 10);
  QCOMPARE(m.TotalDemand, Extended(300));
  // Box texts expected right after activation: NoIter shows the raised 10, and the rest are what
  // the form shows over this model.
  const QList<QPair<QString, QString>> values = {
      {"PctDiff", "0"},   {"NoIter", "10"},      {"RootNodeValue", "1200"}, {"MinAlpha", "1e-08"},
      {"MaxFail", "36"},  {"RootFailures", "36"}, {"DampingTerm", "0.3"},    {"Constant", "1"},
      {"Slope", "0.5"},   {"DepthVar", "-1"}};
  for (const auto& [name, value] : values) QCOMPARE(form.Panel->Edit(name)->text(), value);
  // Default labels use fixed-point text, so MinAlpha's 1e-08 prints as 0.0000000 while its box
  // shows 1e-08.
  QCOMPARE(form.Panel->DefaultLabel("MinAlpha")->text(), QString("Default value  0.0000000"));
  QCOMPARE(form.Panel->DefaultLabel("Slope")->text(), QString("Default value  0.500000"));
  QVERIFY(form.Panel->Box("Substitute")->isChecked());
  QVERIFY(!form.Panel->Box("ExchangeSearch")->isChecked());
  QVERIFY(form.Panel->LagrangianLb->isChecked());
  QCOMPARE(form.Panel->Formula->text(),
           QString("U(i)=CONSTANT*[Avg. Demand] + SLOPE*[Demand(i) - CONSTANT*Avg. Demand]"));
  // DepthVar is visible here because branch and bound starts on; optionsTakeEffectAtOnce shows
  // that turning it off hides this box.
  QVERIFY(form.Panel->Edit("DepthVar")->isVisible());
}

void LagCovSettingsTest::boxesTakeOnlyNumberCharactersAndHoldQuitWhileTyping() {
  ModelState m;
  ScriptedDialogs dialogs;
  TLagCovSetting form(m, dialogs);
  form.show();
  QLineEdit* edit = form.Panel->Edit("NoIter");
  edit->setFocus();
  edit->selectAll();
  // Letters are refused as they are typed, so "5x0y0" leaves "500".
  QTest::keyClicks(edit, "5x0y0");
  QCOMPARE(edit->text(), QString("500"));
  // Quit stays disabled while an edit is uncommitted and is enabled again only once Return commits
  // it.
  QVERIFY(!form.QuitButton->isEnabled());
  QTest::keyClick(edit, Qt::Key_Return);
  QVERIFY(form.QuitButton->isEnabled());
  QCOMPARE(m.Covering.NoIter, 500);
  // 500 lies inside 10..64000, so the entry is stored with no message.
  QVERIFY(dialogs.shown.isEmpty());
}

void LagCovSettingsTest::leavingABoxChecksItWithTheFormMessages() {
  // Each row gives the box, the text typed, the one warning expected and the text the box shows
  // afterwards, which is the value it showed on activation (NoIter starts at 400 on this model).
  const struct {
    const char* name;
    const char* typed;
    const char* message;
    const char* shownAfter;
  } cases[] = {
      {"NoIter", "5", "Invalid Parameter Value.  Must have 10 <= X <= 64000", "400"},
      {"MaxFail", "402", "Invalid Parameter Value.  Must have 1 <= X <= 401", "36"},
      {"NoIter", "1.5", "Specified value did not convert correctly... Warning\nDefault value used and shown", "400"},
      {"DampingTerm", "1.5", "Invalid Parameter Value.  Must have 0.00 <= X <= 1.00", "0.3"},
      {"Constant", "1.2.3", "Conversion Error", "1"},
      {"DepthVar", "-2", "Invalid Parameter Value.  Must have -1 <= X <= 3", "-1"},
  };
  // Every case gets its own model, dialogs and form, so one case's message count and edits cannot
  // leak into the next.
  for (const auto& c : cases) {
    ModelState m;
    LoadThreeNodes(m);
    ScriptedDialogs dialogs;
    TLagCovSetting form(m, dialogs);
    form.show();
    TypeAndLeave(form.Panel->Edit(c.name), c.typed);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, 'W');
    QCOMPARE(dialogs.shown[0].text, QString(c.message));
    QCOMPARE(form.Panel->Edit(c.name)->text(), QString(c.shownAfter));
  }
}

void LagCovSettingsTest::criticalGapIsRaisedToItsMinimum() {
  ModelState m;
  LoadThreeNodes(m);
  ScriptedDialogs dialogs;
  TLagCovSetting form(m, dialogs);
  form.show();
  // 0.1 is below 50 / 300, so one message names the minimum and the model is set to exactly 50 /
  // 300.
  TypeAndLeave(form.Panel->Edit("PctDiff"), "0.1");
  QCOMPARE(dialogs.shown.size(), 1);
  QCOMPARE(dialogs.shown[0].text, QString("Minimum value for Percent Difference is 0.1666666667"));
  QCOMPARE(m.Covering.PctDiff, 50 / Extended(300));
  // A valid 2.5 is stored as typed and adds no second message.
  TypeAndLeave(form.Panel->Edit("PctDiff"), "2.5");
  QCOMPARE(dialogs.shown.size(), 1);
  QCOMPARE(m.Covering.PctDiff, Extended(2.5L));
}

void LagCovSettingsTest::optionsTakeEffectAtOnce() {
  ModelState m;
  ScriptedDialogs dialogs;
  TLagCovSetting form(m, dialogs);
  form.show();
  // Options apply on the click itself: Substitute writes 0 to both Covering.Substitute and
  // DoSubstitution.
  form.Panel->Box("Substitute")->click();
  QCOMPARE(m.Covering.Substitute, uint8_t{0});
  QCOMPARE(m.DoSubstitution, uint8_t{0});
  form.Panel->Box("BranchAndBound")->click();
  QCOMPARE(m.BranchAndBoundOn, uint8_t{0});
  QVERIFY(!form.Panel->Edit("DepthVar")->isVisible());
  // A second click turns branch and bound back on and shows DepthVar again.
  form.Panel->Box("BranchAndBound")->click();
  QVERIFY(form.Panel->Edit("DepthVar")->isVisible());
  form.Panel->BestLb->click();
  QCOMPARE(m.Covering.LBinStepsize, 'B');
  form.Panel->Box("ShowProgress")->click();
  QCOMPARE(m.ShowLagProgress, uint8_t{0});
}

void LagCovSettingsTest::restoreDefaultsPutsBackTheTable() {
  ModelState m;
  ScriptedDialogs dialogs;
  TLagCovSetting form(m, dialogs);
  form.show();
  TypeAndLeave(form.Panel->Edit("Slope"), "0.25");
  form.Panel->Box("RestartAlphaCheckBox")->click();
  form.Panel->Box("Substitute")->click();
  QCOMPARE(m.Covering.Slope, Extended(0.25L));
  // RestoreDefaults puts back the model values (Slope 0.5, RestartAlphaCheckBox 0, DoSubstitution
  // 1) and also refreshes the boxes and check boxes that show them.
  QTest::mouseClick(form.RestoreDefaults, Qt::LeftButton);
  QCOMPARE(m.Covering.Slope, Extended(0.5L));
  QCOMPARE(m.Covering.RestartAlphaCheckBox, uint8_t{0});
  QCOMPARE(m.DoSubstitution, uint8_t{1});
  QCOMPARE(form.Panel->Edit("Slope")->text(), QString("0.5"));
  QVERIFY(!form.Panel->Box("RestartAlphaCheckBox")->isChecked());
  // The spy is attached before Quit is clicked so the single finished emission is counted.
  QSignalSpy finished(&form, &TLagCovSetting::finished);
  QTest::mouseClick(form.QuitButton, Qt::LeftButton);
  QCOMPARE(finished.count(), 1);
  QVERIFY(!form.isVisible());
}

void LagCovSettingsTest::reportShowsPrintsAndReturnsToBasic() {
  ModelState m;
  // DepthVar 4 lies outside the form's -1..3 range, yet the report shows it unchanged.
  m.Covering.DepthVar = 4;
  m.ExchangeSearch = 1;
  ScriptedDialogs dialogs;
  TShowLagCovSettings report(m, dialogs);
  report.show();
  QCOMPARE(report.windowTitle(), QString("Show Lagrangian Cover Settings"));
  QCOMPARE(report.Panel->Edit("DepthVar")->text(), QString("4"));
  QVERIFY(report.Panel->Edit("DepthVar")->isReadOnly());
  QVERIFY(!report.Panel->Box("Substitute")->isEnabled());
  RecordingPrintSink sink;
  // The report prints 25 items: a title block, then from index 5 one line per setting with the
  // label padded to a fixed column before the value.
  QVERIFY(report.PrintSettings(sink));
  QCOMPARE(sink.items.size(), size_t{5 + 20});
  QCOMPARE(sink.items[0].text, std::string("Show Lagrangian Cover Settings"));
  QCOMPARE(sink.items[5].text, std::string("Critical Percentage Difference                      0"));
  QCOMPARE(sink.items[14].text, std::string("# Depth of Branch and Bound Tree                    4"));
  QCOMPARE(sink.items[19].text, std::string("Exchange Search on Improved SolutioN                ON"));
  QCOMPARE(sink.items[20].text, std::string("Lower Bound In Stepsize                             LAgrangian LB in Stepsize"));
  QVERIFY(sink.finished);
  // Only on a machine with no printer does Print ask for a PDF file; ScriptedDialogs has no save
  // path queued, so the request is cancelled and no message appears.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    QTest::mouseClick(report.PrintButton, Qt::LeftButton);  // asks for a PDF file; cancelled
    QCOMPARE(dialogs.saveTitles, QStringList{"Print to PDF file"});
    QVERIFY(dialogs.shown.isEmpty());
  }
  // Quit on the report emits returnToBasic once and hides it.
  QSignalSpy back(&report, &TShowLagCovSettings::returnToBasic);
  QTest::mouseClick(report.QuitButton, Qt::LeftButton);
  QCOMPARE(back.count(), 1);
  QVERIFY(!report.isVisible());
}

// The form starts in its first box. A key that changes nothing (Backspace at the
// start) still holds "&Quit (No More Changes)" until the box is left; a click on
// the form beside it leaves it. Alt with a digit types nothing.
void LagCovSettingsTest::leavingABoxWithTheMouseFreesQuitEvenUnchanged() {
  ModelState m;
  ScriptedDialogs dialogs;
  TLagCovSetting form(m, dialogs);
  // The window must really be active for keyboard focus to land in the first box.
  QVERIFY(testing::MakeActive(form));
  QLineEdit* first = form.Panel->Edit("PctDiff");
  QCOMPARE(QApplication::focusWidget(), first);
  // With the cursor at the start, Backspace deletes nothing.
  first->home(false);
  QTest::keyClick(first, Qt::Key_Backspace);
  QVERIFY(!form.QuitButton->isEnabled());
  // A click at (3, 3) lands on the form outside any box, which leaves the box and enables Quit
  // again.
  QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(3, 3));
  QVERIFY(form.QuitButton->isEnabled());
  QLineEdit* iterations = form.Panel->Edit("NoIter");
  testing::ClickOn(iterations);
  // Alt+5 types nothing, so NoIter keeps 400 and no message is shown.
  QTest::keyClick(iterations, Qt::Key_5, Qt::AltModifier);
  QCOMPARE(iterations->text(), QString("400"));
  QVERIFY(dialogs.shown.isEmpty());
}

// The moc include below is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(LagCovSettingsTest)
#include "LagCovSettingsTest.moc"
