#pragma once

// A colour to choose: a disc in the colour (or a word), ringed while chosen.

#include "widgets/tap-area.h"

// A round tap area showing a colour as a disc, or, without a colour, a short
// word; a ring round it marks the one chosen.
class xSwatch : public xTapArea {
    Q_OBJECT
public:
    xSwatch(ThemeProvider *theme, std::optional<QColor> color, const QString &word = {}, QWidget *parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    static constexpr int kSize = 32;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_color;
    QString m_word;
    bool m_chosen = false;
};
