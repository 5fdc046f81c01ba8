#pragma once

// The bundled font families and the icon font.

#include <QStringList>

// The bundled font families, registered with Qt's font database under the
// names the preferences use ("NotoSans", "Atma", "Bornomala", "Galada",
// "HindSiliguri") and the icon font ("MaterialIcons").
namespace Fonts {
// Registers one bundled family the first time it is asked for; later calls
// and names without bundled files do nothing. Registering costs a few
// milliseconds per file, so start-up only pays for the families in use.
void ensure(const QString &name);
// Registers every bundled family; returns the real family names found.
QStringList registerAll();
// The family of the Material Icons glyphs (registered on first use).
QString iconFamily();
}
