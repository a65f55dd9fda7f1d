#pragma once

namespace korvelan::app {

// Waits until the wall clock has advanced by the given time while serving window
// events, so windows repaint and buttons such as abort are served meanwhile.
void Delay(int seconds, int milliseconds);

// The pause a run makes when the analyst chose not to wait: serves window events
// when a repaint is due (about once a frame), so the windows are redrawn at
// screen rate, the abort buttons work, and the run otherwise takes its solver time.
void ServeEventsWhenDue();

}  // namespace korvelan::app
