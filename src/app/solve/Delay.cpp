/*
 * Provides pauses that keep the Qt event loop running, so windows repaint and abort buttons
 * respond.
 */
#include "solve/Delay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace korvelan::app {

namespace {

// About one frame of a 60 Hz screen.
constexpr qint64 RepaintIntervalMs = 16;

}  // namespace

void Delay(int seconds, int milliseconds) {
  const int total = seconds * 1000 + milliseconds;
  QCoreApplication::processEvents();
  // A zero or negative time still serves pending events once.
  if (total <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(total, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void ServeEventsWhenDue() {
  static QElapsedTimer sinceServed;
  // A single timer shared by every caller; the first call always serves events.
  if (sinceServed.isValid() && sinceServed.elapsed() < RepaintIntervalMs) return;
  QCoreApplication::processEvents();
  sinceServed.start();
}

}  // namespace korvelan::app
