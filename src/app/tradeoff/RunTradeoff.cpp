/*
 * A window where the user picks a tradeoff-curve problem, then an algorithm, then the inputs that
 * problem needs, and starts the curve run. Each choice goes to a rule function
 * (ChooseTradeoffProblem, ChooseTradeoffAlgorithm, CheckTradeoffCount, LeaveCostPerMile and the
 * Set… storers), which updates ModelState and returns the captions or warnings the form shows.
 * Optional controls stay hidden until a choice reveals them. The choices must come in that order,
 * because the problem list is locked once a problem is accepted and is freed only by FormShow on
 * the next Open. ExecuteClick hides the form, runs ExecuteTradeoff through the RunHost, calls the
 * run-window links and returns to the main menu.
 */
#include "tradeoff/RunTradeoff.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "setup/FieldFocus.h"
#include "setup/FormStyle.h"
#include "setup/KeyFilter.h"
#include "setup/RunChoices.h"
#include "setup/RunRules.h"
#include "shell/Dialogs.h"
#include "solve/RunHost.h"
#include "tradeoff/TradeoffForm.h"

namespace korvelan::app {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

QCheckBox* MakeCheckBox(const QString& hint) {
  auto* box = new QCheckBox;
  box->setToolTip(hint);
  return box;
}

}  // namespace

// The controls are built, then connected, then the optional ones are hidden, so the form starts
// with only the problem list and the command buttons.
TRunTradeoffForm::TRunTradeoffForm(ModelState& model, Dialogs& dialogs, RunHost& host, MenuLink& menu,
                                   RunFormLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), dialogs_(dialogs), host_(host), menu_(menu),
      links_(std::move(links)) {
  setWindowTitle("Run Tradeoff Form");
  BuildControls();
  ConnectControls();
  HideOptionalControls();
}

void TRunTradeoffForm::BuildControls() {
  ProblemSelector = new QGroupBox("Select a Problem to Solve");
  problemGroup_ = new QButtonGroup(this);
  auto* problems = new QVBoxLayout(ProblemSelector);
  const std::vector<ChoiceItem>& items = TradeoffProblemItems();
  // There are always four problem buttons. Any button beyond the entries TradeoffProblemItems
  // returns gets an empty caption. Each button's id in the group is its index, which
  // ProblemSelectorClick uses to look up the item.
  for (size_t i = 0; i < ProblemItems.size(); ++i) {
    ProblemItems[i] = new QRadioButton(i < items.size() ? items[i].caption : "");
    problemGroup_->addButton(ProblemItems[i], static_cast<int>(i));
    problems->addWidget(ProblemItems[i]);
  }
  problems->addStretch(1);

  CoveringAlg = new QGroupBox("Select an Algorithm");
  algorithmGroup_ = new QButtonGroup(this);
  auto* algorithms = new QVBoxLayout(CoveringAlg);
  // The algorithm buttons start without captions. ShowAlgorithms names and shows them once a
  // problem is chosen.
  for (size_t i = 0; i < AlgorithmItems.size(); ++i) {
    AlgorithmItems[i] = new QRadioButton;
    algorithmGroup_->addButton(AlgorithmItems[i], static_cast<int>(i));
    algorithms->addWidget(AlgorithmItems[i]);
  }

  ViewLag = MakeButton("&View and Set Lagrangian Options", "Show the Lagrangian Parameter Setting Menu");
  Execute = MakeButton("&Quit and Run", "Quit and run the selected model");
  CloseButton = MakeButton("&Cancel", "Cancel and do not run any model");
  // As the default button, Execute is pressed by Enter, but only while it is enabled.
  Execute->setDefault(true);

  auto* right = new QVBoxLayout;
  right->addWidget(CoveringAlg);
  right->addWidget(BuildInputsPanel());
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addWidget(ProblemSelector);
  columns->addLayout(right, 1);
  auto* commands = new QHBoxLayout;
  commands->addWidget(ViewLag);
  commands->addStretch(1);
  commands->addWidget(Execute);
  commands->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addSpacing(6);
  layout->addLayout(commands);
  setMinimumSize(680, 360);
}

QWidget* TRunTradeoffForm::BuildInputsPanel() {
  NumbInput = new QLineEdit;
  NumbInput->setToolTip("Specify the number of facilities to locate");
  NumbInput->setMaximumWidth(160);
  InputNumber = new QLabel("Num&ber to Locate");
  InputNumber->setBuddy(NumbInput);
  CostPerMile = new QLineEdit;
  CostPerMile->setToolTip("Specify the cost per item per mile");
  CostPerMile->setMaximumWidth(220);
  CostLabel = new QLabel("C&ost per mile");
  CostLabel->setBuddy(CostPerMile);
  ExchangeEveryIter = MakeCheckBox("Decide whether the Exhange algorithm should be used each iteration");
  ExcludeDominated = MakeCheckBox("Decide whether dominated nodes should be excluded");
  MedianExchange = MakeCheckBox("Decide whether the Exchange algorithm should be used each iteration");
  NeighborhoodExchange =
      MakeCheckBox("Decide whether the Neighborhood Search algorithm should be used each iteration");

  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(InputNumber, 0, 0);
  grid->addWidget(NumbInput, 0, 1);
  grid->addWidget(CostLabel, 1, 0);
  grid->addWidget(CostPerMile, 1, 1);
  int row = 2;
  // Each check box spans three columns below the two input rows. Column 2 takes the spare width,
  // so the input fields keep their maximum widths at the left.
  for (QCheckBox* box : {ExchangeEveryIter, ExcludeDominated, MedianExchange, NeighborhoodExchange})
    grid->addWidget(box, row++, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  return panel;
}

void TRunTradeoffForm::ConnectControls() {
  connect(problemGroup_, &QButtonGroup::idClicked, this, &TRunTradeoffForm::ProblemSelectorClick);
  connect(algorithmGroup_, &QButtonGroup::idClicked, this, &TRunTradeoffForm::CoveringAlgClick);
  WatchField(NumbInput, [this] { NumbInputExit(); });
  // The cost field also gets an enter handler, so Execute is held disabled while a cost is being
  // typed (see CostPerMileEnter).
  WatchField(CostPerMile, [this] { CostPerMileExit(); }, [this] { CostPerMileEnter(); });
  LeaveFieldsOnBackgroundClick(this);
  // Each KeyFilter is given the characters its field accepts: digits and a minus sign for the
  // count, digits and a point for the cost. The values are still checked when the field is left.
  new KeyFilter(NumbInput, [] { return Digits + "-"; });
  new KeyFilter(CostPerMile, [] { return Digits + "."; });
  // A click hands the box's new state to its storer, and the caption the storer returns replaces
  // the box's text.
  connect(ExchangeEveryIter, &QCheckBox::clicked, this,
          [this] { CheckBoxClick(ExchangeEveryIter, &SetExchangeEveryIteration); });
  connect(ExcludeDominated, &QCheckBox::clicked, this,
          [this] { CheckBoxClick(ExcludeDominated, &SetExcludeDominated); });
  connect(MedianExchange, &QCheckBox::clicked, this,
          [this] { CheckBoxClick(MedianExchange, &SetMedianExchangeTiming); });
  connect(NeighborhoodExchange, &QCheckBox::clicked, this,
          [this] { CheckBoxClick(NeighborhoodExchange, &SetNeighborhoodTiming); });
  connect(ViewLag, &QPushButton::clicked, this, &TRunTradeoffForm::ViewLagClick);
  connect(Execute, &QPushButton::clicked, this, &TRunTradeoffForm::ExecuteClick);
  connect(CloseButton, &QPushButton::clicked, this, &TRunTradeoffForm::CloseButtonClick);
  SetTabOrder({ProblemItems[0], ProblemItems[1], ProblemItems[2], ProblemItems[3], AlgorithmItems[0],
               AlgorithmItems[1], AlgorithmItems[2], NumbInput, CostPerMile, ExchangeEveryIter, ExcludeDominated,
               MedianExchange, NeighborhoodExchange, ViewLag, Execute, CloseButton});
}

void TRunTradeoffForm::HideOptionalControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{CoveringAlg, NumbInput, InputNumber, ExchangeEveryIter,
                                                    ExcludeDominated, NeighborhoodExchange, MedianExchange,
                                                    CostPerMile, CostLabel, ViewLag})
    w->hide();
}

// Closing from the window frame is treated as Cancel, so the menu comes back and the cancellation
// is reported instead of the form just vanishing.
void TRunTradeoffForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  CloseButtonClick();
}

void TRunTradeoffForm::Open() {
  FormShow();
  show();
  raise();
  activateWindow();
  ProblemItems[0]->setFocus(Qt::OtherFocusReason);
}

void TRunTradeoffForm::FormShow() {
  OpenTradeoff(model_);
  // PrepareFirstOpening runs only on an opening that finds the flag still set. The flag is a
  // shared_ptr that ShareFirstOpening can replace, so a flag shared with other code may already be
  // cleared.
  if (*firstOpening_) {
    *firstOpening_ = false;
    PrepareFirstOpening(model_);
  }
  // Every opening starts over: optional controls are hidden, no problem or algorithm is chosen,
  // the count is empty, and Execute is disabled until an algorithm is accepted or a count check
  // enables it.
  HideOptionalControls();
  UncheckAll(problemGroup_);
  UncheckAll(algorithmGroup_);
  NumbInput->clear();
  NumbInput->setEnabled(true);
  InputNumber->setEnabled(true);
  ProblemSelector->setEnabled(true);
  Execute->setEnabled(false);
}

void TRunTradeoffForm::ShowAlgorithms(char code) {
  const std::vector<ChoiceItem> items = TradeoffAlgorithmItems(code);
  // Buttons beyond the problem's algorithm list are hidden. For example, a problem with two
  // algorithms shows buttons 0 and 1 and hides button 2.
  for (size_t i = 0; i < AlgorithmItems.size(); ++i) {
    AlgorithmItems[i]->setVisible(i < items.size());
    if (i < items.size()) AlgorithmItems[i]->setText(items[i].caption);
  }
  UncheckAll(algorithmGroup_);
  // The covering-median curve has one method: shown chosen, not to be changed.
  AlgorithmItems[0]->setChecked(code == 'D');
  CoveringAlg->show();
  CoveringAlg->setEnabled(code != 'D');
}

void TRunTradeoffForm::ProblemSelectorClick(int index) {
  const std::vector<ChoiceItem>& items = TradeoffProblemItems();
  // Ids come from button indexes, so a click on a button with no matching item, which has an empty
  // caption, is ignored.
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const char code = items[index].code;
  // When the rule function refuses the problem, nothing changes and the list stays open for
  // another choice.
  if (!ChooseTradeoffProblem(model_, code)) return;
  // Once a problem is accepted, the list is locked for the rest of this opening. Execute becomes
  // visible but stays disabled until an algorithm is accepted.
  ProblemSelector->setEnabled(false);
  Execute->show();
  Execute->setEnabled(false);
  ShowAlgorithms(code);
  // Only problem 'F' uses a cost per mile, and its field starts with the text CostPerMileShownText
  // gives.
  if (code == 'F') {
    CostLabel->show();
    CostPerMile->show();
    CostPerMile->setEnabled(true);
    CostPerMile->setText(Text(CostPerMileShownText(model_)));
  }
  // For 'D' the algorithm is already preset and locked by ShowAlgorithms, so the count field and
  // the Lagrangian settings button are offered instead. Focus goes to the count field, and the
  // function returns before focus can move to the algorithm list.
  if (code == 'D') {
    NumbInput->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{NumbInput, InputNumber, ViewLag}) {
      w->show();
      w->setEnabled(true);
    }
    NumbInput->setFocus(Qt::OtherFocusReason);
    return;
  }
  AlgorithmItems[0]->setFocus(Qt::OtherFocusReason);
}

void TRunTradeoffForm::ShowCheckBox(QCheckBox* box, bool checked, const std::string& caption) {
  box->setChecked(checked);
  box->setText(Text(caption));
  box->show();
  box->setEnabled(true);
}

void TRunTradeoffForm::CoveringAlgClick(int index) {
  const std::vector<ChoiceItem> items = TradeoffAlgorithmItems(model_.ProblemCode);
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  if (!ChooseTradeoffAlgorithm(model_, items[index].code)) return;
  // All four boxes are hidden first, so a box shown for an earlier algorithm choice does not stay
  // on screen. Each accepted algorithm enables Execute and hides the Lagrangian button.
  for (QCheckBox* box : {ExchangeEveryIter, ExcludeDominated, MedianExchange, NeighborhoodExchange}) box->hide();
  Execute->setEnabled(true);
  ViewLag->hide();
  const char code = model_.ProblemCode;
  if (code == 'C') {
    // For 'C' the exclude box shows the model's current setting, re-stored so that its caption
    // matches. The exchange box appears only when DoSubstitution is set, and it is forced on.
    const bool exclude = model_.Covering.ExcludeDominatedNodes;
    ShowCheckBox(ExcludeDominated, exclude, SetExcludeDominated(model_, exclude));
    if (model_.DoSubstitution) ShowCheckBox(ExchangeEveryIter, true, SetExchangeEveryIteration(model_, true));
  }
  // For 'M' the box offered depends on MedianAlgorithm: 'E' gets the exchange box and 'N' the
  // neighborhood box, each switched on. Any other median algorithm gets neither box.
  if (code == 'M' && model_.MedianAlgorithm == 'E')
    ShowCheckBox(MedianExchange, true, SetMedianExchangeTiming(model_, true));
  if (code == 'M' && model_.MedianAlgorithm == 'N')
    ShowCheckBox(NeighborhoodExchange, true, SetNeighborhoodTiming(model_, true));
}

// The storer writes the setting into the model and returns the caption to show, so the box's text
// can change with its state.
void TRunTradeoffForm::CheckBoxClick(QCheckBox* box, std::string (*store)(ModelState&, bool)) {
  box->setText(Text(store(model_, box->isChecked())));
}

void TRunTradeoffForm::NumbInputExit() {
  // Leaving the count field while it is hidden or disabled does nothing. This covers the case
  // where an earlier check has already locked it.
  if (!NumbInput->isVisible() || !NumbInput->isEnabled()) return;
  // CheckTradeoffCount decides the outcome: any warning, the field's new text, and whether Execute
  // and the field stay enabled. An Empty result leaves the typed text untouched. When the check
  // locks the field, focus moves to Execute.
  const TradeoffCountCheck check = CheckTradeoffCount(model_, NumbInput->text().toStdString());
  if (!check.warning.empty()) dialogs_.Warning(Text(check.warning));
  if (check.kind != TradeoffCountCheck::Kind::Empty) NumbInput->setText(Text(check.fieldText));
  Execute->setEnabled(check.executeEnabled);
  NumbInput->setEnabled(check.fieldEnabled);
  InputNumber->setEnabled(check.fieldEnabled);
  if (!check.fieldEnabled) Execute->setFocus(Qt::OtherFocusReason);
}

void TRunTradeoffForm::CostPerMileEnter() {
  // Execute's state is remembered and then disabled, so no run can start while a cost is still
  // being edited. CostPerMileExit restores that state.
  executeBeforeCost_ = Execute->isEnabled();
  Execute->setEnabled(false);
}

void TRunTradeoffForm::CostPerMileExit() {
  // The field is rewritten from CostPerMileLeftText whether or not a warning was shown.
  const std::string warning = LeaveCostPerMile(model_, CostPerMile->text().toStdString());
  if (!warning.empty()) dialogs_.Warning(Text(warning));
  CostPerMile->setText(Text(CostPerMileLeftText(model_)));
  Execute->setEnabled(executeBeforeCost_);
}

void TRunTradeoffForm::ViewLagClick() {
  if (links_.openLagSettings) links_.openLagSettings('M');
}

void TRunTradeoffForm::ExecuteClick() {
  // A run that excludes every site is refused before the form is hidden, leaving it open so the
  // choices can be changed.
  const std::string refusal = AllSitesExcludedRefusal(model_);
  if (!refusal.empty()) {
    dialogs_.Warning(Text(refusal));
    return;
  }
  const char code = model_.ProblemCode;
  if (links_.setLagCaption) links_.setLagCaption(Text(TradeoffLagCaption(code)));
  hide();
  // Any SolutionClass other than 2 counts as a heuristic run, and the heuristic progress window is
  // prepared for it. For class 2 with ShowLagProgress at 0, a running notice is shown around the
  // run instead, provided that link exists.
  const bool heuristic = model_.SolutionClass != 2;
  const bool notice = !heuristic && model_.ShowLagProgress == 0 && links_.showRunningNotice;
  if (links_.prepareHeuristicProgress) links_.prepareHeuristicProgress(heuristic);
  if (notice) {
    links_.showRunningNotice(true);
    host_.Delay(0, 100);
  }
  const RunEnd end = ExecuteTradeoff(model_, host_);
  if (notice) links_.showRunningNotice(false);
  // runEnded is called for every outcome, fatal included. TradeoffTraced is reported only when the
  // run did not end Fatal, and the menu is shown again in every case.
  if (links_.runEnded) links_.runEnded();
  if (end != RunEnd::Fatal) menu_.Report(MenuEvent::TradeoffTraced, code);
  menu_.showMenu();
}

void TRunTradeoffForm::CloseButtonClick() {
  hide();
  menu_.showMenu();
  menu_.Report(MenuEvent::TradeoffCancelled);
}

}  // namespace korvelan::app
