// Scenes of search, the writer list and a writer's page.
#include "scenes.h"

void registerFindingScenes(QList<Scene> &scenes)
{
    Q_UNUSED(scenes);
}
