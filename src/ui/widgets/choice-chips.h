#pragma once

// xChoiceChips: a row of choices, one of them selected.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class ColorPalette;
class ThemeProvider;
class xInk;

// One choice: a padded tap area around its text, on the accent when selected,
// outlined otherwise. Its accessible name says which one is selected.
xInk *makeChoiceChip(ThemeProvider *theme, const QString &text, bool selected, std::function<void()> onTap);
// Shows a chip made by makeChoiceChip as selected or not, in `palette`.
void styleChoiceChip(xInk *chip, const ColorPalette &palette, bool selected);

// The choices side by side, wrapping; a tap (or Enter/Space) picks one, arrow
// keys move between them. Values are what is stored; texts what is shown.
class xChoiceChips : public QWidget {
    Q_OBJECT
public:
    xChoiceChips(ThemeProvider *theme, const QList<std::pair<QString, QString>> &choices,
                 std::function<void(const QString &value)> onPick, QWidget *parent = nullptr);

    void setCurrent(const QString &value);
    QString current() const { return m_current; }
    // The chip of a value (null when there is none).
    xInk *chip(const QString &value) const;

private:
    void restyle();

    QPointer<ThemeProvider> m_theme;
    QList<std::pair<QString, xInk *>> m_chips;
    QString m_current;
};
