#pragma once

// The program's version.

#include <QString>

namespace AppVersion {
// The one place the version is written: the build reads it from here too.
inline QString version() { return QStringLiteral("1.1.9"); }
inline constexpr int build = 21;
}
