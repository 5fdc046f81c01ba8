#pragma once

#include <QStringList>

// The bundled font families, registered with Qt's font database under the
// names the preferences use ("NotoSans", "Atma", "Bornomala", "Galada",
// "HindSiliguri") and the icon font.
namespace Fonts {
// Registers every bundled font once; later calls do nothing. Returns the
// real family names registered.
QStringList registerAll();
// The family of the Material Icons glyphs.
QString iconFamily();
}
