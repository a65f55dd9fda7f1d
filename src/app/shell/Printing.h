#pragma once
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "solve/PrintSink.h"

class QPainter;
class QPrinter;

namespace korvelan::app {

class Dialogs;

// The program's one printer: "&Print Setup" configures it and every print job uses it.
QPrinter& SharedPrinter();

// The font a print line asks for; when the named family is not installed, a
// fixed-pitch family found by the TypeWriter style hint takes its place.
QFont PrintQFont(const PrintFont& font);

// A picture the program draws itself (a map, say) on a page of its own, in the
// orientation it asks for; `draw` gets the page's printable area.
struct PageDrawing {
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  std::function<void(QPainter& painter, const QRectF& page)> draw;
};

// A print job on a QPrinter: lines flow down the page and continue on the next.
// A picture is an image file, or a drawing the job was given under that name.
// The printer's orientation is back as it was set up when the job is over.
class QtPrintSink : public PrintSink {
 public:
  explicit QtPrintSink(QPrinter& printer);
  ~QtPrintSink() override;
  void AddDrawing(const std::string& name, PageDrawing drawing);
  void Line(const std::string& text, const PrintFont& font) override;
  void Image(const std::string& source) override;
  void PageBreak() override;
  bool Finish() override;

 private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  std::map<std::string, PageDrawing> drawings_;
  QPageLayout::Orientation setUp_;
  double y_ = 0;
  bool failed_ = false;
  bool Started();
  void MakeRoom(double height);
  void Draw(const PageDrawing& drawing);
};

// The shared printer made ready for a job that draws on it directly. Without an
// installed printer the job goes to a PDF file named in the save dialog; null
// when that dialog is cancelled.
QPrinter* PreparePrinter(Dialogs& dialogs, const QString& jobName);

// Starts a print job on the shared printer. Without an installed printer the
// job becomes a PDF file whose name the save dialog asks for; null when cancelled.
std::unique_ptr<QtPrintSink> OpenPrintJob(Dialogs& dialogs, const QString& jobName);

}  // namespace korvelan::app
