/*
 * Builds the pause check box and abort button that sit under a heuristic's progress list, and lays
 * them out in a row with a stretch between them.
 */
#include "solve/HeuristicRunRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "model/ModelState.h"

namespace korvelan::app {

HeuristicRunRow::HeuristicRunRow(QWidget* window, ModelState& model, const QString& pauseHint,
                                 const QString& abortHint)
    : pause(new QCheckBox("Pause on each line", window)),
      abort(new QPushButton("&Abort", window)),
      layout(new QHBoxLayout) {
  pause->setObjectName("PauseCheck");
  pause->setToolTip(pauseHint);
  pause->setChecked(true);
  abort->setObjectName("AbortButton");
  if (!abortHint.isEmpty()) abort->setToolTip(abortHint);
  abort->setEnabled(false);
  // The connection ends when window is destroyed; model must outlive window, since the lambda
  // keeps only a reference to it.
  QObject::connect(abort, &QPushButton::clicked, window, [&model] { model.HeuristicAbort = 1; });
  layout->addWidget(pause);
  layout->addStretch(1);
  layout->addWidget(abort);
}

}  // namespace korvelan::app
