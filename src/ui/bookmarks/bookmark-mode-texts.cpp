/*
 * Looks up a mode text in the "PageBookmark" translation context at run time; the array is there
 * so that translation tools find strings that otherwise arrive only through a variable.
 */
#include "bookmarks/bookmark-mode-texts.h"

#include <QCoreApplication>

namespace {
// Every text the keys make, for the translations.
[[maybe_unused]] const char *const kModeTexts[] = {
    QT_TRANSLATE_NOOP("PageBookmark", "Export"),           QT_TRANSLATE_NOOP("PageBookmark", "Delete"),
    QT_TRANSLATE_NOOP("PageBookmark", "Export Mode"),      QT_TRANSLATE_NOOP("PageBookmark", "Delete Mode"),
    QT_TRANSLATE_NOOP("PageBookmark", "Exit Export Mode"), QT_TRANSLATE_NOOP("PageBookmark", "Exit Delete Mode")};
} // namespace

QString BookmarkModeTexts::shown(const QString &text)
{
    // Without a matching translation this returns the source text itself.
    return QCoreApplication::translate("PageBookmark", text.toUtf8().constData());
}
