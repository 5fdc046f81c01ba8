#pragma once

// The base of everything laid over the whole window that holds the keyboard:
// dialogs, sheets, panels and loading layers.

#include <QPointer>
#include <QWidget>

// Keeping the keyboard inside one part of a window (a layer, a side panel).
namespace xFocus {
// The controls Tab reaches inside `scope`, in Tab order.
QList<QWidget *> tabStops(const QWidget *scope);
// Tab and Shift+Tab inside `scope`: the next (or previous) of its stops, going
// round; `scope` itself when it has none.
void cycle(QWidget *scope, bool next);

// Widgets put on a screen after it was built join the window's Tab order
// last, after the app bar. These put them where they are seen instead.
// The last control before `widget` (and its children) in Tab order; null
// when none comes before it in its window.
QWidget *stopBefore(const QWidget *widget);
// The last control of `widget` and its children in Tab order (`widget` itself
// when none of its children takes focus).
QWidget *lastStopOf(QWidget *widget);
// Puts the controls of `placed` (itself and its children), in their own
// order, right after `before` in Tab order. Nothing when `before` is null.
void chainAfter(QWidget *before, QWidget *placed);
}

// A layer over the whole window, dimming what lies behind it. While it is the
// topmost open layer of its window it holds the keyboard: Tab and Shift+Tab go
// round its own controls only, focus that something behind it takes (a screen
// redrawing, say) comes back to it, and the back keys (Esc, Alt+Left, the Back
// key, Backspace outside a text field) dismiss it without reaching the screen
// behind. Layers stack; only the topmost one takes keys. When it closes, focus
// goes back to where it was before the layer opened.
class ModalLayer : public QWidget {
    Q_OBJECT
public:
    ~ModalLayer() override;

    // The topmost open layer over the window of `context`, if any.
    static ModalLayer *topmost(const QWidget *context);
    // Open layers over the window of `context`, bottom first.
    static QList<ModalLayer *> openLayers(const QWidget *context);
    // The open layer holding `widget`, if any.
    static ModalLayer *holding(const QWidget *widget);

    // A layer that is not dismissible ignores the back keys and taps outside
    // its box; only its owner takes it away.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    bool isClosing() const { return m_closing; }

    // What the back keys and a tap outside do: closes a dismissible layer.
    void dismiss();
    // Puts the keyboard focus inside the layer: on its first control when
    // `firstControl`, else on the layer itself (so the first Tab reaches the
    // first control).
    void takeFocus(bool firstControl = false);
    // The controls Tab reaches inside the layer, in Tab order.
    QList<QWidget *> tabStops() const;
    // Where the focus goes back to when the layer closes (by default, where
    // it was when the layer opened).
    void setFocusAfter(QWidget *widget) { m_focusBefore = widget; }

public Q_SLOTS:
    virtual void close() = 0;

protected:
    // Over the whole of `window` (raised once shown).
    explicit ModalLayer(QWidget *window);
    // Marks the layer as on its way out: it no longer holds the keyboard, and
    // focus goes back to where it was before the layer opened.
    void beginClosing();
    // The window changed its size (the layer already covers it again): the
    // layer places its box anew.
    virtual void followWindow() { }

    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_focusBefore;
    bool m_dismissible = true;
    bool m_closing = false;
};
