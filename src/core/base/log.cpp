#include "base/log.h"

#include <cstdio>
#include <utility>

Q_LOGGING_CATEGORY(lcVelo, "velorin", QtWarningMsg)

void Log::print(const QString &line)
{
    const QByteArray utf8 = line.toUtf8() + '\n';
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fflush(stdout);
}

namespace {
std::function<void(const QString &)> &errorHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}
} // namespace

void Log::programmingError(const QString &what)
{
    qCCritical(lcVelo).noquote() << what;
    if (const auto &handler = errorHandler())
        handler(what);
}

std::function<void(const QString &)> Log::setProgrammingErrorHandler(std::function<void(const QString &)> handler)
{
    return std::exchange(errorHandler(), std::move(handler));
}
