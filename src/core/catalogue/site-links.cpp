#include "catalogue/site-links.h"

#include "catalogue/lookups.h"
#include "settings/const.h"

#include <algorithm>
#include <stdexcept>

namespace {
// The link patterns are meant with ASCII word characters and digits and with a
// "." that stops at any line terminator. QRegularExpression's \w and \d are
// Unicode-aware (Bengali digits count as digits there), so the classes are
// spelled out.
const QString kAnyInLine = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");

QString siteLinkStart()
{
    return QStringLiteral("(http|https):\\/\\/") + QRegularExpression::escape(Const::siteHost());
}

// Every non-overlapping match, left to right, replaced by what `replacement` gives.
template<typename F>
QString replaceEachMatch(const QString &text, const QRegularExpression &re, F replacement)
{
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += replacement(m);
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

bool isAsciiDigits(const QString &text)
{
    return !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

const QRegularExpression &Util::regexUrlVeloID()
{
    static const QRegularExpression re(siteLinkStart() + QStringLiteral("\\/id\\/([0-9]+)[\\/]?"));
    return re;
}

const QRegularExpression &Util::regexUrlVeloSlug()
{
    static const QRegularExpression re(siteLinkStart() + QStringLiteral("\\/(([A-Za-z0-9_]+)\\/(") + kAnyInLine
                                       + QStringLiteral("*)|(") + kAnyInLine + QStringLiteral("*))[\\/]?"));
    return re;
}

QCoro::Task<std::optional<Post>> Util::_veloPostFromUrl(QString address)
{
    const QString byId = replaceEachMatch(address, regexUrlVeloID(),
                                          [](const QRegularExpressionMatch &m) { return m.captured(2); });
    if (byId != address) {
        bool ok = false;
        const qint64 id = isAsciiDigits(byId) ? byId.toLongLong(&ok) : 0;
        if (!ok)
            throw std::invalid_argument("not a post number: " + byId.toStdString());
        co_return co_await Methods::getSingleByID(id);
    }

    // The last match decides the kind; a link holds one match unless it spans lines.
    QString postType = QStringLiteral("post");
    const QString bySlug = replaceEachMatch(address, regexUrlVeloSlug(), [&postType](const QRegularExpressionMatch &m) {
        if (m.hasCaptured(3)) {
            postType = m.captured(3);
            return m.captured(4);
        }
        postType = QStringLiteral("post");
        return m.captured(5);
    });
    if (bySlug != address) {
        QString slug = bySlug;
        slug.remove(QLatin1Char('/'));
        co_return co_await Methods::getSingle(postType, slug);
    }
    co_return std::nullopt;
}
