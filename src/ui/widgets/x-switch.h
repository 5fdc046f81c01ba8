#pragma once

// xSwitch: an on/off switch.

#include <QAbstractButton>
#include <QPointer>

class QVariantAnimation;
class ThemeProvider;

// An on/off switch in the palette's colours: the thumb slides right and takes the
// `accent` colour (the track a paler accent) when on. Tab reaches it; Space, Enter
// or a click flip it; toggled(bool) tells the new value.
class xSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit xSwitch(ThemeProvider *theme, bool on = false, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Sets the value without an animation and without telling anyone (a redraw
    // from the stored value).
    void setValue(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QPointer<ThemeProvider> m_theme;
    QVariantAnimation *m_slide;
    qreal m_position; // 0 off .. 1 on
    bool m_hover = false;
    bool m_keyboardFocus = false;
};
