#pragma once

// Carrying a user's fetched posts over to a newer shipped content file.

#include <QCoroTask>
#include <QString>

namespace Methods {
// Carries rows the new file lacks from the old content file into the new one.
QCoro::Task<> upgradeDatabase(QString oldPath, QString newPath);
}
