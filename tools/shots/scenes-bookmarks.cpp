// Scenes of the bookmarks screen and the folder editor.
#include "scenes.h"

void registerBookmarksScenes(QList<Scene> &scenes)
{
    Q_UNUSED(scenes);
}
