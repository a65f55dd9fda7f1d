/*
 * Holds the main menu's look: one style sheet keyed on object names and on the "guide" property,
 * the hint label's colours, guide labels, the idle work-area panel and the buttons' control names.
 * Widgets built here get their look only through the object names and property they set, so
 * renaming one without changing the matching selector in the sheet drops its styling.
 */
#include "shell/MenuStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvelan::app {

QString MenuStyleSheet() {
  return R"(
#KorvelanMain { background: #eef2f7; }
#TitleLabel {
  color: white; font-size: 20pt; font-weight: bold; padding: 14px 20px;
  background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #12264a, stop:1 #2a5d8a);
}
QGroupBox {
  background: white; border: 1px solid #c9d3df; border-radius: 6px;
  margin-top: 14px; padding: 10px 8px 6px 8px; font-weight: bold; color: #2a3f57;
}
QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }
QPushButton {
  background: #2f6aa3; color: white; border: 1px solid #255684; border-radius: 4px;
  padding: 6px 12px; font-weight: bold;
}
QPushButton:hover { background: #3a7cbd; }
QPushButton:pressed { background: #24588a; }
QPushButton:focus { border: 2px solid #f0b429; }
QPushButton:disabled { background: #dfe5ec; color: #9aa7b5; border: 1px solid #cfd8e2; }
QLabel[guide="true"] { color: #33475b; font-weight: normal; padding-left: 6px; }
#IdlePanel { background: white; border: 1px solid #c9d3df; border-radius: 6px; }
#IdleCaption { color: #2a3f57; font-size: 16pt; font-weight: bold; }
#IdleNote { color: #5b6f84; font-size: 11pt; }
)";
}

QString HintLabelStyle(bool hintsShown) {
  // The colour fills the single %1 placeholder; the label's background stays dark in both cases.
  return QString("QLabel { background: #1d2b3a; color: %1; border-radius: 4px; padding: 4px 8px; font-weight: bold; }")
      .arg(hintsShown ? "#32cd32" : "#ffff00");
}

QLabel* GuideLabel(const char* text) {
  auto* label = new QLabel(text);
  // Matches the QLabel[guide="true"] selector in the menu's style sheet.
  label->setProperty("guide", true);
  return label;
}

IdlePanel BuildIdlePanel() {
  IdlePanel idle;
  idle.panel = new QWidget;
  idle.panel->setObjectName("IdlePanel");
  // Without this attribute a plain QWidget does not paint the #IdlePanel background and border
  // from the sheet.
  idle.panel->setAttribute(Qt::WA_StyledBackground);
  auto* caption = new QLabel("KORVELAN");
  caption->setObjectName("IdleCaption");
  idle.status = new QLabel;
  idle.status->setObjectName("IdleNote");
  idle.status->setWordWrap(true);  // a longer line wraps instead of widening the menu
  idle.status->setAlignment(Qt::AlignCenter);
  idle.messages = new QPushButton("Show the Messages of the last run");
  idle.messages->setObjectName("RunMessages");
  idle.errors = new QPushButton("Show the Error form of the last run");
  idle.errors->setObjectName("RunErrors");
  // The layout takes the panel as parent, so each widget added becomes the panel's child; the
  // stretches above and below centre the group vertically.
  auto* layout = new QVBoxLayout(idle.panel);
  layout->addStretch();
  layout->addWidget(caption, 0, Qt::AlignHCenter);
  layout->addWidget(idle.status);
  layout->addSpacing(12);
  layout->addWidget(idle.messages, 0, Qt::AlignHCenter);
  layout->addWidget(idle.errors, 0, Qt::AlignHCenter);
  layout->addStretch();
  return idle;
}

QString MenuButtonName(MenuButton b) {
  static const char* const names[MenuButtonCount] = {
      "LoadData",   "SetParameters", "RunModels",    "TradeoffCurves", "DisplayResults",
      "MapResults", "ExchangeSites", "EditButton",   "ViewData",       "ExitKorvelan",
      "AboutButton", "HintShow",     "PrintSetter"};
  // Indexed by the enum's value, so the table must follow MenuButton's order and hold exactly
  // MenuButtonCount names.
  return names[static_cast<int>(b)];
}

}  // namespace korvelan::app
