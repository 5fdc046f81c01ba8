/*
 * Builds a screen's frame in two stages around the theme. The constructor stores its arguments and
 * shows a lone spinner; the first onThemeChanged() that finds the theme loaded runs buildFrame(),
 * which makes the app bar, the indicator/body stack and the optional drawer. Setters called
 * earlier only store their values, and buildFrame() picks them up. App bar and content sit in the
 * vertical layout, while floating button, scrim and drawer lie outside it and are positioned and
 * stacked by placeOverlays(). The end value of the drawer's animation tells an open or opening
 * drawer from a closing one.
 */
#include "shell/loading-scaffold.h"

#include "shell/app-bar.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/modal-layer.h"
#include "widgets/spinner.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStackedLayout>

#include <algorithm>

namespace {
// The toolkit's own indicator colour, used while no palette may be read.
const QColor kDefaultIndicator = QColor::fromRgb(0x21, 0x96, 0xF3);
// Width of the card alone; drawerWidth() adds the shadow to it.
constexpr int kDrawerMaxWidth = 304;
constexpr int kFabMargin = 16;

// The returned box has no parent, so the caller must put it in a layout or delete it. The box owns
// the child.
QWidget *centred(QWidget *child)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// The side panel: card colour with a shadow on its open edge.
class DrawerPanel : public QWidget {
public:
    DrawerPanel(ThemeProvider *theme, QWidget *drawer, QWidget *parent)
        : QWidget(parent)
        , m_theme(theme)
    {
        auto *layout = new QVBoxLayout(this);
        // The right margin keeps the drawer's content off the shadow strip.
        layout->setContentsMargins(0, 0, kShadow, 0);
        layout->addWidget(drawer);
        // Lets the panel itself take the focus when the drawer has no entry to give it to.
        setFocusPolicy(Qt::StrongFocus);
        connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
    }
    static constexpr int kShadow = 8;

protected:
    // The open drawer lies over the screen: Tab goes round its entries only.
    bool focusNextPrevChild(bool next) override
    {
        xFocus::cycle(this, next);
        // A child's Tab request climbs through its parents until one handles it. Returning true
        // ends the climb here, before the window's own Tab order is used.
        return true;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // For a panel 312 wide the card fills x 0 to 303 and the shade fades out over 304 to 311.
        const int w = width() - kShadow;
        p.fillRect(QRect(0, 0, w, height()), m_theme->palette().backgroundCard);
        QLinearGradient shade(w, 0, width(), 0);
        shade.setColorAt(0, QColor(0, 0, 0, 70));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRect(w, 0, kShadow, height()), shade);
    }

private:
    QPointer<ThemeProvider> m_theme;
};

// Dims the screen behind the drawer and takes the mouse presses meant for it. It calls onTap on
// the press, not the release, so onTap must not be empty.
class Scrim : public QWidget {
public:
    Scrim(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 0x8A));
    }
    void mousePressEvent(QMouseEvent *) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
};
}

LoadingScaffold::LoadingScaffold(ThemeProvider *theme, bool loading, const QString &title, QWidget *body,
                                 const ScaffoldOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_loading(loading)
    , m_title(title)
    , m_options(options)
    , m_body(body)
{
    // Everything handed in belongs to the scaffold from now on.
    for (QWidget *w : {body, options.drawer, options.floatingButton}) {
        if (w) {
            w->setParent(this);
            // An explicit hide() is needed: a child that was merely reparented would appear along
            // with the scaffold, before the frame has a place for it.
            w->hide();
        }
    }
    for (QWidget *action : options.actions) {
        if (action) {
            action->setParent(this);
            action->hide();
        }
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_preload = centred(new xSpinner(kDefaultIndicator, std::nullopt, 4));
    layout->addWidget(m_preload);
    connect(m_theme, &ThemeProvider::changed, this, &LoadingScaffold::onThemeChanged);
    // The theme may already be loaded, with no change left to announce it; the frame is then built
    // right here.
    onThemeChanged();
}

LoadingScaffold::~LoadingScaffold() = default;

// The search starts at the widget itself, so a scaffold finds itself and nested ones give the
// nearest. Null gives null.
LoadingScaffold *LoadingScaffold::of(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *scaffold = qobject_cast<LoadingScaffold *>(w))
            return scaffold;
    }
    return nullptr;
}

void LoadingScaffold::onThemeChanged()
{
    // Once the theme is in, the scaffold fills itself with an opaque colour:
    // what lies under it is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, m_theme->isLoaded());
    // Later theme changes only repaint; the frame is built once.
    if (m_theme->isLoaded() && !m_built)
        buildFrame();
    update();
}

void LoadingScaffold::buildFrame()
{
    m_built = true;
    // Deleting the spinner's box also takes it out of the layout, leaving index 0 free for the app
    // bar.
    delete m_preload;
    m_preload = nullptr;
    auto *layout = static_cast<QVBoxLayout *>(this->layout());

    rebuildAppBar();

    m_content = new QWidget(this);
    m_stack = new QStackedLayout(m_content);
    m_bodyIndicator = centred(new xSpinner(m_theme->palette().accent, std::nullopt, 4));
    m_stack->addWidget(m_bodyIndicator);
    if (m_body)
        m_stack->addWidget(m_body);
    layout->addWidget(m_content, 1);

    if (m_options.drawer) {
        m_scrim = new Scrim([this] { closeDrawer(); }, this);
        m_scrim->hide();
        m_drawerPanel = new DrawerPanel(m_theme, m_options.drawer, this);
        m_drawerPanel->installEventFilter(this);
        // The constructor hid the drawer explicitly, so showing the panel alone would not reveal
        // it.
        m_options.drawer->show();
        m_drawerPanel->hide();
        m_drawerAnim = new QPropertyAnimation(m_drawerPanel, "pos", this);
        m_drawerAnim->setDuration(200);
        m_drawerAnim->setEasingCurve(QEasingCurve::OutCubic);
        // Runs at the end of both slides: x is 0 after opening and negative after closing. The
        // panel stays visible until the closing slide is over.
        connect(m_drawerAnim, &QPropertyAnimation::finished, this, [this] {
            if (m_drawerPanel->x() < 0) {
                m_drawerPanel->hide();
                m_scrim->hide();
            }
        });
    }
    if (m_options.floatingButton) {
        m_options.floatingButton->setParent(this);
        m_options.floatingButton->show();
    }
    showState();
    placeOverlays();
}

// Makes a new bar for the current title and swaps it in at the same place. The actions must leave
// the old bar before it is deleted, or they would go with it; reparenting hides them, hence the
// show() afterwards.
void LoadingScaffold::rebuildAppBar()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // The actions outlive the bar they sit in.
    for (QWidget *action : m_options.actions) {
        if (action)
            action->setParent(this);
    }
    QWidget *old = m_appBar;
    m_appBar = Util::defaultAppBar(m_theme, m_title, m_options.actions, m_options.onTitleTap);
    for (QWidget *action : m_options.actions) {
        if (action)
            action->show();
    }
    if (m_options.drawer) {
        auto *menu = new xIconButton(m_theme, xIcons::menu, [this] { openDrawer(); }, 24);
        // openDrawer() and closeDrawer() look the button up by this name, as every rebuild
        // replaces it.
        menu->setObjectName(QStringLiteral("menu"));
        menu->setToolTip(QCoreApplication::translate("LoadingScaffold", "মেনু"));
        menu->setAccessibleName(QCoreApplication::translate("LoadingScaffold", "মেনু"));
        if (auto *row = qobject_cast<QBoxLayout *>(m_appBar->layout()))
            row->insertWidget(0, menu, 0, Qt::AlignVCenter);
        else
            menu->setParent(m_appBar);
    }
    if (old) {
        delete layout->replaceWidget(old, m_appBar); // the item is ours to free
        delete old;
    } else {
        layout->insertWidget(0, m_appBar);
    }
    // A new child widget starts on top of its siblings, so an open drawer and its scrim must be
    // raised above the new bar.
    if (m_drawerPanel) {
        m_scrim->raise();
        m_drawerPanel->raise();
    }
}

void LoadingScaffold::showState()
{
    if (!m_stack)
        return;
    // Without a body the indicator stays, even when loading is over.
    if (m_loading || !m_body)
        m_stack->setCurrentWidget(m_bodyIndicator);
    else
        m_stack->setCurrentWidget(m_body);
}

void LoadingScaffold::setLoading(bool loading)
{
    m_loading = loading;
    showState();
}

void LoadingScaffold::setTitle(const QString &title)
{
    // Skips a rebuild that would replace the menu button, and any focus on it, for nothing.
    if (title == m_title)
        return;
    m_title = title;
    if (m_built)
        rebuildAppBar();
}

void LoadingScaffold::setBody(QWidget *body)
{
    QWidget *old = m_body;
    m_body = body;
    if (body) {
        body->setParent(this);
        body->hide();
        if (m_stack)
            m_stack->addWidget(body);
    }
    // Deleted from the event loop, so the old body may itself be the caller. Passing the current
    // body again keeps it.
    if (old && old != body)
        old->deleteLater();
    showState();
}

int LoadingScaffold::drawerWidth() const
{
    // Leaves 56 pixels beside the card: a width of 320 gives 264 + 8 = 272, a width of 800 gives
    // 304 + 8 = 312, and one below 56 gives just the shadow's 8.
    return qMin(kDrawerMaxWidth, qMax(0, width() - 56)) + DrawerPanel::kShadow;
}

void LoadingScaffold::openDrawer()
{
    if (!m_drawerPanel)
        return;
    // Comes before the search for tab stops, so that entries made by this call can take the focus.
    if (m_options.beforeDrawerOpens)
        m_options.beforeDrawerOpens();
    placeOverlays();
    m_scrim->show();
    m_scrim->raise();
    m_drawerPanel->show();
    m_drawerPanel->raise();
    // On its first entry, with the ring when it was opened from the keyboard.
    const auto *menu = m_appBar ? m_appBar->findChild<xTapArea *>(QStringLiteral("menu")) : nullptr;
    // Must be read before the focus moves into the drawer; closeDrawer() uses it to restore the
    // same kind of focus.
    m_menuByKeyboard = menu && menu->hasKeyboardFocus();
    const QList<QWidget *> stops = xFocus::tabStops(m_drawerPanel);
    const auto entry = std::find_if(stops.cbegin(), stops.cend(), [](const QWidget *w) { return qobject_cast<const xTapArea *>(w); });
    if (entry != stops.cend())
        (*entry)->setFocus(m_menuByKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
    else
        m_drawerPanel->setFocus(Qt::OtherFocusReason);
    // Stops a closing slide still under way, whose end would hide the panel again.
    m_drawerAnim->stop();
    m_drawerAnim->setStartValue(QPoint(-drawerWidth(), 0));
    m_drawerAnim->setEndValue(QPoint(0, 0));
    m_drawerAnim->start();
}

void LoadingScaffold::closeDrawer()
{
    if (!m_drawerPanel || !m_drawerPanel->isVisible())
        return;
    m_drawerAnim->stop();
    // Starts from where the panel is now, so closing halfway through the opening slide does not
    // jump.
    m_drawerAnim->setStartValue(m_drawerPanel->pos());
    m_drawerAnim->setEndValue(QPoint(-drawerWidth(), 0));
    m_drawerAnim->start();
    // The keyboard goes back to the menu button it came from.
    QWidget *focus = QApplication::focusWidget();
    // Focus that has already moved outside the drawer is left alone.
    if (focus && (focus == m_drawerPanel || m_drawerPanel->isAncestorOf(focus))) {
        if (auto *menu = m_appBar ? m_appBar->findChild<xTapArea *>(QStringLiteral("menu")) : nullptr)
            menu->setFocus(m_menuByKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
    }
}

bool LoadingScaffold::isDrawerOpen() const
{
    // Visibility alone is not enough, as the panel is still visible while sliding out; only then
    // is the end value negative. A drawer never opened is hidden, so the unset end value is not
    // reached.
    return m_drawerPanel && m_drawerPanel->isVisible() && m_drawerAnim->endValue().toPoint().x() == 0;
}

void LoadingScaffold::placeOverlays()
{
    // Stacking, bottom to top: content, floating button, scrim, drawer.
    if (QWidget *fab = m_options.floatingButton; fab && m_built) {
        // With a width of 400 and a button 56 wide, x is 400 - 56 - 16 = 328.
        const QSize size = fab->sizeHint().expandedTo(fab->minimumSize());
        fab->setGeometry(width() - size.width() - kFabMargin, height() - size.height() - kFabMargin, size.width(),
                         size.height());
        fab->raise();
    }
    if (m_drawerPanel) {
        m_scrim->setGeometry(rect());
        // A resize keeps an open drawer at the left edge and a closed one just outside it, by its
        // new width.
        const int x = isDrawerOpen() ? 0 : -drawerWidth();
        m_drawerPanel->setGeometry(x, 0, drawerWidth(), height());
        m_scrim->raise();
        m_drawerPanel->raise();
    }
}

void LoadingScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can come before the frame is built; there is then nothing to place.
    placeOverlays();
}

bool LoadingScaffold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_drawerPanel) {
        // Esc closes the open drawer instead of leaving the screen.
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            // Accepting the ShortcutOverride keeps Esc from firing a window shortcut such as the
            // Navigator's back key. Qt then delivers it as a KeyPress, which does the closing.
            // Keys that the drawer's entries ignore climb to the panel, so this filter sees them
            // too.
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    closeDrawer();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LoadingScaffold::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The preload colour is translucent and needs what lies beneath painted first, so this test
    // must agree with the one that sets the opaque attribute in onThemeChanged().
    p.fillRect(rect(), m_theme->isLoaded() ? m_theme->palette().backgroundCard : preloadBackground());
}
