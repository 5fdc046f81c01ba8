#pragma once

// Which site's configuration this build uses.

#include <QString>

namespace LiveConfigs {
// Key of the active site configuration.
inline QString site() { return QStringLiteral("velo"); }
}
