#pragma once

// Short notices to the reader, and copying to the clipboard with one.

#include <QString>

#include <optional>

class QWidget;
class ThemeProvider;

namespace Util {
// A transient notice at the bottom of the window, in the accent colours.
void snack(QWidget *context, ThemeProvider *theme, const QString &message);

struct CopyMessages {
    std::optional<QString> snackMsg;
    std::optional<QString> toastMsg;
};
// Puts `text` on the clipboard, then shows toastMsg as a toast when given, else
// snackMsg (or "Copied") as a notice.
void copyToCB(QWidget *context, ThemeProvider *theme, const QString &text, const CopyMessages &messages = {});
}
