#pragma once

// The world of the bookmark screen tests: the shared appearance and bookmark
// state over a fresh store, the real window with the app's routes, and the
// toasts recorded.

#include "test-env.h"

#include "bookmarks/bookmark-provider.h"
#include "bookmarks/folders.h"
#include "routes.h"
#include "storage/connections.h"
#include "theme/theme-provider.h"
#include "velo-app.h"

#include <QTest>

#include <memory>

namespace BookmarkTest {

class ScreenFixture {
public:
    // Once per test program.
    bool start()
    {
        env = std::make_unique<TestEnv>();
        theme = ThemeProvider::of();
        bookmarks = BookmarkProvider::of();
        AppRoutes::install();
        return waitUntil([this] { return theme->isLoaded(); });
    }
    void stop() { env.reset(); }

    // Before each test: no folder, a window with an empty bottom screen.
    bool open(QSize size = {800, 900})
    {
        // In two statements: a test may leave thousands of folders.
        DatabasePtr db = await(Repo::dbBookmark());
        await(db->execute(QStringLiteral("DELETE FROM items")));
        await(db->execute(QStringLiteral("DELETE FROM folders")));
        await(bookmarks->load());
        app = std::make_unique<VeloApp>();
        app->resize(size);
        app->show();
        if (!QTest::qWaitForWindowExposed(app.get()))
            return false;
        app->navigator()->setRoot(new QWidget, QStringLiteral("/"));
        notes = std::make_unique<RecordingNotifier>();
        return true;
    }
    void close()
    {
        notes.reset();
        app.reset();
    }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<VeloApp> app;
    std::unique_ptr<RecordingNotifier> notes;
    ThemeProvider *theme = nullptr;
    BookmarkProvider *bookmarks = nullptr;
};

} // namespace BookmarkTest
