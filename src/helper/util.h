#pragma once

#include "helper/util-core.h"

#include <QCoroTask>

class QWidget;

// The half of Util that needs the window and widgets.
namespace Util {
// The boot task: counts the launch, sizes the window, starts the content check and
// makes sure the databases directory exists. Nothing waits for it.
QCoro::Task<> appBoot(QWidget *window);
void makeAppFullScreen();
}
