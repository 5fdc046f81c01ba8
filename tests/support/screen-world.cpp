/*
 * Sets up and takes down what widget tests run in: an environment, a loaded theme, an exposed
 * window and typed characters. Both opening functions install the environment before they reach
 * for a theme, then run the event loop until it has loaded or waitUntil gives up.
 */
#include "screen-world.h"

#include "settings/os-specific.h"
#include "shell/router.h"
#include "theme/theme-provider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

ThemeProvider *openSharedWorld(std::unique_ptr<TestEnv> &env)
{
    env = std::make_unique<TestEnv>();
    ThemeProvider *theme = ThemeProvider::of();
    return waitUntil([theme] { return theme->isLoaded(); }) ? theme : nullptr;
}

std::unique_ptr<VeloApp> shownRoot(QSize size)
{
    auto app = std::make_unique<VeloApp>();
    app->resize(size);
    app->show();
    if (!QTest::qWaitForWindowExposed(app.get()))
        return nullptr;
    return app;
}

bool openOwnWorld(std::unique_ptr<TestEnv> &env, std::unique_ptr<ThemeProvider> &theme)
{
    // The new environment is built before the old one in `env` is destroyed, so the old
    // destructor's resets run last.
    env = std::make_unique<TestEnv>();
    theme = std::make_unique<ThemeProvider>();
    ThemeProvider *loading = theme.get();
    return waitUntil([loading] { return loading->isLoaded(); });
}

void closeOwnWorld(std::unique_ptr<Navigator> &nav, std::unique_ptr<ThemeProvider> &theme,
                   std::unique_ptr<TestEnv> &env)
{
    nav.reset();
    theme.reset();
    env.reset();
    OS::setNameForTests(QString());
    xRoute::setRouteForTests(QStringLiteral("/single-author"), {});
    xRoute::setRouteForTests(QStringLiteral("/single"), {});
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // Key code 0 with the character as text: the receiving widget must read the event's text,
        // not its key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}
