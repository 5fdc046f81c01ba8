#include "helper/fonts-ui.h"

#include "helper/log.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

// Every folder under :/fonts is one of our family names; the real families
// found in its files become that name's substitutes, so code and style sheets
// only ever say "NotoSans", "Atma" and so on.
QStringList Fonts::registerAll()
{
    static bool done = false;
    static QStringList registered;
    if (done)
        return registered;
    done = true;
    const QDir root(QStringLiteral(":/fonts"));
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QStringList realFamilies;
        QDirIterator files(root.filePath(name), {QStringLiteral("*.woff2"), QStringLiteral("*.woff"),
                                                  QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                           QDir::Files);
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
        registered << realFamilies;
    }
    return registered;
}

QString Fonts::iconFamily()
{
    return QStringLiteral("MaterialIcons");
}
