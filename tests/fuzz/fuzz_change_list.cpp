// The site's change list, read by the content check before it compares,
// deletes or fetches anything: a list is taken whole or refused whole.
#include "fuzz-support.h"
#include "sync/app-update.h"
#include "sync/net.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    QList<Net::ChangeEntry> entries;
    try {
        entries = Net::_parseChangeList(text);
    } catch (const MalformedAnswer &) {
        return 0;
    }
    // An accepted list says the same when written out and read again.
    QJsonArray written;
    for (const Net::ChangeEntry &entry : entries)
        written.append(QJsonObject{{QStringLiteral("i"), entry.id}, {QStringLiteral("p"), entry.stamp}});
    const QList<Net::ChangeEntry> again =
        Net::_parseChangeList(QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact)));
    if (again.size() != entries.size())
        __builtin_trap();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (again.at(i).id != entries.at(i).id || again.at(i).stamp != entries.at(i).stamp)
            __builtin_trap();
    }
    return 0;
}
