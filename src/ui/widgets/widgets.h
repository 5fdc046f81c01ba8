#pragma once

#include "model/color-palette.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QVariantAnimation;
class ThemeProvider;

// Fills a smoothed rounded rectangle; `covered`, when given, is an area that
// will be painted over opaque and may be left out.
void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
                     const QRectF &covered = {});
// Paints a box's drop shadows by hand (a few translucent rounded rectangles):
// far cheaper than a QGraphicsEffect on every card of a long list. The box
// itself is to be painted opaque over them: its inside is left unpainted.
void paintBoxShadows(QPainter &painter, const QRectF &box, qreal radius, const QList<BoxShadow> &shadows);
// How far the shadows reach outside the box, to reserve room for them.
QMargins boxShadowExtent(const QList<BoxShadow> &shadows);

// The ring that shows keyboard focus: 2 wide in the palette's `accent`, just
// inside `box`.
void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius, const ColorPalette &palette);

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
    // Overrides the hover and splash colours (default hoverCard and link).
    void setFeedbackColors(std::optional<QColor> hover, std::optional<QColor> splash);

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
    std::optional<QColor> m_background;
    std::optional<QColor> m_border;
    std::optional<QColor> m_hoverColor;
    std::optional<QColor> m_splashColor;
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
    std::optional<QColor> border;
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

// One Material Icons glyph, painted at `size` px in `color` (else the palette's
// text colour), optionally turned about its centre.
class xIcon : public QWidget {
    Q_OBJECT
public:
    xIcon(ThemeProvider *theme, char32_t codePoint, int size = 24, std::optional<QColor> color = std::nullopt,
          QWidget *parent = nullptr);
    void setColor(std::optional<QColor> color);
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

// The circular loading indicator, painted: a `track` ring and a moving `arc`.
// It animates only while visible.
class xSpinner : public QWidget {
    Q_OBJECT
public:
    explicit xSpinner(QColor arc, std::optional<QColor> track = std::nullopt, qreal strokeWidth = 4,
                      QWidget *parent = nullptr);
    void setColors(QColor arc, std::optional<QColor> track);
    QSize sizeHint() const override { return {36, 36}; }
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_arc;
    std::optional<QColor> m_track;
    qreal m_stroke;
    QVariantAnimation *m_anim;
};

// The feather picture, tinted to one colour.
class xFeather : public QWidget {
    Q_OBJECT
public:
    xFeather(QColor color, int size = 15, QWidget *parent = nullptr);
    void setColor(QColor color);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_size;
};
