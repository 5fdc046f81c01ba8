#pragma once

// VeloModals: the app-update dialog.

#include "sync/app-update.h"

#include <QCoroTask>

class QWidget;
class ThemeProvider;

// The application's own dialogs.
namespace VeloModals {
// The update notice: version, release notes and an "Update" button that opens
// where the new build is. Completes when the dialog is closed.
QCoro::Task<> showUpdateModal(QWidget *context, ThemeProvider *theme, Update update);
}
