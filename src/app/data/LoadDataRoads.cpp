// The load form's "Road &Network" distances: the network file and its
// options, and the load over it with its progress, its abort and the
// question about nodes that cannot join the network.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

#include "GdalSession.h"
#include "GisFile.h"
#include "RoadNetworkFile.h"
#include "data/LoadData.h"
#include "data/LoadDataTexts.h"
#include "data/TextLines.h"
#include "setup/NumberText.h"
#include "shell/Dialogs.h"

namespace korvelan::app {

using namespace loaddata;

namespace {

// The unit box's items: the whole numbers of the matrix.
struct UnitItem {
  const char* caption;
  const char* name;
};
constexpr UnitItem UnitItems[] = {{"Miles", "mi"},     {"Kilometres", "km"}, {"Metres", "m"},
                                  {"Feet", "ft"},      {"Minutes (travel time)", "min"},
                                  {"Seconds (travel time)", "s"}};

// The gauge of the road distances, with its abort button.
class RoadProgress final : public DistanceProgress {
 public:
  explicit RoadProgress(QWidget* owner) : gauge_("Computing road distances…", "&Abort", 0, 100, owner) {
    gauge_.setWindowTitle("Road Network");
    gauge_.setWindowModality(Qt::WindowModal);
    gauge_.setMinimumDuration(500);
    // Starts the gauge's clock: it shows after half a second even when the
    // first search takes longer than that.
    gauge_.setValue(0);
  }
  void Report(int done, int total) override {
    gauge_.setMaximum(total);
    gauge_.setValue(done);
    QApplication::processEvents();
  }
  bool StopRequested() override { return gauge_.wasCanceled(); }

 private:
  QProgressDialog gauge_;
};

}  // namespace

QWidget* TLoadDataForm::BuildRoadStep() {
  RoadBox = new QGroupBox("Road Network");
  RoadBox->setObjectName("RoadBox");
  RoadNetworkFile = new QPushButton("Road Network &File…");
  RoadNetworkFile->setObjectName("RoadNetworkFile");
  connect(RoadNetworkFile, &QPushButton::clicked, this, &TLoadDataForm::RoadNetworkFileClick);
  RoadNetworkLabel = new QLabel;
  RoadNetworkLabel->setObjectName("RoadNetworkLabel");
  RoadNetworkLabel->setWordWrap(true);
  RoadUnit = new QComboBox;
  RoadUnit->setObjectName("RoadUnit");
  for (const UnitItem& item : UnitItems) RoadUnit->addItem(item.caption, QString(item.name));
  OneWayBox = new QCheckBox("One-&Way Streets");
  OneWayBox->setObjectName("OneWayBox");
  SpeedField = new QLineEdit;
  SpeedField->setObjectName("SpeedField");
  SpeedField->setPlaceholderText("maxspeed, or by road class");
  SnapTolerance = new QLineEdit("500");
  SnapTolerance->setObjectName("SnapTolerance");
  RoadClasses = new QLineEdit;
  RoadClasses->setObjectName("RoadClasses");
  QStringList classes;
  for (const std::string& roadClass : gis::DefaultRoadClasses()) classes << Text(roadClass);
  RoadClasses->setText(classes.join(','));
  // Two columns of options across the form, the road classes below them on the whole width:
  //   [Road Network File…]  Network = ...
  //   Unit        [     ]   Speed Field (km/h)  [     ]
  //   [ ] One-Way Streets   Snap Tolerance (m)  [     ]
  //   Road Classes [                                  ]
  auto* grid = new QGridLayout(RoadBox);
  auto addLabelled = [&](const char* caption, QWidget* field, int row, int column, int span = 1) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1, 1, span);
  };
  grid->addWidget(RoadNetworkFile, 0, 0, 1, 2);
  grid->addWidget(RoadNetworkLabel, 0, 2, 1, 2);
  addLabelled("&Unit", RoadUnit, 1, 0);
  grid->addWidget(OneWayBox, 2, 0, 1, 2);
  addLabelled("Speed Field (km/&h)", SpeedField, 1, 2);
  addLabelled("Snap &Tolerance (m)", SnapTolerance, 2, 2);
  addLabelled("Road Cl&asses", RoadClasses, 3, 0, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // Tab goes through the options as they read, left column first.
  QWidget* order[] = {RoadNetworkFile, RoadUnit, OneWayBox, SpeedField, SnapTolerance, RoadClasses};
  for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
  RoadBox->hide();
  return RoadBox;
}

bool TLoadDataForm::RoadsChosen() const { return distanceGroup_->checkedId() == RoadItem; }

void TLoadDataForm::ShowRoadChoice(bool chosen) {
  RoadBox->setVisible(chosen);
  if (chosen) ExitAndLoadData->setEnabled(!roadNetwork_.path.empty());
}

void TLoadDataForm::RoadNetworkFileClick() {
  const QString name = dialogs_.OpenFile("Specify Road Network File", QtFileFilter(RoadNetworkFilter));
  if (name.isEmpty()) return;
  gis::EnsureGdal();
  std::string error;
  const std::unique_ptr<gis::VectorFile> file = gis::VectorFile::Open(name.toStdString(), error);
  if (!file) {
    dialogs_.Error(Text(error));
    return;
  }
  gis::LayerRef chosen{name.toStdString(), {}};
  const std::vector<gis::LayerSummary> layers = file->LayerSummaries();
  const bool osmLines = std::any_of(layers.begin(), layers.end(), [](const auto& l) { return l.name == "lines"; });
  if (layers.size() > 1 && !osmLines) {
    QStringList items;
    for (const gis::LayerSummary& layer : layers) items << Text(layer.name + " (" + layer.geometryType + ")");
    const int index = dialogs_.ChooseItem("Road Network Layer", "The layer of the roads:", items);
    if (index < 0) return;
    chosen.layer = layers[index].name;
  }
  roadNetwork_ = chosen;
  RoadNetworkLabel->setText("Network = " + Text(BaseName(chosen.path)) +
                            (chosen.layer.empty() ? QString() : ":" + Text(chosen.layer)));
  ShowRoadChoice(true);
}

std::string TLoadDataForm::RoadOptionsProblem(gis::RoadOptions& options) const {
  options.unit = *gis::NetworkUnitFromName(RoadUnit->currentData().toString().toStdString());
  options.oneway = OneWayBox->isChecked();
  options.speedField = SpeedField->text().trimmed().toStdString();
  const std::optional<Extended> tolerance = ParseRealNumber(SnapTolerance->text().trimmed().toStdString());
  if (!tolerance || *tolerance < 0) return "The snap tolerance must be metres, 0 or more";
  options.snapToleranceMetres = static_cast<double>(*tolerance);
  options.roadClasses.clear();
  for (const QString& item : RoadClasses->text().split(',', Qt::SkipEmptyParts))
    options.roadClasses.push_back(item.trimmed().toStdString());
  return {};
}

std::string TLoadDataForm::LoadOnRoads() {
  gis::RoadOptions options;
  std::string error = RoadOptionsProblem(options);
  if (!error.empty()) return error;
  const gis::Crs data =
      request_.DemandSource ? gis::Crs::FromWkt(request_.CrsDefinition) : gis::TextDataCrs(Metric());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const gis::RoadNetworkPlan plan = gis::OpenRoadNetwork(roadNetwork_, options, data);
  QApplication::restoreOverrideCursor();
  if (!plan.error.empty()) return plan.error;
  for (const std::string& note : plan.notes) dialogs_.Warning(Text(note));
  LoadRequest request = request_;
  request.RoadDistances = plan.source;
  request.MetricCode = 'N';
  request.UseKilometers = false;
  LoadOutcome outcome;
  // Each load has a gauge of its own, gone before any question: a gauge still
  // there would show itself (modal) over the question while it waits.
  const auto loadWithGauge = [&] {
    RoadProgress progress(this);
    request.Progress = &progress;
    const std::string problem = LoadDataSet(model_, request, outcome);
    request.Progress = nullptr;
    return problem;
  };
  error = loadWithGauge();
  if (!outcome.mayDrop) return error;
  if (!dialogs_.Confirm(Text(error) + "\r\rDrop these nodes and load the others?")) return "The data were not loaded.";
  request.DropUnplaced = true;
  return loadWithGauge();
}

}  // namespace korvelan::app
