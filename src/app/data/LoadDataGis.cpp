// The GIS steps of the load-data form: "Import GIS &Layer…" for the demand
// nodes and for the candidate sites.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "GisFile.h"
#include "GisPreview.h"
#include "data/DataLoad.h"
#include "data/LoadData.h"
#include "data/LoadDataTexts.h"
#include "data/TextLines.h"
#include "shell/Dialogs.h"

namespace korvelan::app {

using namespace loaddata;

namespace {

// A Qt file-dialog filter, entries split by ";;", handed as it stands to OpenFile in AskGisLayer;
// the last entry lets any file be picked and left to VectorFile::Open to accept or refuse.
const char* const GisFilter =
    "GIS Layers (*.gpkg *.shp *.geojson *.json *.fgb *.kml *.kmz *.csv *.tsv *.osm *.pbf *.gml *.sqlite);;"
    "All Files (*)";

// Joins path, layer name and role with newlines, so the same layer keeps one mapping as demand
// nodes and another as candidate sites; for example "towns.gpkg", "points" and Demand give
// "towns.gpkg\npoints\ndemand".
std::string MappingKey(const gis::LayerRef& ref, const std::string& layerName, GisLayerRole role) {
  return ref.path + "\n" + layerName + "\n" + (role == GisLayerRole::Demand ? "demand" : "sites");
}

// Reads the layer once, so that a feature the readers refuse is reported when
// the layer is chosen; empty when every feature can be read.
std::string FirstFault(const NodeSource& source, NodeFileKind kind, char metric) {
  // The names flag comes from the source itself and the weight is 1.0; only the error of this read
  // is kept and the nodes read are thrown away.
  return source.Read({kind, source.HasNames(), 1.0, MaxNodes, metric}).error;
}

// Any code other than G, M or N, 'E' included, is described as Euclidean.
QString DistancesWords(char metric) {
  switch (metric) {
    case 'G':
      return "great-circle distances";
    case 'M':
      return "Manhattan distances";
    case 'N':
      return "network distances from a file";
    default:
      return "Euclidean distances";
  }
}

}  // namespace

// The steps run in order (file dialog, open, layer list, preview, field mapping), and a cancel or
// an error at any step ends with nothing.
std::optional<gis::GisInput> TLoadDataForm::AskGisLayer(GisLayerRole role) {
  const bool demand = role == GisLayerRole::Demand;
  const QString name = dialogs_.OpenFile(
      demand ? "Import GIS Layer of Demand Nodes" : "Import GIS Layer of Candidate Sites", GisFilter);
  if (name.isEmpty()) return std::nullopt;
  std::string error;
  const std::unique_ptr<gis::VectorFile> file = gis::VectorFile::Open(name.toStdString(), error);
  if (!file) {
    dialogs_.Error(Text(error));
    return std::nullopt;
  }
  gis::LayerRef ref{name.toStdString(), {}};
  const std::vector<std::string> layers = file->LayerNames();
  // With a single layer no list is shown and ref.layer stays empty; a negative index from
  // ChooseItem means the list was cancelled.
  if (layers.size() > 1) {
    QStringList items;
    for (const gis::LayerSummary& layer : file->LayerSummaries())
      items << Text(layer.name) + " (" + Text(layer.geometryType) + ")";
    const int chosen =
        dialogs_.ChooseItem("Choose a Layer", "Layers of " + Text(BaseName(ref.path)) + ":", items);
    if (chosen < 0) return std::nullopt;
    ref.layer = layers[chosen];
  }
  const gis::LayerPreview preview = gis::PreviewLayer(ref);
  if (!preview.error.empty()) {
    dialogs_.Error(Text(preview.error));
    return std::nullopt;
  }
  // The mapping chosen for this layer before, or one guessed from its fields.
  const std::string key = MappingKey(ref, preview.layerName, role);
  const auto remembered = mappings_.find(key);
  const GisFieldChoice proposal = remembered != mappings_.end()
                                      ? remembered->second
                                      : GisFieldChoice{preview.guessed, preview.proposedCrs};
  const std::optional<GisFieldChoice> choice = dialogs_.MapGisFields(preview, role, proposal);
  if (!choice) return std::nullopt;
  // Stored only after the analyst confirms the mapping, so the next import of this layer in this
  // role proposes it again.
  mappings_[key] = *choice;
  return gis::GisInput{ref, choice->fields, choice->crs};
}

// Undoes what a GIS demand layer set: no source, no coordinate metres, no system. The metric
// returns to the analyst's own choice in both request and model, and its radio item is checked
// again, since ShowDemandSystem may have checked another.
void TLoadDataForm::ForgetGisDemand() {
  request_.DemandSource.reset();
  request_.CoordinateMetres = 0;
  request_.CrsDefinition.clear();
  request_.MetricCode = model_.MetricCode = chosenMetric_;
  MetricItem(MetricIndex(chosenMetric_))->setChecked(true);
}

void TLoadDataForm::ShowDemandSystem(const gis::CrsDecision& decision) {
  DemandCrsLabel->setText("Coordinate system = " + Text(decision.data.Description()) + ": " +
                          DistancesWords(decision.metric));
  DemandCrsLabel->show();
  // chosenMetric_ is left as it was, so ForgetGisDemand can return to it; the item and the message
  // appear only when the layer's system picked another metric.
  if (decision.metric == chosenMetric_) return;
  MetricItem(MetricIndex(decision.metric))->setChecked(true);
  dialogs_.Information("The coordinate system of the layer decides the distances: " +
                       DistancesWords(decision.metric) + " are used.");
}

void TLoadDataForm::ImportDemandLayerClick() {
  // Clears the earlier demand, sites and distance choices before the dialog, so a cancel or
  // refusal leaves no demand chosen.
  StartDemandChoice();
  const std::optional<gis::GisInput> input = AskGisLayer(GisLayerRole::Demand);
  if (!input) return DropDemandFile();
  const gis::DemandLayerPlan plan = gis::PlanDemandLayer(*input, chosenMetric_);
  if (!plan.error.empty()) return RefuseDemandFile(Text(plan.error));
  const QString name = Text(plan.source->Name());
  const std::string problem = DemandLinesProblem(plan.source->Name(), plan.source->Count());
  if (!problem.empty()) return RefuseDemandCount(problem);
  const std::string fault = FirstFault(*plan.source, NodeFileKind::Demand, plan.decision.metric);
  if (!fault.empty()) return RefuseDemandFile(Text(fault));
  if (!plan.decision.note.empty()) dialogs_.Warning(Text(plan.decision.note));
  gis::UseDemandLayer(request_, plan);
  // Set before AcceptDemand, whose circle-point offer and distance reset read Metric(); with a
  // decided 'N' the distance step goes straight to reading a file.
  model_.MetricCode = plan.decision.metric;
  AcceptDemand(name, plan.source->Count(), Text(plan.source->FirstRecord()), plan.source->HasNames());
  ShowDemandSystem(plan.decision);
}

void TLoadDataForm::ImportSitesLayerClick() {
  const std::optional<gis::GisInput> input = AskGisLayer(GisLayerRole::Sites);
  if (!input) {
    DropExtraFile();
    return FinishExtraSitesChoice();
  }
  // The sites are planned in the demand data's system: the stored system of a demand layer, or,
  // for a demand text file, the system that goes with the chosen metric.
  const gis::Crs data =
      request_.DemandSource ? gis::Crs::FromWkt(request_.CrsDefinition) : gis::TextDataCrs(Metric());
  const gis::SitesLayerPlan plan = gis::PlanSitesLayer(*input, data);
  // The first problem found wins: the plan's error, then the site count against the demand count,
  // then a feature the readers refuse.
  std::string problem = plan.error;
  if (problem.empty())
    problem = CandidateSitesProblem(plan.source->Name(), demandLines_, plan.source->Count());
  if (problem.empty()) problem = FirstFault(*plan.source, NodeFileKind::CandidateSites, Metric());
  if (!problem.empty()) {
    dialogs_.Error(Text(problem));
    DropExtraFile();
    return FinishExtraSitesChoice();
  }
  if (!plan.note.empty()) dialogs_.Warning(Text(plan.note));
  gis::UseSitesLayer(request_, plan);
  AcceptExtraSites(Text(plan.source->Name()), plan.source->Count(), Text(plan.source->FirstRecord()),
                   plan.source->HasNames());
  // Runs on every path, so the distance choice always starts again.
  FinishExtraSitesChoice();
}

}  // namespace korvelan::app
