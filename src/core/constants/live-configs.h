#pragma once

#include <QString>

namespace LiveConfigs {
// Key of the active site configuration.
inline QString site() { return QStringLiteral("velo"); }
}
