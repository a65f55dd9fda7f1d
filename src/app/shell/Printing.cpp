/*
 * Prints through one shared QPrinter. QtPrintSink opens its QPainter on the first output, keeps
 * the vertical position y_ in printer pixels, starts a new page when an item would not fit, and
 * records any failure in failed_ so that Finish reports it. Image first looks for a drawing
 * registered under that name and only then reads an image file. Finish and the destructor both put
 * the printer's orientation back to what it was when the sink was made.
 */
#include "shell/Printing.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "shell/Dialogs.h"

namespace korvelan::app {

QPrinter& SharedPrinter() {
  // A function-local static: created on the first call, and its settings stay from one job to the
  // next.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

QFont PrintQFont(const PrintFont& font) {
  QFont result(QString::fromStdString(font.family), font.pointSize);
  result.setBold(font.bold);
  // When the family is missing, the system's fixed font family is used instead.
  if (!QFontDatabase::hasFamily(result.family())) {
    result.setStyleHint(QFont::TypeWriter);
    result.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  }
  result.setFixedPitch(true);
  return result;
}

// The orientation in force at construction is saved so it can be restored after drawings change
// it.
QtPrintSink::QtPrintSink(QPrinter& printer) : printer_(printer), setUp_(printer.pageLayout().orientation()) {}

QtPrintSink::~QtPrintSink() {
  if (painter_ && painter_->isActive()) painter_->end();
  printer_.setPageOrientation(setUp_);
}

void QtPrintSink::AddDrawing(const std::string& name, PageDrawing drawing) {
  drawings_[name] = std::move(drawing);
}

bool QtPrintSink::Started() {
  // Only the first call begins the painter; later calls just report the recorded result, so after
  // a failure every output call returns early.
  if (painter_ || failed_) return !failed_;
  painter_ = std::make_unique<QPainter>();
  failed_ = !painter_->begin(&printer_);
  y_ = 0;
  return !failed_;
}

// Moves to a new page when the next item would run past the bottom.
void QtPrintSink::MakeRoom(double height) {
  const double pageHeight = printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
  // The y_ > 0 test lets an item taller than a page print at the top rather than break endlessly:
  // with a 1000-pixel page, y_ 980 and a 30-pixel line, a break happens; with y_ 0 and a
  // 1200-pixel image, none does.
  if (y_ > 0 && y_ + height > pageHeight) PageBreak();
}

void QtPrintSink::Line(const std::string& text, const PrintFont& font) {
  if (!Started()) return;
  // Built for the printer device so the metrics come out in printer pixels, the same unit as y_.
  const QFont qfont(PrintQFont(font), &printer_);
  const QFontMetricsF metrics(qfont, &printer_);
  MakeRoom(metrics.lineSpacing());
  painter_->setFont(qfont);
  // The baseline sits ascent below y_, so the top of the text lines up with y_.
  painter_->drawText(QPointF(0, y_ + metrics.ascent()), QString::fromStdString(text));
  y_ += metrics.lineSpacing();
}

void QtPrintSink::Image(const std::string& source) {
  if (const auto drawing = drawings_.find(source); drawing != drawings_.end()) {
    Draw(drawing->second);
    return;
  }
  if (!Started()) return;
  const QImage image(QString::fromStdString(source));
  // An unreadable image makes Finish report failure, but later lines are still printed.
  if (image.isNull()) {
    failed_ = true;
    return;
  }
  const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
  QSizeF size = image.size();
  // Scales up or down to fit the printable area while keeping the aspect ratio.
  size.scale(page.width(), page.height(), Qt::KeepAspectRatio);
  MakeRoom(size.height());
  painter_->drawImage(QRectF(QPointF(0, y_), size), image);
  y_ += size.height();
}

// A new page in the drawing's orientation (the orientation applies from the
// next page on), the drawing on it, and the next item on a page of its own.
void QtPrintSink::Draw(const PageDrawing& drawing) {
  printer_.setPageOrientation(drawing.orientation);
  // The orientation is set before the break so the new page takes it.
  if (painter_ && y_ > 0) PageBreak();
  if (!Started() || !drawing.draw) return;
  const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
  painter_->save();
  drawing.draw(*painter_, QRectF(QPointF(0, 0), page.size()));
  painter_->restore();
  // Marks the page as full, so the next item's MakeRoom starts a new page.
  y_ = page.height();
}

void QtPrintSink::PageBreak() {
  if (!Started()) return;
  // A failure recorded earlier is kept even when this page break succeeds.
  failed_ = !printer_.newPage() || failed_;
  y_ = 0;
}

bool QtPrintSink::Finish() {
  if (!Started()) return false;
  const bool ended = painter_->end();
  printer_.setPageOrientation(setUp_);
  return ended && !failed_;
}

QPrinter* PreparePrinter(Dialogs& dialogs, const QString& jobName) {
  QPrinter& printer = SharedPrinter();
  printer.setDocName(jobName);
  if (QPrinterInfo::availablePrinters().isEmpty() || printer.outputFormat() == QPrinter::PdfFormat) {
    const QString file = dialogs.SaveFile("Print to PDF file", "PDF Files|*.pdf|All Files|*.*", "pdf");
    if (file.isEmpty()) return nullptr;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  }
  return &printer;
}

std::unique_ptr<QtPrintSink> OpenPrintJob(Dialogs& dialogs, const QString& jobName) {
  QPrinter* printer = PreparePrinter(dialogs, jobName);
  return printer ? std::make_unique<QtPrintSink>(*printer) : nullptr;
}

}  // namespace korvelan::app
