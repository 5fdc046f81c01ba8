#pragma once

// The page rows of the settings screen: line spacing, column width,
// justification, paragraph spacing, and a sample paragraph set that way.

#include <QMap>
#include <QPointer>
#include <QWidget>

class HtmlView;
class QLabel;
class ThemeProvider;
class xCardTile;
class xChoiceChips;
class xSwitch;

// The reader's page, shown from and stored through the appearance state:
// every choice applies at once to an open reading screen and to the sample.
class PageStyleRows : public QWidget {
    Q_OBJECT
public:
    explicit PageStyleRows(ThemeProvider *theme, QWidget *parent = nullptr);

    // Shows the appearance state's page.
    void refresh();

    QList<xCardTile *> rows() const { return m_rows; }
    // The controls of a page setting by its preference key (null when the
    // setting is of the other kind).
    xChoiceChips *chips(const QString &key) const { return m_chips.value(key); }
    xSwitch *toggle(const QString &key) const { return m_switches.value(key); }
    xChoiceChips *lineSpacingChips() const { return chips(QStringLiteral("line_spacing")); }
    xChoiceChips *widthChips() const { return chips(QStringLiteral("column_width")); }
    xChoiceChips *spacingChips() const { return chips(QStringLiteral("paragraph_spacing")); }
    xSwitch *justifySwitch() const { return toggle(QStringLiteral("justify_text")); }
    HtmlView *sample() const { return m_sample; }

private:
    xCardTile *addRow(const QString &name, const QString &title, QWidget *trailing, QWidget *below);

    QPointer<ThemeProvider> m_theme;
    QList<xCardTile *> m_rows;
    QMap<QString, xChoiceChips *> m_chips;
    QMap<QString, xSwitch *> m_switches;
    HtmlView *m_sample = nullptr;
};
