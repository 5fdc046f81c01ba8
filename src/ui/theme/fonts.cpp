#include "theme/fonts.h"

#include "base/log.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace {
const QString kRoot = QStringLiteral(":/fonts");

// Our family name -> the real families its files registered.
QHash<QString, QStringList> &registered()
{
    static QHash<QString, QStringList> map;
    return map;
}
}

// Every folder under :/fonts is one of our family names; the real families
// found in its files become that name's substitutes, so code and style sheets
// only ever say "NotoSans", "Atma" and so on.
void Fonts::ensure(const QString &name)
{
    if (name.isEmpty() || registered().contains(name))
        return;
    QStringList realFamilies;
    QDirIterator files(kRoot + QLatin1Char('/') + name,
                       {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.woff2")}, QDir::Files);
    while (files.hasNext()) {
        const QString file = files.next();
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            VELO_DEBUG << "font not loaded:" << file;
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!realFamilies.contains(family))
                realFamilies << family;
        }
    }
    realFamilies.sort();
    if (!realFamilies.isEmpty() && !realFamilies.contains(name))
        QFont::insertSubstitutions(name, realFamilies);
    registered().insert(name, realFamilies);
}

QStringList Fonts::registerAll()
{
    QStringList all;
    for (const QString &name : QDir(kRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        ensure(name);
        all << registered().value(name);
    }
    return all;
}

QString Fonts::iconFamily()
{
    static const QString family = QStringLiteral("MaterialIcons");
    ensure(family);
    return family;
}
