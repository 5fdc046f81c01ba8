#pragma once

// Diagnostic output: printed lines and the developer log.

#include <QLoggingCategory>
#include <QString>

#include <functional>

// Developer log: silent unless enabled with QT_LOGGING_RULES="velorin.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcVelo)
#define VELO_DEBUG qCDebug(lcVelo).noquote()

namespace Log {
// A diagnostic line on standard output (never shown to the user).
void print(const QString &line);
// Outside text (a socket's request, a command-line argument) as it may go in
// a log line: control characters, line breaks and direction marks written as
// \xNN or \u{NNNN}, so a line cannot be forged or hidden.
QString printable(const QString &text);

// A call the program should never make (a route that does not exist, an
// argument of the wrong type): logged as critical in "velorin", and handed to
// the handler when one is set, so the tests that cause it fail.
void programmingError(const QString &what);
// Replaces the handler (none: only the log line); returns the one before.
std::function<void(const QString &)> setProgrammingErrorHandler(std::function<void(const QString &)> handler);
}
