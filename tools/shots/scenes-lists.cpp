// Scenes of the table of contents and the series screen.
#include "scenes.h"

void registerListsScenes(QList<Scene> &scenes)
{
    Q_UNUSED(scenes);
}
