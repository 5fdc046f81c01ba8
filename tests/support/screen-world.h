#pragma once

// What the screen tests start from: one test world for the whole program with
// the shared appearance loaded, and a root window shown for each test.

#include "test-env.h"
#include "velo-app.h"

#include <QSize>

#include <memory>

class Navigator;
class QString;
class QWidget;
class ThemeProvider;

// Makes `env` a fresh test world and returns the shared appearance once it has
// read its settings there; null if it never does.
ThemeProvider *openSharedWorld(std::unique_ptr<TestEnv> &env);

// The root window, shown at `size` and exposed (null if it never is).
std::unique_ptr<VeloApp> shownRoot(QSize size);

// Makes `env` a fresh test world with an appearance of its own, for a test that
// changes the appearance; false if it never reads its settings.
bool openOwnWorld(std::unique_ptr<TestEnv> &env, std::unique_ptr<ThemeProvider> &theme);
// Ends what a finding screen's test made: its navigator, appearance and world,
// the platform name it chose and its stand-ins for the writer and reading screens.
void closeOwnWorld(std::unique_ptr<Navigator> &nav, std::unique_ptr<ThemeProvider> &theme,
                   std::unique_ptr<TestEnv> &env);

// Types `text` key by key, one key event a character, the way a keyboard
// layout for Bengali does (QTest's own typing knows only ASCII keys).
void typeText(QWidget *widget, const QString &text);
