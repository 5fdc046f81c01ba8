// Renders named scenes of the app offscreen to PNG files.
#include "scenes.h"
#include "shell/language.h"

#include "test-env.h"

#include "shell/router.h"
#include "theme/theme-provider.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

namespace {
// Lets animations (drawer slide, scroll settling) run to their end.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform rests its pointer at (10, 10), right on the first
    // app bar button, which then shows as hovered in every picture.
    QCursor::setPos(-1000, -1000);
    QApplication::setOrganizationName(QStringLiteral("velorin"));
    QApplication::setApplicationName(QStringLiteral("velorin-shots"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: velo-shots <outdir> [name-filter]\n");
        return 2;
    }
    const QString outDir = args.at(1);
    const QString filter = args.value(2);
    QDir().mkpath(outDir);

    TestEnv env(QStringLiteral(VELO_ASSET_DB));
    QList<Scene> scenes;
    registerHomeScenes(scenes);
    registerSingleScenes(scenes);
    registerBookmarksScenes(scenes);
    registerFindingScenes(scenes);
    registerListsScenes(scenes);
    registerSettingsScenes(scenes);
    registerHighlightsScenes(scenes);
    registerPicturesScenes(scenes);
    registerListenScenes(scenes);
    registerLanguageScenes(scenes);
    registerShelfScenes(scenes);

    QTextStream out(stdout);
    int failures = 0;
    for (const Scene &scene : std::as_const(scenes)) {
        if (!filter.isEmpty() && !scene.name.contains(filter))
            continue;
        ThemeProvider *theme = ThemeProvider::of();
        waitUntil([theme] { return theme->isLoaded(); });
        await(theme->changeTheme(scene.theme));
        // Each scene starts from the default language and the page the app has by default.
        Language::apply(UiLanguage::Choice::Original);
        await(theme->changeLineSpacing(std::nullopt));
        await(theme->changeColumnWidth(QStringLiteral("medium")));
        await(theme->changeJustify(false));
        await(theme->changeParagraphSpacing(QStringLiteral("normal")));

        Navigator window;
        window.resize(scene.size);
        QWidget *content = scene.build(theme);
        window.setRoot(content, QStringLiteral("/"));
        window.show();
        const bool ready = !scene.ready || waitUntil([&] { return scene.ready(content); }, 20000);
        settle(300);
        if (scene.prepare) {
            scene.prepare(content);
            settle(400);
        }
        const QString file = QDir(outDir).filePath(scene.name + QStringLiteral(".png"));
        const bool saved = window.grab().save(file);
        out << (ready && saved ? "wrote " : "FAILED ") << file << Qt::endl;
        failures += ready && saved ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
