#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "model/ModelState.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace korvelan::app {

// A round gauge: a pie filled clockwise from the top in proportion to its value
// (0..100), the percentage written in the middle.
class PieGauge : public QWidget {
  Q_OBJECT
 public:
  explicit PieGauge(QWidget* parent = nullptr);
  int Value() const { return value_; }
  void SetValue(int percent);
  QSize sizeHint() const override { return {120, 120}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int value_ = 0;
};

// "GA Progress Form": how far the genetic algorithm has come ("Percent Done"),
// the best value so far ("Best GA Value:") and the lines of every generation.
// Like the heuristic progress window it offers "Pause on each line" (each
// generation then waits 150 ms so it can be followed) and "&Abort", which ends
// the run after the generation under way and keeps its best member.
class TGAProgForm : public QWidget {
  Q_OBJECT
 public:
  explicit TGAProgForm(ModelState& model, QWidget* parent = nullptr);

  PieGauge* GAProgress;
  QLabel* BestGALabel;
  QListWidget* GAProgBox;
  QCheckBox* PauseCheck;
  QPushButton* AbortButton;

  // Shown for a new run with an empty list, the gauge at 0, no best value and
  // the abort enabled.
  void ShowCleared();
  // Appends the lines and keeps the newest in view.
  void AddLines(const std::vector<std::string>& lines);
  void SetProgress(int percent, const QString& best);
  bool PausesOnEachLine() const;
  // The run is over, whichever rule ended it: the gauge shows it done and
  // nothing is left to abort.
  void ShowFinished();

 private:
  ModelState& model_;
};

}  // namespace korvelan::app
