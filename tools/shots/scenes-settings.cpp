// Scenes of the settings screen.
#include "scenes.h"

void registerSettingsScenes(QList<Scene> &scenes)
{
    Q_UNUSED(scenes);
}
