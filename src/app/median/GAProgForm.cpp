/*
 * Shows the progress of a genetic-algorithm run in a window of its own. A PieGauge paints its
 * clamped percentage as a pie, with the number in a boxed label, above a bold best-value label and
 * a fixed-width list of generation lines. The pause check box and abort button come from a shared
 * HeuristicRunRow. ShowCleared resets every part for a new run, SetProgress and AddLines update
 * the window while the run lasts, and ShowFinished fills the gauge and disables abort.
 */
#include "median/GAProgForm.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "setup/FormStyle.h"
#include "solve/HeuristicRunRow.h"

namespace korvelan::app {

PieGauge::PieGauge(QWidget* parent) : QWidget(parent) { setMinimumSize(90, 90); }

void PieGauge::SetValue(int percent) {
  // Out-of-range values are clamped, so SetValue(130) shows 100 and SetValue(-5) shows 0; update()
  // only schedules a repaint.
  value_ = std::clamp(percent, 0, 100);
  update();
}

void PieGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The circle uses the shorter side less 4 pixels and is centred: a 120x90 widget gives side 86
  // at x = (120-86)/2 = 17, y = (90-86)/2 = 2.
  const int side = std::min(width(), height()) - 4;
  const QRect circle((width() - side) / 2, (height() - side) / 2, side, side);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setBrush(palette().color(QPalette::Base));
  painter.drawEllipse(circle);
  // At 100 the whole circle is filled, since a full pie span is not drawn. Between 1 and 99 the
  // span is negative, so the pie runs clockwise from twelve o'clock; 25% gives -25*360*16/100 =
  // -1440, a quarter turn. The multiplication comes before the integer division so no fraction is
  // lost early.
  painter.setBrush(palette().color(QPalette::Highlight));
  // Qt angles are in 1/16 degree, counter-clockwise from three o'clock.
  if (value_ >= 100)
    painter.drawEllipse(circle);
  else if (value_ > 0)
    painter.drawPie(circle, 90 * 16, -value_ * 360 * 16 / 100);
  painter.setPen(palette().color(QPalette::Text));
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  const QString text = QString::number(value_) + "%";
  // The text bounds are widened by 3 px at the sides and 1 px top and bottom, centred on the
  // circle, and filled with the base colour without an outline, so the number stays readable over
  // the pie.
  const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-3, -1, 3, 1);
  QRect label = box;
  label.moveCenter(circle.center());
  painter.setBrush(palette().color(QPalette::Base));
  painter.setPen(Qt::NoPen);
  painter.drawRect(label);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(label, Qt::AlignCenter, text);
}

// Qt::Window keeps this form a separate top-level window even though it has a parent.
TGAProgForm::TGAProgForm(ModelState& model, QWidget* parent) : QWidget(parent, Qt::Window), model_(model) {
  setObjectName("GAProgForm");
  setWindowTitle("GA Progress Form");
  GAProgress = new PieGauge(this);
  GAProgress->setObjectName("GAProgress");
  auto* percentLabel = new QLabel("Percent Done", this);
  auto* bestCaption = new QLabel("Best GA Value:", this);
  BestGALabel = new QLabel(this);
  BestGALabel->setObjectName("BestGALabel");
  QFont bold = BestGALabel->font();
  bold.setBold(true);
  BestGALabel->setFont(bold);
  GAProgBox = new QListWidget(this);
  GAProgBox->setObjectName("GAProgBox");
  GAProgBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* top = new QGridLayout;
  top->addWidget(percentLabel, 0, 0, Qt::AlignHCenter);
  top->addWidget(GAProgress, 1, 0, 2, 1);
  top->addWidget(bestCaption, 1, 1, Qt::AlignBottom);
  top->addWidget(BestGALabel, 2, 1, Qt::AlignTop);
  top->setColumnStretch(1, 1);
  // The row builds the pause check box, the abort button and their layout from the two hint texts;
  // the form keeps only pointers to the two controls.
  const HeuristicRunRow row(
      this, model_, "Wait 150 ms after each generation so that it can be read; clear it to run at full speed",
      "Stop after this generation and keep the best solution found");
  PauseCheck = row.pause;
  AbortButton = row.abort;
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GAProgBox, 1);
  layout->addLayout(row.layout);
  resize(520, 480);
}

void TGAProgForm::ShowCleared() {
  GAProgBox->clear();
  GAProgress->SetValue(0);
  BestGALabel->clear();
  // ShowFinished disabled abort at the end of the previous run, so it must be enabled again here.
  AbortButton->setEnabled(true);
  show();
  raise();
}

bool TGAProgForm::PausesOnEachLine() const { return PauseCheck->isChecked(); }

void TGAProgForm::ShowFinished() {
  GAProgress->SetValue(100);
  AbortButton->setEnabled(false);
}

void TGAProgForm::AddLines(const std::vector<std::string>& lines) {
  AppendLines(GAProgBox, lines);
}

void TGAProgForm::SetProgress(int percent, const QString& best) {
  GAProgress->SetValue(percent);
  BestGALabel->setText(best);
}

}  // namespace korvelan::app
