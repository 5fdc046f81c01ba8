#pragma once

// List rows and padded tap areas built on xTapArea.

#include "widgets/tap-area.h"

// A list row that reacts to taps: leading, title over subtitle, trailing.
struct TileOptions {
    QWidget *leading = nullptr;
    QWidget *subtitle = nullptr;
    QWidget *trailing = nullptr;
    std::optional<QMargins> contentPadding; // default 16 left/right, 8 top/bottom
    qreal borderRadius = 5;
    std::function<void()> onTap;
    std::function<void()> onLongTap;
};

class xTile : public xTapArea {
    Q_OBJECT
public:
    xTile(ThemeProvider *theme, QWidget *title, const TileOptions &options = {}, QWidget *parent = nullptr);
};

// A list row on a raised card in `color` (else backgroundCard).
struct CardTileOptions {
    QWidget *title = nullptr;
    QWidget *leading = nullptr;
    QWidget *subtitle = nullptr;
    QWidget *trailing = nullptr;
    std::optional<QColor> color;
    std::function<void()> onTap;
    std::function<void()> onLongTap;
};

class xCardTile : public QWidget {
    Q_OBJECT
public:
    explicit xCardTile(ThemeProvider *theme, const CardTileOptions &options = {}, QWidget *parent = nullptr);
    xTile *tile() const { return m_tile; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    std::optional<QColor> m_color;
    xTile *m_tile;
};

// A padded tap area around any content. Outside in: the margin, the rounded tap
// area, the box with padding, optional background and 1-wide border, the content.
struct InkOptions {
    QMargins margin;
    QMargins padding{10, 5, 10, 5};
    std::optional<QColor> background;
    std::optional<PaletteRole> backgroundRole; // follows the theme (wins over background)
    std::optional<QColor> border;
    std::optional<PaletteRole> borderRole; // follows the theme (wins over border)
    qreal radius = 5;
    std::function<void()> onLongTap;
};

class xInk : public xTapArea {
    Q_OBJECT
public:
    xInk(ThemeProvider *theme, QWidget *content, std::function<void()> onTap, const InkOptions &options = {},
         QWidget *parent = nullptr);
    QWidget *content() const { return m_content; }

private:
    QWidget *m_content;
};
