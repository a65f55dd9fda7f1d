#pragma once
#include <QWidget>
#include <map>
#include <optional>

#include "GisLoad.h"
#include "RoadNetworkFile.h"
#include "data/DataLoad.h"
#include "data/GisFieldChoice.h"
#include "model/ModelState.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace korvelan::app {

class Dialogs;

// The load-data form: the analyst chooses a distance metric, the demand file,
// optional candidate sites (a file or generated circle points) and the source
// of the distances, step by step; "E&xit and Load Data" loads the data set into
// the model and returns to the main menu.
class TLoadDataForm : public QWidget {
  Q_OBJECT
 public:
  TLoadDataForm(korvelan::ModelState& model, korvelan::app::Dialogs& dialogs, QWidget* parent = nullptr);

  // Controls, named for their roles.
  QGroupBox* DistanceMetric;
  QPushButton* SpecifyDemand;
  QPushButton* ImportDemandLayer;  // "Import GIS &Layer…" for the demand nodes
  QScrollBar* PercentDem1;
  QLabel* ScrollBarLabel;
  QPushButton* ExtraSites;
  QPushButton* ImportSitesLayer;  // "Import GIS &Layer…" for the candidate sites
  QCheckBox* CycloneButton;
  QGroupBox* DistFileCreation;
  QCheckBox* KMBox;
  QPushButton* SpecifyDistanceFile;
  QPushButton* ExitAndLoadData;
  QPushButton* CancelButton;
  QPlainTextEdit* SampleDemandData;
  QLabel* DemandFileLabel;
  QLabel* DemandCountLabel;
  QLabel* DemandCrsLabel;  // the coordinate system of a GIS layer
  QLabel* ExtraFileLabel;
  QLabel* ExtraCountLabel;
  QLabel* DistanceFileLabel;
  QLabel* MaxDistLabel;
  // "Road &Network": the network file and its options.
  QGroupBox* RoadBox;
  QPushButton* RoadNetworkFile;
  QLabel* RoadNetworkLabel;
  QComboBox* RoadUnit;
  QCheckBox* OneWayBox;
  QLineEdit* SpeedField;
  QLineEdit* SnapTolerance;
  QLineEdit* RoadClasses;

  // The choice items: metrics in the order E, G, M, N; distances compute, read, road network.
  QRadioButton* MetricItem(int index) const;
  QRadioButton* DistanceItem(int index) const;

 public slots:
  void FormShow();
  void DistanceMetricClick(int index);
  void SpecifyDemandClick();
  void ImportDemandLayerClick();
  void PercentDem1Change(int position);
  void ExtraSitesClick();
  void ImportSitesLayerClick();
  void CycloneButtonClick(bool checked);
  void DistFileCreationClick(int index);
  void KMBoxClick(bool checked);
  void SpecifyDistanceFileClick();
  void RoadNetworkFileClick();
  void ExitAndLoadDataClick();
  void CancelButtonClick();

 signals:
  // The form handed back to the main menu: true when a data set was loaded.
  void finished(bool dataLoaded);
  // The form was opened: the main menu empties its border and will ask for one again.
  void formOpened();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  korvelan::ModelState& model_;
  Dialogs& dialogs_;
  QButtonGroup* metricGroup_;
  QButtonGroup* distanceGroup_;
  korvelan::LoadRequest request_;
  int demandLines_ = 0;
  int extraLines_ = 0;
  bool demandNames_ = false;
  char chosenMetric_ = 'E';  // the metric the analyst chose; a GIS layer's system may decide another
  // The field mappings chosen while the program runs, by file, layer and role.
  std::map<std::string, GisFieldChoice> mappings_;
  std::optional<QString> demandSample_;
  std::optional<QString> extraSample_;
  gis::LayerRef roadNetwork_;  // empty path: none chosen

  void BuildWindow();
  QWidget* BuildMetricStep();
  QWidget* BuildDemandStep();
  QWidget* BuildExtraStep();
  QWidget* BuildDistanceStep();
  QWidget* BuildButtons();
  QWidget* BuildRoadStep();

  char Metric() const { return model_.MetricCode; }
  QString FileDialogFilter(const char* pipeFilter) const;
  void ShowSample();
  void ShowFileLabels(QLabel* file, QLabel* count, const QString& name, int lines, bool names);
  void DropDemandFile();
  void DropExtraFile();
  void ResetDistanceChoice();
  void ChooseDistanceItem(int index);
  void ClearChoice(QButtonGroup* group);
  void OfferCirclePoints();
  void RefuseDemandFile(const QString& message);
  void StartDemandChoice();
  void AcceptDemand(const QString& name, int count, const QString& firstLine, bool names);
  void RefuseDemandCount(const std::string& problem);
  void AcceptExtraSites(const QString& name, int count, const QString& firstLine, bool names);
  void FinishExtraSitesChoice();
  void ForgetGisDemand();
  // The file, layer and mapping of a GIS import, asked step by step; nothing when cancelled or refused.
  std::optional<gis::GisInput> AskGisLayer(GisLayerRole role);
  void ShowDemandSystem(const gis::CrsDecision& decision);
  void SaveComputedDistances();
  bool RoadsChosen() const;
  void ShowRoadChoice(bool chosen);
  // The load over the road network; the error, or empty once loaded.
  std::string LoadOnRoads();
  std::string RoadOptionsProblem(gis::RoadOptions& options) const;
  void ReturnToMenu(bool dataLoaded);
};

}  // namespace korvelan::app
