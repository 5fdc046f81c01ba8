/*
 * Keeps the keyboard inside the topmost open layer of a window. An application-wide event filter
 * sends stray focus back into that layer, and Tab is routed through a cycle over the stops found
 * in Qt's focus chain. Opening records the focused widget; beginClosing first marks the layer as
 * closing, which takes it out of the lookups, and then hands focus to the recorded widget, the
 * layer below or the window. Stacking order is read from the window's children at each lookup, so
 * no list of layers has to be kept in step.
 */
#include "widgets/modal-layer.h"

#include "theme/theme-provider.h"
#include "widgets/tap-area.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

bool isBackKey(const QKeyEvent *event)
{
    // Keys of the numeric keypad carry an extra flag; without dropping it, Alt+Left from the
    // keypad would not equal AltModifier. Other modifiers still count, so Shift+Backspace is no
    // back key.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        return mods == Qt::NoModifier;
    case Qt::Key_Left:
        return mods == Qt::AltModifier;
    case Qt::Key_Back:
        return true;
    default:
        return false;
    }
}

// Brings the focus back into the topmost layer of a window when something
// behind that layer takes it: a screen that redraws and focuses one of its
// controls, a navigator handing focus to the screen on top, a control deleted
// under the focus.
class FocusGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        ModalLayer *top = ModalLayer::topmost(widget);
        // takeFocus() below raises a FocusIn of its own, which comes through this filter again; it
        // passes here because its target is the layer or a child of it.
        if (!top || top == widget || top->isAncestorOf(widget))
            return false;
        top->takeFocus();
        return true;
    }
};

void guardFocus()
{
    // Owned by the application object; the QPointer turns null with it, so a layer built under a
    // new application installs a new filter.
    static QPointer<FocusGuard> guard;
    if (!guard && qApp) {
        guard = new FocusGuard(qApp);
        qApp->installEventFilter(guard);
    }
}

} // namespace

ModalLayer::ModalLayer(QWidget *window) : QWidget(window)
{
    guardFocus();
    setFocusPolicy(Qt::StrongFocus);
    // Must be read before the layer takes focus itself. A focus in another window is not recorded,
    // so closing never pulls the keyboard across windows.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == window)
        m_focusBefore = focus;
    setGeometry(window->rect());
    window->installEventFilter(this);
}

ModalLayer::~ModalLayer()
{
    m_closing = true;
}

ModalLayer *ModalLayer::topmost(const QWidget *context)
{
    const QList<ModalLayer *> open = openLayers(context);
    return open.isEmpty() ? nullptr : open.constLast();
}

QList<ModalLayer *> ModalLayer::openLayers(const QWidget *context)
{
    QList<ModalLayer *> out;
    const QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return out;
    // Raising puts a child last among its siblings: the children's order is
    // the stacking order.
    for (QObject *child : window->children()) {
        auto *layer = qobject_cast<ModalLayer *>(child);
        // isHidden, not isVisible: a layer already shown inside a window that is not on screen yet
        // counts, while one just constructed does not until it is shown.
        if (layer && !layer->m_closing && !layer->isHidden())
            out << layer;
    }
    return out;
}

ModalLayer *ModalLayer::holding(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *layer = qobject_cast<const ModalLayer *>(w))
            return layer->m_closing ? nullptr : const_cast<ModalLayer *>(layer);
    }
    return nullptr;
}

void ModalLayer::dismiss()
{
    if (m_dismissible && !m_closing)
        close();
}

QList<QWidget *> xFocus::tabStops(const QWidget *scope)
{
    QList<QWidget *> stops;
    for (QWidget *w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
        // Visibility is judged relative to the scope, so the stops are right even before the
        // window shows. A widget with a focus proxy is skipped, as the proxy is what really takes
        // the focus.
        if (!scope->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(scope) || w->focusProxy())
            continue;
        stops << w;
    }
    return stops;
}

namespace {

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

} // namespace

QWidget *xFocus::stopBefore(const QWidget *widget)
{
    const QWidget *window = widget->window();
    // The focus chain is a ring through the window itself, so reaching the window means nothing
    // comes before the widget.
    for (QWidget *w = widget->previousInFocusChain(); w && w != widget && w != window; w = w->previousInFocusChain()) {
        if (takesTab(w) && !widget->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

QWidget *xFocus::lastStopOf(QWidget *widget)
{
    QWidget *last = widget;
    for (QWidget *w = widget->nextInFocusChain(); w && w != widget && widget->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (takesTab(w))
            last = w;
    }
    return last;
}

void xFocus::chainAfter(QWidget *before, QWidget *placed)
{
    if (!before || before->window() != placed->window())
        return;
    // Their own order among themselves, as the chain has it now.
    QList<QWidget *> ordered;
    // The whole ring is walked before anything moves, because setTabOrder relinks the chain this
    // loop follows.
    QWidget *w = placed;
    do {
        if ((w == placed || placed->isAncestorOf(w)) && takesTab(w))
            ordered << w;
        w = w->nextInFocusChain();
    } while (w && w != placed);
    for (QWidget *control : std::as_const(ordered)) {
        QWidget::setTabOrder(before, control);
        before = control;
    }
}

void xFocus::cycle(QWidget *scope, bool next)
{
    const QList<QWidget *> stops = tabStops(scope);
    if (stops.isEmpty()) {
        scope->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    // The focus may sit inside a stop (a box whose line edit is its proxy).
    qsizetype at = -1;
    for (QWidget *w = QApplication::focusWidget(); w && w != scope && at < 0; w = w->parentWidget())
        at = stops.indexOf(w);
    const qsizetype count = stops.size();
    // With 4 stops, Tab from the last gives (3 + 1) % 4 = 0 and Shift+Tab from the first gives (0
    // + 3) % 4 = 3; adding count - 1 avoids a negative remainder. Focus outside the stops starts
    // at the first or the last.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

QList<QWidget *> ModalLayer::tabStops() const
{
    return xFocus::tabStops(this);
}

void ModalLayer::takeFocus(bool firstControl)
{
    if (firstControl) {
        const QList<QWidget *> stops = tabStops();
        if (!stops.isEmpty()) {
            stops.first()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

void ModalLayer::beginClosing()
{
    if (m_closing)
        return;
    // Set before any focus moves: topmost() then finds the layer below, and the focus guard no
    // longer pulls the focus back here.
    m_closing = true;
    // Only a focus this layer holds is handed back; one already elsewhere stays.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && !isAncestorOf(focus) && focus != window())
        return;
    ModalLayer *below = topmost(this);
    QWidget *before = m_focusBefore.data();
    // The earlier widget may be deleted, hidden or disabled by now. With another layer still open
    // it must also lie in that layer, or the guard would take the focus away again.
    const bool beforeUsable = before && before->isVisible() && before->isEnabled() &&
        (!below || below == before || below->isAncestorOf(before));
    if (beforeUsable) {
        // A control left by keyboard shows its ring again.
        const auto *tap = qobject_cast<const xTapArea *>(before);
        before->setFocus(tap && !tap->hasKeyboardFocus() ? Qt::OtherFocusReason : Qt::TabFocusReason);
        return;
    }
    if (below)
        below->takeFocus();
    else if (QWidget *w = window())
        w->setFocus(Qt::OtherFocusReason);
}

bool ModalLayer::focusNextPrevChild(bool next)
{
    xFocus::cycle(this, next);
    return true;
}

bool ModalLayer::event(QEvent *event)
{
    // The back keys belong to the layer, not to the screen behind it (which
    // they would leave). A text field inside still takes its Backspace first.
    if (event->type() == QEvent::ShortcutOverride && isBackKey(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent handles, instead of firing a shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool ModalLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !m_closing) {
        setGeometry(parentWidget()->rect());
        followWindow();
    }
    return QWidget::eventFilter(watched, event);
}

void ModalLayer::keyPressEvent(QKeyEvent *event)
{
    if (isBackKey(event)) {
        dismiss();
        // Accepted even when the layer is not dismissible, so the key does not travel on to the
        // parent window.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalLayer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 0x8A));
}
