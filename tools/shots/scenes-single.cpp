#include "scenes.h"

// Scenes of the reading screen.
void registerSingleScenes(QList<Scene> &scenes)
{
    Q_UNUSED(scenes)
}
