#pragma once

// The base of every tappable control: feedback, keyboard taps and focus.

#include "theme/color-palette.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

class QPainter;
class QVariantAnimation;
class ThemeProvider;

// A tap area with the common feedback: hover and pressed highlight in the
// palette's `hoverCard`, a short splash in its `link` colour, rounded corners.
// Enter and Space tap it from the keyboard. Without a tap or long-tap action it
// shows no feedback.
class xTapArea : public QWidget {
    Q_OBJECT
public:
    explicit xTapArea(ThemeProvider *theme, QWidget *parent = nullptr);
    ~xTapArea() override;

    void setOnTap(std::function<void()> onTap);
    void setOnLongTap(std::function<void()> onLongTap);
    void setRadius(qreal radius);
    // The painted box inside the widget (the rest is a transparent margin that
    // does not react to taps).
    void setMargin(const QMargins &margin);
    void setBackground(std::optional<QColor> color);
    void setBorderColor(std::optional<QColor> color);
    // The same in a palette colour that follows the theme.
    void setBackground(PaletteRole role);
    void setBorderColor(PaletteRole role);
    // Overrides the hover and splash colours (default hoverCard and link).
    void setFeedbackColors(std::optional<QColor> hover, std::optional<QColor> splash);
    void setFeedbackColors(PaletteRole hover, PaletteRole splash);

    bool isHovered() const { return m_hover; }
    bool isPressed() const { return m_pressed; }
    bool hasKeyboardFocus() const { return m_keyboardFocus; }
    bool hasTapAction() const { return bool(m_onTap); }
    bool hasLongTapAction() const { return bool(m_onLongTap); }
    // Runs the tap (or long-tap) action as a click would (assistive technology).
    void tap() { fireTap(); }
    void longTap() { fireLongTap(); }
    // A row with a tick box: its state, read out as a tick box's (none: a button).
    void setTicked(std::optional<bool> ticked) { m_ticked = ticked; }
    std::optional<bool> ticked() const { return m_ticked; }

    static constexpr int kLongTapMs = 500;

Q_SIGNALS:
    void tapped();
    void longTapped();

protected:
    ThemeProvider *theme() const { return m_theme; }
    QRectF boxRect() const;
    // Paints background, feedback and border of the box; subclasses that draw
    // more call this first.
    void paintTapArea(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool interactive() const { return bool(m_onTap) || bool(m_onLongTap); }
    // Arrow keys: focus the nearest control in that direction.
    bool moveFocusByArrow(int key);
    void updateCursor();
    void fireTap();
    void fireLongTap();

    QPointer<ThemeProvider> m_theme;
    std::function<void()> m_onTap;
    std::function<void()> m_onLongTap;
    qreal m_radius = 5;
    QMargins m_margin;
    // A fixed colour or a palette field, read when painting.
    using Colour = std::variant<std::monostate, QColor, PaletteRole>;
    std::optional<QColor> colourOf(const Colour &colour) const;
    Colour m_background;
    Colour m_border;
    Colour m_hoverColor;
    Colour m_splashColor;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_longFired = false;
    bool m_keyboardFocus = false;
    std::optional<bool> m_ticked;
    QTimer m_longTimer;
    QPointF m_splashCenter;
    qreal m_splash = 0; // 0..1 while the splash runs
    QVariantAnimation *m_splashAnim = nullptr;
};
