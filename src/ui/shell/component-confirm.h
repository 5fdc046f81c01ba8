#pragma once

// The yes/no question before a deletion.

#include <QCoroTask>
#include <QString>

#include <functional>

class DialogConfirm;
class QWidget;
class ThemeProvider;

namespace ComponentConfirm {
// The store operation behind a "হ্যাঁ": true when done, so the dialog closes.
using Action = std::function<QCoro::Task<bool>()>;

// Asks the yes/no question "ডিলিট?" with `message` over the window of
// `context`. "হ্যাঁ" runs `action` once at a time; the dialog closes only when
// the action reports it is done, so a failed store operation leaves the
// question open (its error is printed). "না" closes it. Null without a window.
DialogConfirm *askDelete(QWidget *context, ThemeProvider *theme, const QString &message, Action action);
}
