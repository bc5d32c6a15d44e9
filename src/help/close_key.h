#pragma once

class QDialog;

namespace ombrelune {

// Ctrl+W closes `dialog` as Escape does (it rejects it): the key desktops use
// to close a window that holds nothing to save, as the help windows and the
// About box do not.
void CloseOnCtrlW(QDialog& dialog);

}  // namespace ombrelune
