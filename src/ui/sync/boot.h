#pragma once

// The boot task that runs beside the first screen.

#include <QCoroTask>

class QWidget;

namespace Util {
// The boot task: counts the launch, sizes the window, starts the content check and
// makes sure the databases directory exists. Nothing waits for it.
QCoro::Task<> appBoot(QWidget *window);
void makeAppFullScreen();
}
