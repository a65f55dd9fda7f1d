// The step handlers of the load-data form: each choice enables the next step.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "data/CirclePoints.h"
#include "data/DataLoad.h"
#include "data/Distances.h"
#include "data/LoadData.h"
#include "data/LoadDataTexts.h"
#include "data/NodeDataFile.h"
#include "data/TextLines.h"
#include "shell/Dialogs.h"

namespace korvelan::app {

using namespace loaddata;

namespace {

// lines is -1 when the file cannot be read; the default FileFacts also stands for a cancelled
// dialog in ExtraSitesClick.
struct FileFacts {
  int lines = -1;  // -1 when the file cannot be read
  QString firstLine;
  bool names = false;
};

// Reads the whole file once: the number of lines from SplitLines, and the first line both as
// sample text and for LineHasName; a file of 40 lines gives lines = 40.
FileFacts Inspect(const QString& name) {
  FileFacts facts;
  const std::optional<std::string> text = ReadWholeFile(name.toStdString());
  if (!text) return facts;
  facts.lines = static_cast<int>(SplitLines(*text).size());
  facts.firstLine = Text(FirstLineOf(*text));
  facts.names = LineHasName(FirstLineOf(*text));
  return facts;
}

}  // namespace

// Puts the form back at its first step: only the metric can be chosen, every later step is
// disabled, its labels are hidden and the request, counters and model are reset. roadNetwork_ and
// the remembered GIS mappings stay.
void TLoadDataForm::FormShow() {
  KMBox->hide();
  KMBox->setEnabled(false);
  KMBox->setChecked(false);
  emit formOpened();
  CycloneButton->hide();
  CycloneButton->setEnabled(false);
  CycloneButton->setChecked(false);
  DistanceMetric->setEnabled(true);
  ClearChoice(metricGroup_);
  for (QWidget* step : {static_cast<QWidget*>(SpecifyDemand), static_cast<QWidget*>(ExtraSites),
                        static_cast<QWidget*>(DistFileCreation), static_cast<QWidget*>(SpecifyDistanceFile),
                        static_cast<QWidget*>(ExitAndLoadData), static_cast<QWidget*>(PercentDem1)})
    step->setEnabled(false);
  for (QLabel* label : {DemandFileLabel, DemandCountLabel, DemandCrsLabel, ExtraFileLabel, ExtraCountLabel,
                        DistanceFileLabel, ScrollBarLabel, MaxDistLabel})
    label->hide();
  demandSample_.reset();
  extraSample_.reset();
  ShowSample();
  CancelButton->setEnabled(true);
  // Blocked so that moving the bar back to 100 does not run PercentDem1Change; the weight is set
  // to 1.0 directly below.
  PercentDem1->blockSignals(true);
  PercentDem1->setValue(100);
  PercentDem1->blockSignals(false);
  ClearChoice(distanceGroup_);
  ShowRoadChoice(false);  // the network chosen and its options stay for the next time
  request_ = LoadRequest{};
  demandLines_ = extraLines_ = 0;
  ResetModel(model_);
  model_.UseKilometers = 0;
  model_.EarthDiameter = EarthDiameterMiles;
  model_.CircleSites = 0;
  model_.DemandWeight = 1.0;
  model_.DemandFileName.clear();
  model_.ExtraSitesFileName.clear();
  model_.DistanceFileName.clear();
  model_.DataLoaded = 0;  // the reset model holds no data set
  model_.NamesPresent = 0;
  metricGroup_->buttons().first()->setFocus(Qt::OtherFocusReason);  // the first step: the metric
}

// The index follows the order E, G, M, N, so index 1 gives 'G'. chosenMetric_ keeps it for
// ForgetGisDemand, and the metric group is disabled so the metric cannot change until FormShow.
void TLoadDataForm::DistanceMetricClick(int index) {
  model_.MetricCode = MetricCodes[index];
  request_.MetricCode = model_.MetricCode;
  chosenMetric_ = model_.MetricCode;
  DistanceMetric->setEnabled(false);
  SpecifyDemand->setEnabled(true);
}

// ---- the demand file ----

void TLoadDataForm::DropDemandFile() {
  // The site count is zeroed too, since candidate sites are checked against the demand count.
  // SpecifyDemand stays enabled, so another demand file can be chosen.
  demandLines_ = extraLines_ = 0;
  demandNames_ = false;
  model_.NamesPresent = 0;
  for (QWidget* step : {static_cast<QWidget*>(DistFileCreation), static_cast<QWidget*>(ExtraSites),
                        static_cast<QWidget*>(SpecifyDistanceFile), static_cast<QWidget*>(ExitAndLoadData)})
    step->setEnabled(false);
}

void TLoadDataForm::RefuseDemandFile(const QString& message) {
  dialogs_.Error(message);
  DropDemandFile();
}

// A new choice of demand nodes starts the later steps afresh.
void TLoadDataForm::StartDemandChoice() {
  // The file names and the sites source go together, because each later choice was checked against
  // the earlier demand.
  request_.DemandFileName.clear();
  request_.ExtraSitesFileName.clear();
  request_.DistanceFileName.clear();
  request_.SitesSource.reset();
  ForgetGisDemand();
  ExitAndLoadData->setEnabled(false);
  for (QLabel* label : {DemandFileLabel, DemandCountLabel, DemandCrsLabel, ExtraFileLabel, ExtraCountLabel,
                        DistanceFileLabel})
    label->hide();
  demandSample_.reset();
  extraSample_.reset();
  ShowSample();
}

// A demand count the form refuses: above the limit the form is cancelled, as for a file.
void TLoadDataForm::RefuseDemandCount(const std::string& problem) {
  // Matched by exact text: only the too-many-nodes message cancels the whole form through
  // CancelButtonClick, and any other problem refuses just this file.
  if (problem == TooManyNodesMessage) {
    QApplication::beep();
    dialogs_.Error(Text(problem) + "\rYou will now be returned to the Main Menu");
    return CancelButtonClick();
  }
  RefuseDemandFile(Text(problem) + "... Try a different file.");
}

void TLoadDataForm::SpecifyDemandClick() {
  StartDemandChoice();
  const QString name = dialogs_.OpenFile("Specify Demand File", FileDialogFilter(DemandFilter));
  if (name.isEmpty()) return DropDemandFile();
  const FileFacts facts = Inspect(name);
  if (facts.lines < 0) return RefuseDemandFile(Text(UnreadableFileMessage(name.toStdString())));
  const std::string problem = DemandLinesProblem(name.toStdString(), facts.lines);
  if (!problem.empty()) return RefuseDemandCount(problem);
  // Stored before AcceptDemand, which copies it into the model.
  request_.DemandFileName = name.toStdString();
  AcceptDemand(name, facts.lines, facts.firstLine, facts.names);
}

// The demand nodes are chosen: the form shows them and opens the next steps.
void TLoadDataForm::AcceptDemand(const QString& name, int count, const QString& firstLine, bool names) {
  model_.DemandFileName = request_.DemandFileName;
  // Must be set before OfferCirclePoints, which offers nothing while demandLines_ is 0.
  demandLines_ = count;
  OfferCirclePoints();
  demandSample_ = firstLine;
  ShowSample();
  demandNames_ = names;
  model_.NamesPresent = names;
  ShowFileLabels(DemandFileLabel, DemandCountLabel, name, count, names);
  ResetDistanceChoice();
  PercentDem1->setEnabled(true);
  // Called directly so the model and request take the weight of the bar's current position, and
  // the label shows it.
  PercentDem1Change(PercentDem1->value());
  ScrollBarLabel->show();
  // Candidate sites are offered only while the demand count is below MaxNodes.
  ExtraSites->setEnabled(demandLines_ < MaxNodes);
  SpecifyDemand->setEnabled(false);
}

// A position of 75 gives a weight of 0.75 and the label "W=0.75".
void TLoadDataForm::PercentDem1Change(int position) {
  model_.DemandWeight = position / 100.0;
  request_.DemandWeight = model_.DemandWeight;
  ScrollBarLabel->setText("Specify Weight on Demand 1 (W=" + QString::number(model_.DemandWeight) + ")");
}

// ---- candidate sites ----

void TLoadDataForm::OfferCirclePoints() {
  // Offered only with demand nodes, no candidate-site file, and CirclePointsOffered agreeing for
  // this metric and count; when withdrawn the box is unchecked.
  const bool offered =
      demandLines_ > 0 && request_.ExtraSitesFileName.empty() && CirclePointsOffered(Metric(), demandLines_);
  CycloneButton->setVisible(offered);
  CycloneButton->setEnabled(offered);
  if (!offered) CycloneButton->setChecked(false);
}

void TLoadDataForm::DropExtraFile() {
  request_.ExtraSitesFileName.clear();
  request_.SitesSource.reset();
  model_.ExtraSitesFileName.clear();
  extraLines_ = 0;
  // With no sites file, names are present exactly when the demand file has them.
  model_.NamesPresent = demandNames_;
  extraSample_.reset();
  ExtraFileLabel->hide();
  ExtraCountLabel->hide();
  ShowSample();
}

void TLoadDataForm::ExtraSitesClick() {
  const QString name = dialogs_.OpenFile("Specify Candidate Sites", FileDialogFilter(ExtraFilter));
  const FileFacts facts = name.isEmpty() ? FileFacts{} : Inspect(name);
  const std::string problem =
      facts.lines < 0 ? UnreadableFileMessage(name.toStdString())
                      : CandidateSitesProblem(name.toStdString(), demandLines_, facts.lines);
  // Three outcomes: a cancel drops any sites chosen; a refusal shows the problem and then drops
  // them; an accepted file is stored. A cancel is tested first, whatever problem was worked out
  // above.
  if (name.isEmpty()) {
    DropExtraFile();
  } else if (!problem.empty()) {
    dialogs_.Error(Text(problem));
    DropExtraFile();
  } else {
    // A file replaces a GIS sites layer imported earlier.
    request_.SitesSource.reset();
    request_.ExtraSitesFileName = name.toStdString();
    AcceptExtraSites(name, facts.lines, facts.firstLine, facts.names);
  }
  FinishExtraSitesChoice();
}

void TLoadDataForm::AcceptExtraSites(const QString& name, int count, const QString& firstLine, bool names) {
  model_.ExtraSitesFileName = request_.ExtraSitesFileName;
  extraLines_ = count;
  extraSample_ = firstLine;
  ShowSample();
  model_.ExtraNamesPresent = names;
  // Names count as present only when both the demand and the sites have them.
  model_.NamesPresent = demandNames_ && names;
  ShowFileLabels(ExtraFileLabel, ExtraCountLabel, name, count, names);
  // A sites file and circle points exclude each other, so circle points are switched off.
  request_.CircleSites = 0;
  model_.CircleSites = 0;
}

// Whatever became of a choice of candidate sites, the distances are chosen again.
void TLoadDataForm::FinishExtraSitesChoice() {
  OfferCirclePoints();
  ResetDistanceChoice();
  ExtraSites->setEnabled(true);
}

void TLoadDataForm::CycloneButtonClick(bool checked) {
  request_.CircleSites = checked;
  model_.CircleSites = checked;
  // The sites file button is disabled while circle points are on, and otherwise follows the
  // MaxNodes limit.
  ExtraSites->setEnabled(!checked && demandLines_ < MaxNodes);
  // The circle points change the number of nodes a distance file must fit.
  if (distanceGroup_->checkedId() == ReadItem) ChooseDistanceItem(ReadItem);
}

// ---- distances ----

// The distance choice starts afresh: network data always read a file; other
// metrics wait for the analyst's choice.
void TLoadDataForm::ResetDistanceChoice() {
  // For network data the read item is chosen and the group disabled, so the analyst must give a
  // distance file.
  ClearChoice(distanceGroup_);
  SpecifyDistanceFile->setEnabled(false);
  ExitAndLoadData->setEnabled(false);
  DistanceFileLabel->hide();
  RoadBox->hide();
  request_.DistanceFileName.clear();
  // Metric() is the model's code, which a GIS layer may have set apart from chosenMetric_.
  if (Metric() == 'N') {
    ChooseDistanceItem(ReadItem);
    DistFileCreation->setEnabled(false);
  } else {
    DistFileCreation->setEnabled(true);
  }
}

void TLoadDataForm::ChooseDistanceItem(int index) {
  // setChecked emits no click, so the handler is called directly.
  DistanceItem(index)->setChecked(true);
  DistFileCreationClick(index);
}

// Only computing enables loading at once; reading waits for a distance file and the road network
// waits for a chosen network through ShowRoadChoice. Any distance file chosen earlier is
// forgotten.
void TLoadDataForm::DistFileCreationClick(int index) {
  const bool compute = index == ComputeItem;
  request_.ComputeDistances = compute;
  model_.ComputeDistances = compute;
  request_.DistanceFileName.clear();
  model_.DistanceFileName.clear();
  DistanceFileLabel->hide();
  ExitAndLoadData->setEnabled(compute);
  SpecifyDistanceFile->setEnabled(index == ReadItem);
  ShowRoadChoice(index == RoadItem);
  // Kilometres are offered only when computing and KilometresApply agrees; otherwise a checked box
  // is cleared and miles are restored.
  const bool kilometresOffered = compute && KilometresApply(request_);
  KMBox->setVisible(kilometresOffered);
  KMBox->setEnabled(kilometresOffered);
  if (!kilometresOffered && KMBox->isChecked()) {
    KMBox->setChecked(false);  // read distances keep the file's units
    request_.UseKilometers = 0;
    model_.UseKilometers = 0;
    model_.EarthDiameter = EarthDiameterMiles;
  }
}

void TLoadDataForm::KMBoxClick(bool checked) {
  request_.UseKilometers = checked;
  model_.UseKilometers = checked;
  // The earth diameter follows the unit, so great-circle distances come out in the unit chosen.
  model_.EarthDiameter = checked ? EarthDiameterKilometres : EarthDiameterMiles;
  dialogs_.Warning(
      checked ? "Distances will be computed in KILOMETERS\rBut all message WORDING remains in Miles,\r"
                "Even though distances are reported in KILOMETERS"
              : "Distances will be computed in MILES");
}

// The file is checked against AnnouncedNodeCount(request_). Loading is enabled before the check,
// but a refusal runs ResetDistanceChoice, which disables it again.
void TLoadDataForm::SpecifyDistanceFileClick() {
  const QString name = dialogs_.OpenFile("Specify Distance File", FileDialogFilter(DistanceFilter));
  if (!name.isEmpty()) {
    DistanceFileLabel->setText("File to Read = " + Text(BaseName(name.toStdString())));
    DistanceFileLabel->show();
    ExitAndLoadData->setEnabled(true);
    const std::string problem = CheckDistanceFile(name.toStdString(), AnnouncedNodeCount(request_));
    if (problem.empty()) {
      request_.DistanceFileName = model_.DistanceFileName = name.toStdString();
      // Sites and circle points are locked once a file is accepted, since either would change the
      // node count the file was checked against.
      ExtraSites->setEnabled(false);
      CycloneButton->setEnabled(false);
      return;
    }
    dialogs_.Error(Text(problem));
  }
  // Refused or cancelled: the distance source is chosen again.
  ResetDistanceChoice();
}

// ---- loading and leaving ----

void TLoadDataForm::ExitAndLoadDataClick() {
  const bool roads = RoadsChosen();
  // A road-network choice goes through LoadOnRoads; any other choice loads the request directly.
  const std::string error = roads ? LoadOnRoads() : LoadDataSet(model_, request_);
  if (!error.empty()) {
    dialogs_.Error(Text(error));
    // Nothing was loaded: the form starts again from its first step.
    FormShow();
    // Set after FormShow has reset the model, so the flag stays set.
    model_.FatalError = 1;
    return;
  }
  // Saving is offered only for distances computed here or over roads, not for distances read from
  // a file.
  if (model_.ComputeDistances || roads) SaveComputedDistances();
  const QString largest = QString::number(model_.MaxDistance);
  dialogs_.Information("Largest distance = " + largest);
  MaxDistLabel->setText("Max. distance = " + largest);
  MaxDistLabel->show();
  ReturnToMenu(true);
}

// Asks first, then offers a file name whose default extension comes from the metric. On success
// the model records the saved file as its distance file; a failure is reported and changes
// nothing.
void TLoadDataForm::SaveComputedDistances() {
  if (!dialogs_.Confirm("Do you want to save distances?")) return;
  const QString name = dialogs_.SaveFile("Save Distances", FileDialogFilter(DistanceFilter),
                                         Text(DistanceFileExtension(Metric())));
  if (name.isEmpty()) return;
  const std::string error = SaveDistanceFile(model_, name.toStdString());
  if (error.empty()) {
    model_.DistanceFileName = name.toStdString();
    return;
  }
  dialogs_.Error(Text(error) + "\rThe distances were not saved.");
}

// Returns to the menu with no data set loaded.
void TLoadDataForm::CancelButtonClick() { ReturnToMenu(false); }

}  // namespace korvelan::app
