// Scenes of the bookmarks screen (folders open and closed, the selection mode,
// the export and import sheets) and the folder editor (create and edit), in the
// light and dark blue themes.
#include "scenes.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/bookmark-transfer-sheet.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/folders.h"
#include "bookmarks/page-bookmark.h"
#include "bookmarks/page-create-folder.h"
#include "test-env.h"
#include "theme/theme-provider.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QLineEdit>
#include <QTest>

namespace {

// The demo folders, once: "শেকড়" open, the other two closed.
QList<Folder> demoFolders()
{
    // Demo folders are inserted only when the table is empty, so scenes built one after another
    // share one set instead of piling up duplicates.
    if (await(Folder::getAll()).isEmpty())
        await(Folder::insertDemoFolders());
    // The insert goes through Folder and not through the provider, so the provider is loaded
    // before its list is read; without this it could still hold the list from before the insert.
    await(BookmarkProvider::of()->load());
    return BookmarkProvider::of()->folders();
}

// Tells that the page has laid out its folders: findChild searches the whole tree under the
// content for a widget with this object name.
bool hasGrid(QWidget *content)
{
    return content->findChild<QWidget *>(QStringLiteral("folderGrid")) != nullptr;
}

Scene bookmarks(const QString &name, std::function<void(PageBookmarks *)> prepare = {})
{
    Scene scene;
    scene.name = name;
    scene.size = {800, 1000};
    // demoFolders() is called for its effect alone: the shared provider must hold the folders
    // before the page is created on it.
    scene.build = [](ThemeProvider *t) {
        demoFolders();
        return new PageBookmarks(t, BookmarkProvider::of());
    };
    // The static cast in the wrapper below holds because this scene's build returns nothing but a
    // PageBookmarks; an empty `prepare` leaves the scene's own one unset.
    scene.ready = hasGrid;
    if (prepare)
        scene.prepare = [prepare](QWidget *content) { prepare(static_cast<PageBookmarks *>(content)); };
    return scene;
}

// With `edit` the last demo folder is opened for change; otherwise the page gets no folder and its
// colour and name are filled in by hand.
Scene editor(const QString &name, bool edit)
{
    Scene scene;
    scene.name = name;
    scene.size = {600, 1000};
    scene.build = [edit](ThemeProvider *t) -> QWidget * {
        const QList<Folder> folders = demoFolders();
        if (edit)
            return new PageCreateFolder(folders.last(), t, BookmarkProvider::of());
        auto *page = new PageCreateFolder(std::nullopt, t, BookmarkProvider::of());
        // A fixed colour instead of the random one, so pictures compare.
        page->hexField()->controller()->setText(QStringLiteral("#ff3f51b5"));
        page->nameField()->setText(QStringLiteral("প্রিয় কবিতা"));
        return page;
    };
    return scene;
}

// Selects every folder through real mouse clicks on its card, after the mode is on. Cells are
// found by object name, so the folder with id 3 is looked up as "folder-3"; a folder with no such
// cell is passed over.
void tickAll(PageBookmarks *page, const QString &mode)
{
    page->enterSelectMode(mode);
    for (const Folder &folder : BookmarkProvider::of()->folders()) {
        if (auto *cell = page->findChild<QWidget *>(QStringLiteral("folder-%1").arg(folder.id)))
            QTest::mouseClick(cell->findChild<xCardTile *>(QStringLiteral("folderCard"))->tile(), Qt::LeftButton);
    }
}

} // namespace

void registerBookmarksScenes(QList<Scene> &scenes)
{
    const QList<std::pair<QString, QString>> themes{{QStringLiteral("light"), QStringLiteral("LIGHT")},
                                                    {QStringLiteral("darkblue"), QStringLiteral("DARK BLUE")}};
    for (const auto &[suffix, theme] : themes) {
        QList<Scene> set;
        set << bookmarks(QStringLiteral("bookmarks-") + suffix);
        set << bookmarks(QStringLiteral("bookmarks-select-") + suffix, [](PageBookmarks *page) {
            page->enterSelectMode(QStringLiteral("Delete"));
            const QList<Folder> &folders = BookmarkProvider::of()->folders();
            auto *cell = page->findChild<QWidget *>(QStringLiteral("folder-%1").arg(folders.first().id));
            QTest::mouseClick(cell->findChild<xCardTile *>(QStringLiteral("folderCard"))->tile(), Qt::LeftButton);
        });
        // The sheet is looked for from the window, not the page, and waited for, so that the
        // picture isn't taken before it exists.
        set << bookmarks(QStringLiteral("bookmarks-export-") + suffix, [](PageBookmarks *page) {
            tickAll(page, QStringLiteral("Export"));
            page->_export();
            waitUntil([page] { return page->window()->findChild<ImportExportSheet *>() != nullptr; });
        });
        set << bookmarks(QStringLiteral("bookmarks-import-") + suffix, [](PageBookmarks *page) {
            page->_import();
            if (auto *sheet = page->window()->findChild<ImportExportSheet *>())
                sheet->setText(QStringLiteral(R"([{"name":"গল্প","color_hex":"#ff4caf50","items":[182,231]}])"));
        });
        set << editor(QStringLiteral("create-folder-") + suffix, false);
        set << editor(QStringLiteral("edit-folder-") + suffix, true);
        // The helpers take no theme; it is set here on the six scenes of the set at once, so
        // "bookmarks-select-darkblue" gets "DARK BLUE".
        for (Scene &scene : set)
            scene.theme = theme;
        scenes << set;
    }
}
