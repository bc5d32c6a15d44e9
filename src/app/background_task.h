#pragma once

#include <QString>

#include "app/modals.h"

class QWidget;

namespace ombrelune {

// Runs `work` on a thread of Qt's pool while the window's own thread keeps
// its event loop going: the window repaints, but takes neither input nor a
// close (its handler is still on the stack). Past about 0.3 s a window-modal
// progress dialog with "Annuler" appears; a click there sets `cancel`. Returns
// when the work has ended, false when it was cancelled.
bool RunWithProgress(QWidget* parent, const QString& label, const Modals::BackgroundWork& work);

// How long the work may run before the progress dialog shows.
inline constexpr int ProgressDelayMs = 300;

}  // namespace ombrelune
