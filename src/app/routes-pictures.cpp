/*
 * Registers the offline pictures screen, asking for the picture keeper only when it is built.
 */
#include "routes.h"

#include "pictures/page-offline-pictures.h"

void AppRoutes::addPicturesRoutes(Table &table, States states)
{
    table.insert(QStringLiteral("/offline-pictures"), [states](const QVariant &) -> QWidget * {
        return new PageOfflinePictures(states.theme(), states.pictures());
    });
}
