// The bookmarks screen's export and import: the sheet they share, the
// export text, the import and what the screen says after it.

#include "bookmarks/page-bookmark.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/bookmark-transfer-sheet.h"
#include "bookmarks/component-add-bookmark.h"
#include "shell/notices.h"
#include "shell/screen-parts.h"
#include "theme/theme-provider.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <exception>

// ---------------------------------------------------------------- export and import

BottomPanel *PageBookmarks::_importExportModal(QWidget *context, ThemeProvider *theme, const QString &buttonLabel,
                                               const QString &text, const QString &description,
                                               std::function<void(ImportExportSheet *)> action, const QString &title,
                                               std::function<void(ImportExportSheet *)> onPaste)
{
    // The sheet is filled from the arguments alone, so export and import differ only in their
    // texts and in the two functions handed over.
    auto *sheet = new ImportExportSheet(theme, buttonLabel, text, description, std::move(action), title,
                                        std::move(onPaste));
    BottomPanel *panel = BottomPanel::open(context, sheet);
    // hasOpenSheet() finds the panel by this name; without it a second sheet could open over the
    // first. When no panel could be opened, the caller gets the null pointer.
    if (panel)
        panel->setObjectName(QStringLiteral("importExportPanel"));
    return panel;
}

// Searches the whole window for panels with the name that _importExportModal() gives. Export and
// import share that name, so either one blocks the other. A panel that is closing still exists but
// does not count, so a new sheet can open during that time.
bool PageBookmarks::hasOpenSheet() const
{
    const QList<BottomPanel *> panels = window()->findChildren<BottomPanel *>(QStringLiteral("importExportPanel"));
    return std::any_of(panels.cbegin(), panels.cend(), [](const BottomPanel *panel) { return !panel->isClosing(); });
}

QCoro::Task<> PageBookmarks::_export()
{
    if (m_selectedIds.isEmpty()) {
        Notify::toast(QCoreApplication::translate("PageBookmark", "Please select at least one folder to export!"));
        co_return;
    }
    // One sheet per activation: a second press while the text is made, or while its
    // sheet is up, opens nothing more.
    if (m_exporting || hasOpenSheet())
        co_return;
    // Set before the first co_await, because a second press can arrive while this coroutine is
    // suspended. Every way out after this line has to clear it, or export stays blocked.
    m_exporting = true;
    // The page may be destroyed during a suspension, so its members are touched afterwards only
    // when this pointer is still set.
    const QPointer<PageBookmarks> self(this);
    // A copy, so ticking other folders while the text is made does not change what is exported.
    const QList<qint64> ids = m_selectedIds;
    QString text;
    try {
        const QList<Folder> folders = co_await Folder::getAll(true, ids);
        if (folders.isEmpty()) {
            Notify::toast(QCoreApplication::translate("PageBookmark", "আপনার কোন ফোল্ডার নেই এক্সপোর্ট করার!"));
            if (self)
                m_exporting = false;
            co_return;
        }
        text = co_await Folder::getFoldersToExportJson(folders);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Exporting failed: ") + QString::fromUtf8(e.what()));
        if (self)
            m_exporting = false;
        co_return;
    }
    if (!self)
        co_return;
    // From here hasOpenSheet() takes over the guarding. Nothing is awaited between this line and
    // the opening of the sheet, so no press can slip in between.
    m_exporting = false;
    const QPointer<ThemeProvider> theme = m_theme;
    _importExportModal(
        this, m_theme, QStringLiteral("Copy"), text,
        QCoreApplication::translate("PageBookmark",
                                    "Copy and save this whole text somewhere! Don't edit this manually, unless you know what you "
                                    "are doing! :)"),
        [theme](ImportExportSheet *sheet) {
            // Reads the sheet's text at the moment of the tap, not the text it was opened with.
            Util::copyToCB(sheet, theme, sheet->text(), {.toastMsg = QCoreApplication::translate("PageBookmark", "Copied!")});
        },
        QCoreApplication::translate("PageBookmark", "Export Bookmarks"));
}

BottomPanel *PageBookmarks::_import()
{
    // Callers have to expect null: it means that an export or import sheet is already up.
    if (hasOpenSheet())
        return nullptr;
    const QPointer<PageBookmarks> self(this);
    return _importExportModal(
        this, m_theme, QStringLiteral("Import"), QString(),
        QCoreApplication::translate("PageBookmark", "Paste your saved export text, then click Import..."),
        [self](ImportExportSheet *sheet) {
            // The task is not awaited, so the tap returns at the first suspension and _runImport()
            // has to catch its own failures.
            if (self)
                self->_runImport(sheet);
        },
        QCoreApplication::translate("PageBookmark", "Import Bookmarks"),
        [](ImportExportSheet *sheet) {
            const QMimeData *data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
            const QString text = data && data->hasText() ? data->text() : QString();
            // Blanks and line breaks alone count as empty, as does a clipboard without text, such
            // as an image. The sheet then keeps what it had.
            if (text.trimmed().isEmpty()) {
                Notify::toast(QCoreApplication::translate("PageBookmark", "Your copied data is empty!"));
                return;
            }
            sheet->setText(text);
        });
}

QString PageBookmarks::importSummaryText(const ImportSummary &summary)
{
    // For 3 folders, 12 posts and 2 unknown ids the result is two sentences joined by a space;
    // with 0 unknown ids it is the first sentence only.
    QString text = tr("%1টি ফোল্ডার ও %2টি পোস্ট ইমপোর্ট হয়েছে।").arg(t_num(summary.folders), t_num(summary.posts));
    if (summary.unknownPostIds > 0)
        text += QLatin1Char(' ') + tr("%1টি পোস্ট নম্বর এখানে নেই, সেগুলো বাদ গেছে।").arg(t_num(summary.unknownPostIds));
    return text;
}

// The sheet is taken as a QPointer by value: the copy lives as long as the coroutine and becomes
// null if the sheet is destroyed during the wait.
QCoro::Task<> PageBookmarks::_runImport(QPointer<ImportExportSheet> sheet)
{
    // One import at a time: a second tap would store every folder twice.
    if (m_importing || !sheet)
        co_return;
    m_importing = true;
    const QPointer<PageBookmarks> self(this);
    // Held apart from the page, so the bookmarks are loaded again even when the page is gone by
    // then.
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    bool imported = false;
    try {
        const ImportSummary summary = co_await Folder::importFoldersCounted(sheet->text());
        imported = summary.complete;
        if (imported)
            Notify::toast(importSummaryText(summary));
    } catch (const std::exception &e) {
        // The sheet stays; what was stored before the failure remains.
        Log::print(QStringLiteral("Importing failed: ") + QString::fromUtf8(e.what()));
    }
    // Reached after success and failure alike, since the catch block does not return.
    if (self)
        m_importing = false;
    if (bookmarks)
        bookmarks->load();
    if (!imported || !sheet)
        co_return;
    // The sheet sits somewhere inside its panel, so the walk goes up through the parents and
    // closes the nearest panel.
    for (QWidget *w = sheet; w; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<BottomPanel *>(w)) {
            panel->close();
            break;
        }
    }
}
