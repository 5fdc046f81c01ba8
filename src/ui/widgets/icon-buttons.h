#pragma once

// Icon glyphs and the buttons made of them.

#include "widgets/tap-area.h"

// One Material Icons glyph, painted at `size` px in `color` (else the palette's
// text colour), optionally turned about its centre.
class xIcon : public QWidget {
    Q_OBJECT
public:
    xIcon(ThemeProvider *theme, char32_t codePoint, int size = 24, std::optional<QColor> color = std::nullopt,
          QWidget *parent = nullptr);
    void setColor(std::optional<QColor> color);
    // A palette colour that follows the theme.
    void setColor(PaletteRole role);
    void setAngle(qreal radians);
    char32_t codePoint() const { return m_codePoint; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    char32_t m_codePoint;
    int m_size;
    std::optional<QColor> m_color;
    std::optional<PaletteRole> m_role;
    qreal m_angle = 0;
};

// A round icon button (app bar actions and the like): the icon in `color`
// (else the palette's accent), a round hover/pressed highlight.
class xIconButton : public xTapArea {
    Q_OBJECT
public:
    xIconButton(ThemeProvider *theme, char32_t codePoint, std::function<void()> onTap, int iconSize = 24,
                std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);
    xIcon *icon() const { return m_icon; }

private:
    xIcon *m_icon;
};

// A round floating button on an `accent` disc with the palette's box shadow.
class xFloatingButton : public xTapArea {
    Q_OBJECT
public:
    xFloatingButton(ThemeProvider *theme, char32_t codePoint, std::function<void()> onTap, int diameter = 30,
                    int iconSize = 15, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_diameter;
    xIcon *m_icon;
};
