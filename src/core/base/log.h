#pragma once

// Diagnostic output: printed lines and the developer log.

#include <QLoggingCategory>
#include <QString>

// Developer log: silent unless enabled with QT_LOGGING_RULES="velorin.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcVelo)
#define VELO_DEBUG qCDebug(lcVelo).noquote()

namespace Log {
// A diagnostic line on standard output (never shown to the user).
void print(const QString &line);
}
