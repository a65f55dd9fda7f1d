#pragma once
#include <QString>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace korvelan {
struct ModelState;
}

namespace korvelan::app {

// The row under a heuristic's progress list: "Pause on each line" (on at first)
// and "&Abort", which raises the heuristic stop flag and is enabled only while a
// run uses the window.
struct HeuristicRunRow {
  HeuristicRunRow(QWidget* window, ModelState& model, const QString& pauseHint,
                  const QString& abortHint = {});
  QCheckBox* pause;
  QPushButton* abort;
  QHBoxLayout* layout;
};

}  // namespace korvelan::app
