#pragma once

// The world the screen benchmarks measure in: a test world on a content file
// with the theme loaded, and the root window shown offscreen at the size the
// figures are quoted for, with an empty screen at its root so that each figure
// is of the screen pushed onto it.

#include "test-env.h"

#include "shell/router.h"
#include "theme/theme-provider.h"
#include "velo-app.h"

#include <QCoreApplication>
#include <QWidget>

// A test world on `asset`, once the theme has read its settings.
class BenchWorld {
public:
    explicit BenchWorld(const QString &asset = QStringLiteral(VELO_ASSET_DB))
        : m_env(asset)
    {
        ThemeProvider *theme = ThemeProvider::of();
        while (!theme->isLoaded())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

private:
    TestEnv m_env;
};

// The root window, 1280x900, shown, with an empty screen at its root.
class BenchWindow : public VeloApp {
public:
    BenchWindow()
    {
        resize(1280, 900);
        show();
        navigator()->setRoot(new QWidget, QStringLiteral("/"));
    }
};
