#pragma once

// The page rows of the settings screen: line spacing, column width,
// justification, paragraph spacing, and a sample paragraph set that way.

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
    xChoiceChips *lineSpacingChips() const { return m_lineSpacing; }
    xChoiceChips *widthChips() const { return m_width; }
    xChoiceChips *spacingChips() const { return m_spacing; }
    xSwitch *justifySwitch() const { return m_justify; }
    HtmlView *sample() const { return m_sample; }

    // The line spacing as the chips name it ("default" for the font's own).
    static QString lineSpacingValue(std::optional<double> spacing);

private:
    xCardTile *addRow(const QString &name, const QString &title, QWidget *trailing, QWidget *below);

    QPointer<ThemeProvider> m_theme;
    QList<xCardTile *> m_rows;
    xChoiceChips *m_lineSpacing = nullptr;
    xChoiceChips *m_width = nullptr;
    xChoiceChips *m_spacing = nullptr;
    xSwitch *m_justify = nullptr;
    HtmlView *m_sample = nullptr;
};
