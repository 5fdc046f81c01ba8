#pragma once

// What assistive technology learns of the app's own controls.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// A widget that paints its rows itself, with no widget per row (lists of
// thousands of titles). A screen reader still meets every row: the widget is a
// list whose rows are list items, each made only when asked for. Implemented
// by the widget (with Q_INTERFACES(AccessibleRows)).
class AccessibleRows {
public:
    virtual ~AccessibleRows() = default;
    virtual int accessibleRowCount() const = 0;
    // The row's whole text as drawn (before any eliding), its number included.
    virtual QString accessibleRowText(int row) const = 0;
    // Where the row is, in the widget's coordinates.
    virtual QRect accessibleRowRect(int row) const = 0;
    // The row at a point of the widget, or -1.
    virtual int accessibleRowAt(const QPoint &point) const = 0;
    // The row the keyboard is on, or -1.
    virtual int accessibleCurrentRow() const = 0;
    virtual void setAccessibleCurrentRow(int row) = 0;
    // What a tap on the row does (opens it).
    virtual void activateAccessibleRow(int row) = 0;
    // What a long press does, when there is something (false: nothing).
    virtual bool longActivateAccessibleRow(int row)
    {
        Q_UNUSED(row)
        return false;
    }
    virtual bool hasAccessibleRowMenu() const { return false; }
    // Changes whenever the rows are replaced: the rows' interfaces made for
    // the old ones are then dropped.
    virtual quint64 accessibleRowsGeneration() const { return 0; }
};
#define VeloAccessibleRows_iid "velorin.AccessibleRows/1"
Q_DECLARE_INTERFACE(AccessibleRows, VeloAccessibleRows_iid)

// What assistive technology learns of the app's own controls: tap areas are
// buttons (or tick boxes, when they carry a tick) with a name and a press
// action.
namespace xAccessible {
// Registers the interfaces with Qt (idempotent; the root window calls it).
void install();
// The words a control is read by: its accessible name, else its tooltip, else
// the texts inside it in reading order.
QString spokenName(const QWidget *widget);
// Tells a screen reader that the keyboard is now on `row` of a widget with
// painted rows (when that widget has the focus).
void rowFocused(QWidget *widget, int row);
}
