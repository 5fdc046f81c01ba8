#pragma once

#include <QCoroTask>

// The content update check against the site's API server.
namespace Net {
QCoro::Task<> checkUpdates(bool showUpdatedMsg = false);
}
