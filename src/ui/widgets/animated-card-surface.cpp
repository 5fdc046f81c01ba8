/*
 * Fills itself with one stored colour and, when the theme changes, animates that colour to the new
 * palette's card colour, repainting at each step.
 */
#include "widgets/animated-card-surface.h"

#include "theme/theme-provider.h"

#include <QPainter>
#include <QVariantAnimation>

AnimatedCardSurface::AnimatedCardSurface(ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_color(theme->palette().backgroundCard)
{
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(kColorMs);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_color = v.value<QColor>();
        update();
    });
    connect(theme, &ThemeProvider::changed, this, [this] {
        if (!m_theme)
            return;
        m_anim->stop();
        // Starts from the colour now on screen, so a theme change arriving mid-animation continues
        // smoothly instead of jumping.
        m_anim->setStartValue(m_color);
        m_anim->setEndValue(m_theme->palette().backgroundCard);
        m_anim->start();
    });
}

void AnimatedCardSurface::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}
