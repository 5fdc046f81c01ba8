#pragma once

// A card-coloured surface that eases to a new theme's colour.

#include <QColor>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class ThemeProvider;

// A surface in the palette's card colour that eases to the new colour over
// 200 ms when the theme changes (the panels and sheets rising from the bottom).
class AnimatedCardSurface : public QWidget {
    Q_OBJECT
public:
    explicit AnimatedCardSurface(ThemeProvider *theme, QWidget *parent = nullptr);

    static constexpr int kColorMs = 200;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    QColor m_color;
    QVariantAnimation *m_anim;
};
