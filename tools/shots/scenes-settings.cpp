// Scenes of the settings screen: the rows, the theme dialog with the AUTO note, and
// the fetch dialog while it waits for the site, while it fetches and after an
// error, light and dark blue.
#include "scenes.h"

#include "settings/page-settings.h"
#include "settings/settings-page-style.h"
#include "shell/velo-modals.h"
#include "sync/dialog-fetch.h"
#include "sync/sync-check.h"
#include "test-env.h"
#include "theme/theme-provider.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QVariantAnimation>

namespace {
bool settingsReady(QWidget *content)
{
    return static_cast<PageSettings *>(content)->isLoaded();
}

Scene settingsScene(const QString &name, const QString &theme)
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = {480, 860};
    scene.build = [](ThemeProvider *t) -> QWidget * { return new PageSettings(t); };
    scene.ready = settingsReady;
    return scene;
}

// A check standing still at one point, owned by the screen (nothing is fetched).
SyncCheck *stillCheck(QWidget *owner)
{
    return new SyncCheck(owner);
}

struct Look {
    QString suffix;
    QString theme;
    QTime clock; // for AUTO: noon is light, night is dark blue
};
} // namespace

void registerSettingsScenes(QList<Scene> &scenes)
{
    // The page rows and their sample, with a page of the reader's own.
    for (const auto &[suffix, theme] : {std::pair{QStringLiteral("light"), QStringLiteral("LIGHT")},
                                        std::pair{QStringLiteral("highcontrast-dark"), QStringLiteral("HIGH CONTRAST DARK")}}) {
        Scene page = settingsScene(QStringLiteral("settings-page-") + suffix, theme);
        page.size = {480, 1000};
        page.build = [](ThemeProvider *t) -> QWidget * {
            await(t->changeLineSpacing(1.8));
            await(t->changeJustify(true));
            await(t->changeParagraphSpacing(QStringLiteral("airy")));
            return new PageSettings(t);
        };
        page.prepare = [](QWidget *content) {
            auto *settings = static_cast<PageSettings *>(content);
            auto *scroll = settings->findChild<QScrollArea *>(QStringLiteral("settingsScroll"));
            if (scroll && settings->pageRows())
                scroll->verticalScrollBar()->setValue(settings->pageRows()->mapTo(scroll->widget(), QPoint(0, 0)).y() - 10);
        };
        scenes << page;
    }

    const QList<Look> looks{{QStringLiteral("light"), QStringLiteral("LIGHT"), QTime(12, 0)},
                            {QStringLiteral("darkblue"), QStringLiteral("DARK BLUE"), QTime(22, 0)}};
    for (const Look &look : looks) {
        scenes << settingsScene(QStringLiteral("settings-") + look.suffix, look.theme);

        Scene options = settingsScene(QStringLiteral("settings-theme-dialog-") + look.suffix, look.theme);
        const QTime clock = look.clock;
        options.build = [clock](ThemeProvider *t) -> QWidget * {
            // AUTO at a fixed hour, so the picture is the same every time.
            ThemeProvider::setClockForTests([clock] { return clock; });
            t->changeTheme(QStringLiteral("AUTO"));
            return new PageSettings(t);
        };
        options.prepare = [](QWidget *content) {
            auto *page = static_cast<PageSettings *>(content);
            page->_showOptions(page, QStringLiteral("theme"));
        };
        scenes << options;

        // The dialog over a check standing still at one stage.
        struct Still {
            const char *name;
            SyncCheck::Stage stage;
            int done;
            int total;
        };
        for (const Still &at : {Still{"progress", SyncCheck::Stage::Writing, 12, 45}, Still{"waiting", SyncCheck::Stage::Waiting, 0, 0}}) {
            Scene still = settingsScene(QStringLiteral("settings-fetch-%1-").arg(QLatin1String(at.name)) + look.suffix, look.theme);
            still.prepare = [at](QWidget *content) {
                SyncCheck *check = stillCheck(content);
                check->setStage(at.stage, at.done, at.total);
                ModalSheet *sheet = DialogFetch::open(content, ThemeProvider::of(), check);
                // The sliding bar held at one place, so the picture is the same every time.
                if (QWidget *bar = sheet ? sheet->findChild<QWidget *>(QStringLiteral("fetchProgress")) : nullptr) {
                    for (QVariantAnimation *sweep : bar->findChildren<QVariantAnimation *>()) {
                        sweep->pause();
                        sweep->setCurrentTime(300);
                    }
                }
            };
            scenes << still;
        }

        Scene error = settingsScene(QStringLiteral("settings-fetch-error-") + look.suffix, look.theme);
        error.prepare = [](QWidget *content) {
            SyncCheck *check = stillCheck(content);
            DialogFetch::open(content, ThemeProvider::of(), check);
            check->tally().checked = 6065;
            check->tally().changed = 12;
            check->tally().status = 503;
            check->finish(SyncOutcome::Result::ServerError);
        };
        scenes << error;
    }
}
