#pragma once

// What assistive technology learns of the app's own controls.

#include <QString>

class QWidget;

// What assistive technology learns of the app's own controls: tap areas are
// buttons (or tick boxes, when they carry a tick) with a name and a press
// action.
namespace xAccessible {
// Registers the interfaces with Qt (idempotent; the root window calls it).
void install();
// The words a control is read by: its accessible name, else its tooltip, else
// the texts inside it in reading order.
QString spokenName(const QWidget *widget);
}
