/*
 * Defines the log category, enabled from warnings upwards by default, and prints UTF-8 lines
 * flushed at once.
 */
#include "base/log.h"

#include <cstdio>

Q_LOGGING_CATEGORY(lcVelo, "velorin", QtWarningMsg)

void Log::print(const QString &line)
{
    const QByteArray utf8 = line.toUtf8() + '\n';
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fflush(stdout);
}
