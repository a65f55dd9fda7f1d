/*
 * Runs the solution-map window: a left panel with a list, radio groups, a gauge and buttons, plus
 * a MapView chart and a title box. The panel's choices become MapSettings, and the scene built for
 * the chosen map type goes to the chart, with its summary lines going to the list. CurrentMapType
 * is shared state: while it is -1 (inside FormShow, Activate and Show), a map-type click is
 * ignored and DrawCurrentMap draws nothing, so rebuilding controls cannot start a redraw. A show()
 * from the program runs FormShow, then Activate, which ends in a draw. Leaving goes through
 * ReturnButtonClick, which hides the form and emits the signal for the screen it came from.
 */
#include "map/MapForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "map/MapChoice.h"
#include "map/MapGeometry.h"
#include "map/MapRadioGroup.h"
#include "map/MapView.h"
#include "setup/FieldFocus.h"
#include "shell/Dialogs.h"
#include "shell/GisExportCommand.h"
#include "shell/PictureSaving.h"
#include "shell/Printing.h"
#include "solve/PrintSink.h"
#include "solve/RunHost.h"

namespace korvelan::app {

namespace {

// The printed chart is always laid out this many units wide and then scaled onto the page, so the
// print keeps the same proportions on any paper size.
constexpr double PrintedMapWidth = 1000;  // drawing units across the printed map

// Three items, or five when names are present; with ReportProblemCode 'P' the third and fifth
// items read defining, otherwise uncovered.
QStringList DemandItems(const ModelState& m) {
  const bool center = m.ReportProblemCode == 'P';
  QStringList items = {"&Blank", "Show all &Numbers", center ? "Show De&Fining Nos." : "Show Un&Covered Nos."};
  if (m.NamesPresent) items << "&Show all names" << (center ? "Show &Defining names" : "Show &Uncovered names");
  return items;
}

// Two items, with a third for names only when the model has them.
QStringList FacilityItems(const ModelState& m) {
  QStringList items = {"&0 Blank", "&1 Show numbers"};
  if (m.NamesPresent) items << "&2 Show names";
  return items;
}

// Word wrap lets the long zoom hint fit inside the 340-pixel panel.
QLabel* WrappedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// For a 1000 by 1400 page at the origin, the area starts at (150, 252) and is 700 wide by 896
// high.
QRectF MapPrintArea(const QRectF& page) {
  return QRectF(page.left() + 0.15 * page.width(), page.top() + 0.18 * page.height(), 0.70 * page.width(),
                0.64 * page.height());
}

TMap::TMap(ModelState& model, Dialogs& dialogs, RunHost& host, const BorderState& border, QWidget* parent)
    : QWidget(parent), model_(model), dialogs_(dialogs), host_(host), border_(border) {
  setWindowTitle("Map of the solution");
  BuildControls();
  // The default job attaches the map drawing under the name PrintedMapPicture, which PrintMap
  // later asks for with Image; when OpenPrintJob gives no job, the null is returned and PrintMap
  // stops.
  printJob = [this](PageDrawing map) -> std::unique_ptr<PrintSink> {
    std::unique_ptr<QtPrintSink> job = OpenPrintJob(dialogs_, "Map of the solution");
    if (job) job->AddDrawing(PrintedMapPicture, std::move(map));
    return job;
  };
  resize(1220, 900);
}

void TMap::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildLeftPanel());
  auto* right = new QVBoxLayout;
  SolnGraph = new MapView(this);
  SolnGraph->setObjectName("SolnGraph");
  // A click on the chart takes the keyboard focus, so it leaves the title box.
  SolnGraph->setFocusPolicy(Qt::ClickFocus);
  right->addWidget(SolnGraph, 1);
  auto* titleRow = new QHBoxLayout;
  TitleEditBox = new QLineEdit(this);
  TitleLable = new QLabel("<-- &Title (set to BLANK for default titles)", this);
  // The buddy makes the label's &T mnemonic move focus into the title box.
  TitleLable->setBuddy(TitleEditBox);
  titleRow->addWidget(TitleEditBox, 1);
  titleRow->addWidget(TitleLable);
  right->addLayout(titleRow);
  layout->addLayout(right, 1);

  // Clicks on the chart arrive as the data coordinates of the nearest visible point, which
  // NodeInformation turns into a node.
  connect(SolnGraph, &MapView::pointClicked, this, &TMap::NodeInformation);
  // The list reports an item; its row is what SolutionBoxClick and ChooseTradeoffSolution work
  // with.
  connect(SolutionBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SolutionBoxClick(SolutionBox->row(item)); });
  // The invert flag changes only here, and the map is redrawn at once with it.
  connect(InvertMapCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
    InvertMap = checked;
    DrawCurrentMap();
  });
  // Each of the three label groups just redraws; the indices themselves are read later through
  // Settings.
  for (MapRadioGroup* group : {DemNamesGroup, FacNamesGroup, ShowDefining})
    group->clicked = [this](int) { LabelModeClick(); };
  MapTypeRadio->clicked = [this](int index) { MapTypeClick(index); };
  // The text is copied into mapTitle_ before the redraw, because Settings reads the title from
  // there.
  WatchField(TitleEditBox, [this] {
    mapTitle_ = TitleEditBox->text().toStdString();
    DrawCurrentMap();
  });
  LeaveFieldsOnBackgroundClick(this);
  connect(PrintLandsape, &QPushButton::clicked, this, &TMap::PrintLandsapeClick);
  connect(PrintPortrait, &QPushButton::clicked, this, &TMap::PrintPortraitClick);
  connect(SaveBMP, &QPushButton::clicked, this, &TMap::SaveBMPClick);
  // The GIS export works from the model, not from the scene on screen.
  connect(ExportGisLayersButton, &QPushButton::clicked, this, [this] { ExportGisLayers(dialogs_, model_); });
  connect(ReturnButton, &QPushButton::clicked, this, &TMap::ReturnButtonClick);
}

QWidget* TMap::BuildLeftPanel() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(340);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  TradeoffLabel = new QLabel("Solution &Information", panel);
  SolutionBox = new QListWidget(panel);
  // A fixed-width font keeps the characters of the summary lines in columns.
  SolutionBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  SolutionBox->setStyleSheet("QListWidget { background: rgb(0, 0, 255); color: white; }");
  TradeoffLabel->setBuddy(SolutionBox);
  InvertMapCheckBox = new QCheckBox("Click to In&Vert the Map", panel);
  // Starts with only a blank item; FormShow fills the real list from the model before the first
  // drawing.
  DemNamesGroup = new MapRadioGroup("Demand Node Info Display", {"&Blank"}, panel);
  ShowDefining = new MapRadioGroup("Show Defining Node Information",
                                   {"Blank &Out Def. Info.", "Show De&Fining #s", "Show &Def.Names"}, panel);
  FacNamesGroup = new MapRadioGroup("Facility Node Info Display", {"&0 Blank"}, panel);
  MapTypeRadio = new MapRadioGroup("Select map type", {"&$ Normal", "&% Demand", "&@ Coverage"}, panel);
  ZoomLabel = WrappedLabel("Drag from top left to bottom right to zoom and from bottom right to top left to unzoom",
                           panel);
  PctCompleteLabel = new QLabel("% Complete Generating Graph", panel);
  PctCompleteGauge = new QProgressBar(panel);
  PctCompleteGauge->setRange(0, 100);
  PrintLandsape = new QPushButton("Print &Landsape", panel);
  PrintPortrait = new QPushButton("Print &Portrait", panel);
  SaveBMP = new QPushButton("Save the &Map", panel);
  ExportGisLayersButton = new QPushButton(ExportGisLayersCaption, panel);
  ReturnButton = new QPushButton("&Return to Main Menu", panel);
  // Only the list takes stretch, so it grows with the window while the other controls keep their
  // height.
  for (QWidget* w : std::initializer_list<QWidget*>{
           TradeoffLabel, SolutionBox, InvertMapCheckBox, DemNamesGroup, ShowDefining, FacNamesGroup,
           MapTypeRadio, ZoomLabel, PctCompleteLabel, PctCompleteGauge, PrintLandsape, PrintPortrait, SaveBMP,
           ExportGisLayersButton, ReturnButton})
    column->addWidget(w, w == SolutionBox ? 1 : 0);
  // The gauge comes and goes with the coverage map; its place stays, so the
  // controls around it do not move.
  for (QWidget* gauge : {static_cast<QWidget*>(PctCompleteLabel), static_cast<QWidget*>(PctCompleteGauge)}) {
    QSizePolicy policy = gauge->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    gauge->setSizePolicy(policy);
    gauge->hide();
  }
  // Stays hidden until PlaceDefiningGroup finds ReportProblemCode '%'.
  ShowDefining->hide();
  return panel;
}

MapSettings TMap::Settings() const {
  MapSettings settings;
  settings.title = mapTitle_;
  settings.invert = InvertMap;
  // A negative ItemIndex from any group is read as 0, so the map never receives a label mode below
  // 0.
  settings.labels = {std::max(0, DemNamesGroup->ItemIndex()), std::max(0, FacNamesGroup->ItemIndex()),
                     std::max(0, ShowDefining->ItemIndex())};
  settings.selectedLine = SelectedSolutionLine;
  settings.shownSolutionNumber = ShownSolutionNumber;
  settings.chosenCoveredDemand = ChosenCoveredDemand;
  return settings;
}

// Opening from the menu always starts on the solution map (type 0); show() then runs FormShow and
// Activate, which draw it.
void TMap::OpenFromMenu() {
  MapFromTradeoff = false;
  CurrentMapType = 0;
  show();
  raise();
}

// show() must come first: FormShow resets the list to row 0 and SelectedSolutionLine to 0. Only
// after that is row k selected, and SolutionBoxClick draws its solution as a type 0 map when one
// is found.
void TMap::OpenFromTradeoff(int k) {
  MapFromTradeoff = true;
  show();
  raise();
  SolutionBox->setCurrentRow(k);
  SolutionBoxClick(k);
}

void TMap::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored; they leave controls and zoom as they were. Only a show() from the program resets and
  // redraws.
  if (event->spontaneous()) return;
  FormShow();
  Activate();
}

void TMap::FormShow() {
  ReturnButton->setText(MapFromTradeoff ? "&Return to Tradeoff Graph" : "&Return to Main Menu");
  // CurrentMapType is put aside as -1 while the groups are rebuilt, so any redraw they ask for
  // falls to DrawCurrentMap's default case and draws nothing; it is restored unchanged at the end.
  const int kept = CurrentMapType;
  CurrentMapType = -1;
  TradeoffLabel->setText(model_.ReportProblemCode == 'D' ? "Solution &Information -- Select desired soln. below"
                                                         : "Solution &Information");
  SolutionBox->setCurrentRow(0);
  SelectedSolutionLine = 0;
  DemNamesGroup->SetItems(DemandItems(model_));
  RebuildFacilityItems();
  PlaceDefiningGroup();
  CurrentMapType = kept;
}

// Every showing ends here: the label modes start from 0 and the map is drawn.
void TMap::Activate() {
  // Same -1 guard as FormShow, so setting each group back to item 0 draws nothing; the single draw
  // comes last, after the zoom is reset.
  const int kept = CurrentMapType;
  CurrentMapType = -1;
  RebuildFacilityItems();
  for (MapRadioGroup* group : {DemNamesGroup, FacNamesGroup, ShowDefining}) group->SetItemIndex(0);
  PlaceDefiningGroup();
  CurrentMapType = kept;
  mapTitle_ = TitleEditBox->text().toStdString();
  SolnGraph->ResetZoom();
  DrawCurrentMap();
}

void TMap::RebuildFacilityItems() { FacNamesGroup->SetItems(FacilityItems(model_)); }

void TMap::PlaceDefiningGroup() { ShowDefining->setVisible(model_.ReportProblemCode == '%'); }

void TMap::hideEvent(QHideEvent* event) {
  // The next showing starts with the first summary line selected.
  SolutionBox->setCurrentRow(0);
  QWidget::hideEvent(event);
}

void TMap::closeEvent(QCloseEvent* event) {
  // The close is refused, so the window's close button acts as the return button does: hide, then
  // emit the signal for where the form came from.
  event->ignore();
  ReturnButtonClick();
}

void TMap::LabelModeClick() { DrawCurrentMap(); }

void TMap::MapTypeClick(int index) {
  if (CurrentMapType < 0) return;  // a drawing sets the index itself
  CurrentMapType = index;
  // The new map type opens on its full window rather than the old zoom.
  SolnGraph->ResetZoom();
  DrawCurrentMap();
}

void TMap::DrawCurrentMap() {
  mapTitle_ = TitleEditBox->text().toStdString();
  // There is no case for -1, so a request made while controls are rebuilt draws nothing.
  switch (CurrentMapType) {
    case 0: Show(SolutionMap(model_, border_, Settings()), 0); break;
    case 1: Show(RelativeDemandMap(model_, border_, Settings()), 1); break;
    case 2: {
      // The gauge is shown before the coverage map is built; CoverageMap reports progress through
      // the callback, which sets the gauge percentage, and Show then keeps or hides it according
      // to scene.gaugeVisible.
      PctCompleteLabel->show();
      PctCompleteGauge->show();
      host_.Delay(0, 200);
      Show(CoverageMap(model_, border_, Settings(), [this](int percent) { PctCompleteGauge->setValue(percent); }), 2);
      break;
    }
    default: break;
  }
}

// mapType only moves the radio selection to match what is drawn; CurrentMapType itself is not
// changed here.
void TMap::Show(const MapScene& scene, int mapType) {
  PctCompleteLabel->setVisible(scene.gaugeVisible);
  PctCompleteGauge->setVisible(scene.gaugeVisible);
  const int kept = CurrentMapType;
  CurrentMapType = -1;  // setting the radio item must not draw again
  MapTypeRadio->SetItemIndex(mapType);
  CurrentMapType = kept;
  // The x sign is stored with the drawing, and NodeInformation uses this stored value, so a click
  // is matched against the map on screen.
  drawnSign_ = MapXSign(model_, InvertMap);
  SolnGraph->SetScene(scene);
  ShowSummary(scene);
}

void TMap::ShowSummary(const MapScene& scene) {
  SolutionBox->clear();
  for (const std::string& line : scene.summary) SolutionBox->addItem(QString::fromStdString(line));
  // The selected row comes from the scene, not from the click that led here.
  SolutionBox->setCurrentRow(scene.selectedSummaryLine);
}

// Only a covering-median curve lists solutions to choose from; on the other
// maps the summary lines are text.
void TMap::SolutionBoxClick(int line) {
  if (model_.ReportProblemCode != 'D') return;
  SelectedSolutionLine = line;
  // With no choice for this line, the chart shows only a red title inviting a selection; the shown
  // solution number and covered demand keep their old values.
  const std::optional<TradeoffChoice> choice = ChooseTradeoffSolution(model_, host_, line);
  if (!choice) {
    MapScene invitation;
    invitation.title = {SelectSolutionTitle};
    invitation.titleColour = MapRed;
    invitation.titleSize = 16;
    SolnGraph->SetScene(invitation);
    return;
  }
  ShownSolutionNumber = choice->shownSolutionNumber;
  ChosenCoveredDemand = choice->chosenCoveredDemand;
  // A chosen solution is always shown on the normal map, whatever type was shown before.
  CurrentMapType = 0;
  SolnGraph->ResetZoom();
  DrawCurrentMap();
}

void TMap::NodeInformation(double x, double y) {
  const int node = NodeAtPlotted(model_, drawnSign_, x, y);
  // NodeAtPlotted gives 0 when no node lies at the clicked place, and that gives a warning instead
  // of node information.
  if (node == 0) {
    dialogs_.Warning(QString::fromStdString(NodeNotFoundText));
    return;
  }
  // The node counts as a plant when its entry in plant is non-zero.
  const bool plant = BuildNodeMarks(model_).plant[node] != 0;
  dialogs_.Information(QString::fromStdString(NodeInformationText(model_, node, plant)));
}

void TMap::PrintLandsapeClick() { PrintMap(true); }

void TMap::PrintPortraitClick() { PrintMap(false); }

// One job (one PDF file when there is no printer): the summary as text, then the
// chart alone on a page of the orientation asked for.
void TMap::PrintMap(bool landscape) {
  PageDrawing map;
  map.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  map.draw = [this](QPainter& painter, const QRectF& page) { PaintPrintedMap(painter, page); };
  // PrintMap does nothing when printJob is empty or returns no job.
  std::unique_ptr<PrintSink> job = printJob ? printJob(std::move(map)) : nullptr;
  if (!job) return;
  job->Line("MAP BELOW ALONG WITH SUMMARY", {PrintFontFamily, 18, false});
  // Three blank 10-point lines separate the heading from the summary.
  for (int k = 0; k < 3; ++k) job->Line("", {PrintFontFamily, 10, false});
  // The summary is printed from the list's current rows, so it matches the summary on screen.
  for (int row = 0; row < SolutionBox->count(); ++row)
    job->Line(SolutionBox->item(row)->text().toStdString(), {PrintFontFamily, 10, false});
  // The picture is asked for by name; it must be the name the job was given with AddDrawing, as in
  // the default printJob.
  job->Image(PrintedMapPicture);
  job->Finish();
}

void TMap::PaintPrintedMap(QPainter& painter, const QRectF& page) const {
  const QRectF area = MapPrintArea(page);
  // A 1000 by 1400 page gives an area 700 wide and 896 high and a scale of 0.7, so the chart is
  // laid out in 1000 by 1280 units; its pixel-sized fonts shrink with it.
  const double scale = area.width() / PrintedMapWidth;
  painter.translate(area.topLeft());
  painter.scale(scale, scale);
  SolnGraph->Render(painter, QRectF(0, 0, PrintedMapWidth, area.height() / scale));
}

void TMap::SaveBMPClick() {
  // The saved picture has the chart's current size and is rendered again through Render, not
  // copied from the screen.
  SavePicture(
      dialogs_, SolnGraph->size(),
      [this](QPainter& painter, const QSize& size) { SolnGraph->Render(painter, QRectF(QPointF(0, 0), size)); },
      {"Save the Map", true});
}

void TMap::ReturnButtonClick() {
  // hide() resets the list row through hideEvent before the signal lets the caller show its own
  // screen.
  hide();
  if (MapFromTradeoff)
    emit returnToTradeoffGraph();
  else
    emit returnToMenu();
}

}  // namespace korvelan::app
