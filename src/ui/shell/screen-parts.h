#pragma once

// xUI: pieces many screens share (app-bar buttons, footer, scroll areas).

#include <QString>

class QAbstractScrollArea;
class QLineEdit;
class QScrollArea;
class QWidget;
class ThemeProvider;

// Small builders shared by the screens.
namespace xUI {
// Moves a list to `topVal` in 200 ms, easing out.
void scrollTop(QAbstractScrollArea *list, double topVal = 0.0);
// App bar buttons (icon size 24) that push the search and the settings screen.
QWidget *btnSearch(ThemeProvider *theme);
QWidget *btnSettings(ThemeProvider *theme);

// A row: the icon (16, palette text colour, turned by `angleRadians` about its
// centre), a gap of 5, the text in style "p3"; vertically centred, placed by `align`.
QWidget *iconLabelRow(ThemeProvider *theme, char32_t icon, double angleRadians, const QString &text,
                      Qt::Alignment align = Qt::AlignLeft);
// The icon, a gap of 5 and the text in "p3"; the text wraps when space runs out.
QWidget *iconLabelWrap(ThemeProvider *theme, char32_t icon, const QString &text);

// A centred loading indicator: stroke 4, track `link`, arc `textOnAccent`.
QWidget *loadingCenter(ThemeProvider *theme);

// The site's display address (opens the site) over its tagline.
QWidget *getFooter(ThemeProvider *theme, double marginBottom = 30.0);

// The style of the thin vertical scroll bar of the app's lists.
const QString &slimScrollBarStyle();
// A frameless, vertically scrolling area whose content follows its width and whose
// viewport shows the screen behind it; with `slimBar`, the thin scroll bar.
QScrollArea *scrollArea(bool slimBar);
// Puts the scroll area's new content back at `value` (a redraw keeps the
// reader's place): at once when it is tall enough, else as soon as it has grown
// enough (the watch ends with `content`).
void restoreScroll(QScrollArea *scroll, QWidget *content, int value);

// Holds a search or filter field to the longest term looked for; a paste or a key
// that would go past it is cut there with a notice saying so.
void limitTermField(QLineEdit *field, ThemeProvider *theme);
}
