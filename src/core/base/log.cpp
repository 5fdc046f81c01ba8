/*
 * Writes diagnostic lines to standard output, reports programming errors through the logging
 * category and an optional handler, and escapes text for log lines.
 */
#include "base/log.h"

#include <cstdio>
#include <utility>

Q_LOGGING_CATEGORY(lcVelo, "velorin", QtWarningMsg)

void Log::print(const QString &line)
{
    const QByteArray utf8 = line.toUtf8() + '\n';
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    // Without the flush a line could wait in the buffer when the output goes to a pipe or a file.
    std::fflush(stdout);
}

namespace {
std::function<void(const QString &)> &errorHandler()
{
    // Created on the first call, so a handler can be set even during static initialisation.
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
    // The old handler goes back to the caller, who can set it again later.
    return std::exchange(errorHandler(), std::move(handler));
}

QString Log::printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // The backslash is escaped too: a typed \x0a comes out as \x5cx0a and differs from a real
        // line feed, written \x0a.
        const bool hidden = category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph || c == U'\\' || (c >= 0xD800 && c <= 0xDFFF);
        if (!hidden) {
            out += QString::fromUcs4(&c, 1);
        } else if (c < 0x100) {
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}
