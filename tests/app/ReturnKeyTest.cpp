// Return and Enter in the desktop program, pressed as the analyst presses them:
// on the focused button of any window, and in a field of a form with a default
// button, where the field's leave rule runs before the button is pressed.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "SetupTestSupport.h"
#include "shell/AboutUnit.h"
#include "shell/DesktopProgram.h"

using namespace korvelan;
using namespace korvelan::app;
using namespace korvelan::app::testing;

namespace {

enum Problem { MaxCovering = 0 };
enum Curve { FixedChargeCurve = 2 };

struct Program {
  ModelState model;
  ScriptedDialogs dialogs;
  DesktopProgram program{model, dialogs};
  TKorvelanMain& menu = program.menu;
  TParameterForm& parameters = program.stepForms.parameters;
  TRunModelsForm& run = program.stepForms.run;

  Program() {
    if (!LoadFixture(model, "ten.euc").empty()) qFatal("fixture did not load");
    program.solve.heuristic.PauseCheck->setChecked(false);
    menu.LoadFormFinished(true);
  }
  bool Shown(const QString& text) const {
    for (const auto& s : dialogs.shown)
      if (s.text == text) return true;
    return false;
  }
  // The key, given to whatever has the keyboard focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
  }
  static void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
  // Sets the parameters with the keyboard alone: both fields, then Return.
  void SetParametersByKeys() {
    QVERIFY(MakeActive(menu));
    QCOMPARE(QApplication::focusWidget(), menu.Button(MenuButton::SetParameters));
    Press(Qt::Key_Return);
    QVERIFY(parameters.isVisible());
    QVERIFY(MakeActive(parameters));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(parameters.CovDist));
    Type("10");
    Press(Qt::Key_Tab);
    Type("1");
    Press(Qt::Key_Return);
  }
  void OpenRunForm() {
    QVERIFY(MakeActive(menu));
    QCOMPARE(QApplication::focusWidget(), menu.Button(MenuButton::RunModels));
    Press(Qt::Key_Return);
    QVERIFY(run.isVisible());
    QVERIFY(MakeActive(run));
    ClickOn(run.ProblemItems[MaxCovering]);
    ClickOn(run.AlgorithmItems[0]);
    run.NumbInput->setFocus(Qt::MouseFocusReason);
  }
};

}  // namespace

class ReturnKeyTest : public QObject {
  Q_OBJECT

 private slots:
  // The menu's focused button takes Return and Enter as it takes Space.
  void menuButtonsTakeReturnAndEnter() {
    auto program = std::make_unique<Program>();
    Program& p = *program;
    QVERIFY(MakeActive(p.menu));
    QPushButton* about = p.menu.Button(MenuButton::AboutButton);
    about->setFocus(Qt::TabFocusReason);
    Program::Press(Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(p.menu.AboutBox()->isVisible());
    QVERIFY(p.menu.isHidden());
    QTest::mouseClick(p.menu.AboutBox()->OKButton, Qt::LeftButton);
    QVERIFY(p.menu.isVisible());
    p.SetParametersByKeys();
    QVERIFY(p.parameters.isHidden());
  }

  // Return in the last field of the parameter form stores it and presses
  // "&Done and Run", the form's default button.
  void parameterFormFinishesFromAField() {
    auto program = std::make_unique<Program>();
    Program& p = *program;
    QVERIFY(p.parameters.DoneAndRun->isDefault());
    p.SetParametersByKeys();
    QVERIFY(p.model.CostPerMile == 1);
    QCOMPARE(p.model.CoverageDistance, int64_t{10 * 10000});
    QVERIFY(p.parameters.isHidden());
    QVERIFY(p.menu.isVisible());
    QVERIFY(p.menu.Button(MenuButton::RunModels)->isEnabled());
  }

  // The number is checked as it is left, then "&Quit and Run" runs the model; a
  // number the rule refuses runs nothing; a focused button takes the key itself.
  void runFormRunsFromTheNumber() {
    auto program = std::make_unique<Program>();
    Program& p = *program;
    p.SetParametersByKeys();
    p.OpenRunForm();
    Program::Type("11");
    Program::Press(Qt::Key_Return);
    QVERIFY(p.Shown("Invalid number of facilities to locate.  Must have 1 <= X <= 10"));
    QVERIFY(!p.Shown("Execution Completed Satisfactorily"));
    QVERIFY(p.run.isVisible());

    p.run.CloseButton->setFocus(Qt::TabFocusReason);
    Program::Press(Qt::Key_Return);  // the focused button, not the default one
    QVERIFY(p.run.isHidden());
    QVERIFY(!p.Shown("Execution Completed Satisfactorily"));

    p.OpenRunForm();
    Program::Type("3");
    Program::Press(Qt::Key_Return);
    QCOMPARE(p.model.NumberToLocate, uint16_t{3});
    QVERIFY(p.Shown("Execution Completed Satisfactorily"));
    QVERIFY(p.run.isHidden());
    QVERIFY(p.menu.Button(MenuButton::DisplayResults)->isEnabled());
  }

  // The tradeoff form's cost field holds the run back while it is typed in;
  // Return stores the cost and traces the curve. A cost the field refuses, with
  // its message, gives the run back but does not start it.
  void tradeoffFormRunsFromTheCost() {
    auto program = std::make_unique<Program>();
    Program& p = *program;
    p.SetParametersByKeys();
    QVERIFY(MakeActive(p.menu));
    p.menu.Button(MenuButton::TradeoffCurves)->setFocus(Qt::TabFocusReason);
    Program::Press(Qt::Key_Return);
    TRunTradeoffForm& form = p.program.tradeoff.run;
    QVERIFY(form.isVisible());
    QVERIFY(MakeActive(form));
    ClickOn(form.ProblemItems[FixedChargeCurve]);
    ClickOn(form.AlgorithmItems[0]);
    form.CostPerMile->setFocus(Qt::MouseFocusReason);
    form.CostPerMile->selectAll();
    Program::Type("1..2");
    QVERIFY(!form.Execute->isEnabled());
    Program::Press(Qt::Key_Return);
    QCOMPARE(p.dialogs.shown.last().text, QString("Invalid numeric input"));
    QVERIFY(form.isVisible());
    QVERIFY(form.Execute->isEnabled());
    QVERIFY(!p.model.TradeoffExists);
    form.CostPerMile->selectAll();
    Program::Type("2");
    Program::Press(Qt::Key_Return);
    QVERIFY(p.model.CostPerMile == 2);
    QVERIFY(form.isHidden());
    QVERIFY(p.model.TradeoffExists);
    QVERIFY(p.menu.Button(MenuButton::DisplayResults)->isEnabled());
  }
};

QTEST_MAIN(ReturnKeyTest)
#include "ReturnKeyTest.moc"
