#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;
class ThemeProvider;

// One picture: a screen built in a window of `size` under `theme`, rendered
// once `ready` holds (and after `prepare`, for overlays such as the drawer).
struct Scene {
    QString name; // file name without ".png"
    QString theme = QStringLiteral("LIGHT");
    QSize size{480, 860};
    // Builds the window's content; the window owns what it returns.
    std::function<QWidget *(ThemeProvider *theme)> build;
    std::function<bool(QWidget *content)> ready;
    std::function<void(QWidget *content)> prepare;
};

void registerHomeScenes(QList<Scene> &scenes);
void registerSingleScenes(QList<Scene> &scenes);
void registerBookmarksScenes(QList<Scene> &scenes);
void registerFindingScenes(QList<Scene> &scenes);
void registerListsScenes(QList<Scene> &scenes);
void registerSettingsScenes(QList<Scene> &scenes);
void registerHighlightsScenes(QList<Scene> &scenes);
void registerPicturesScenes(QList<Scene> &scenes);
void registerListenScenes(QList<Scene> &scenes);
void registerLanguageScenes(QList<Scene> &scenes);
void registerShelfScenes(QList<Scene> &scenes); // writes reading places: registered last
