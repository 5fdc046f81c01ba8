/*
 * Header-only definitions of the version text and the build number.
 */
#pragma once

#include <QString>

namespace AppVersion {
inline QString version() { return QStringLiteral("1.1.9"); }
inline constexpr int build = 21;
}
