/*
 * Builds the side panel's entries on demand and sends a tap on one of them to a post listing, a
 * page or an action. ensureBuilt() makes the widgets once; entry(), entryCount() and showEvent()
 * go through it first. build() turns the site's navigation items into tiles, keeps them by key in
 * m_entries and has restyle() colour them from m_current and the theme. A tap runs activate(),
 * which closes the drawer and then picks the callback, _loadPage() or _customNavEvent() by the
 * item's type.
 */
#include "browse/component-drawer.h"

#include "base/app-version.h"
#include "browse/component-archive.h"
#include "browse/drawer-new-posts.h"
#include "settings/const.h"
#include "settings/os-specific.h"
#include "shell/links.h"
#include "shell/loading-scaffold.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "site/site-config.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace {
// The thin separator line in the palette's divider colour.
class DividerLine : public QWidget {
public:
    explicit DividerLine(ThemeProvider *theme) : m_theme(theme)
    {
        setFixedHeight(9);
        connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The line is 0.75 thick and centred: at the height of 9 it runs from 4.125 to 4.875. The
        // colour is read at paint time, so the update on a theme change is enough to recolour it.
        p.fillRect(QRectF(0, height() / 2.0 - 0.375, width(), 0.75), m_theme->palette().divider);
    }

private:
    QPointer<ThemeProvider> m_theme;
};
} // namespace

// Makes no entries yet. A theme change that comes before they exist reaches restyle(), which
// returns at once.
AppDrawer::AppDrawer(QWidget *context, const QString &currentPostType,
                     std::function<void(const QString &)> onPostType, ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_current(currentPostType)
    , m_onPostType(std::move(onPostType))
    , m_theme(theme)
{
    setObjectName(QStringLiteral("appDrawer"));
    connect(m_theme, &ThemeProvider::changed, this, &AppDrawer::restyle);
}

void AppDrawer::ensureBuilt()
{
    if (m_built)
        return;
    // Set before build() runs, because build() ends by calling restyle(), which does nothing while
    // m_built is false.
    m_built = true;
    build();
}

void AppDrawer::showEvent(QShowEvent *event)
{
    // m_new is null until build() has run, so this must come before the refresh.
    ensureBuilt();
    m_new->refresh(); // a sync may have brought posts since
    QWidget::showEvent(event);
}

xTile *AppDrawer::entry(const QString &key)
{
    ensureBuilt();
    // A key without a tile gives null, the hash's default for a pointer.
    return m_entries.value(key);
}

int AppDrawer::entryCount()
{
    ensureBuilt();
    return m_entryCount;
}

QString AppDrawer::versionLine()
{
    return QStringLiteral("App Version: ") + AppVersion::version() + QStringLiteral(" & Build: ")
        + QString::number(AppVersion::build);
}

QString AppDrawer::contactMailLink()
{
    return QStringLiteral("mailto:") + Const::contactEmail()
        + QStringLiteral("?subject=VELORIN%20Mobile%20App&body=আসসালামু%20'আলাইকুম"); // not shown
}

void AppDrawer::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = xUI::scrollArea(true);
    outer->addWidget(scroll);

    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Made ahead of the loop, which asks it for the count widgets. If the context widget is gone,
    // the drawer stands in for it.
    m_new = new DrawerNewPosts(m_theme, m_context ? m_context.data() : this, this);
    column->addWidget(m_new->entry());
    for (const NavItem &item : Site::navItems()) {
        // Dividers are counted too, though they get no key in m_entries.
        ++m_entryCount;
        if (item.key == QLatin1String("divider")) {
            column->addWidget(new DividerLine(m_theme));
            continue;
        }
        QLabel *title = m_theme->getText(Site::shownName(item.title), QStringLiteral("p"));
        title->setObjectName(QStringLiteral("drawerTitle"));
        // An archive item carries its count of new posts at the end, the other types nothing. The
        // tap captures its own copy of the item, since it runs long after the loop's reference has
        // ended.
        auto *tile = new xTile(m_theme, title,
                               {.trailing = item.type == NavItemType::archive ? m_new->countFor(item.key) : nullptr,
                                .contentPadding = QMargins(24, 10, 16, 10),
                                .borderRadius = 0,
                                .onTap = [this, item] { activate(item); }});
        tile->setObjectName(QStringLiteral("drawer-") + item.key);
        column->addWidget(tile);
        // The first tile keeps a repeated key; a plain insert would replace it with the later one.
        if (!m_entries.contains(item.key))
            m_entries.insert(item.key, tile);
    }
    // Not a fixed dark line: it would vanish on the dark themes.
    auto *closing = new DividerLine(m_theme);
    closing->setObjectName(QStringLiteral("closingDivider"));
    column->addWidget(closing);
    column->addWidget(xUI::getFooter(m_theme, 10));
    QLabel *version = m_theme->getText(versionLine(), QStringLiteral("p2"), {.align = Qt::AlignHCenter});
    version->setObjectName(QStringLiteral("versionLine"));
    version->setContentsMargins(0, 0, 0, 10);
    column->addWidget(version);
    column->addStretch(1);
    scroll->setWidget(list);
    // Needed again here: QScrollArea::setWidget() turns the widget's background filling on.
    list->setAutoFillBackground(false); // the panel paints the card colour
    restyle();
    m_new->refresh();
}

void AppDrawer::restyle()
{
    if (!m_built)
        return;
    const ColorPalette &pal = m_theme->palette();
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const bool current = it.key() == m_current;
        it.value()->setBackground(current ? pal.accent : pal.backgroundCard);
        if (auto *label = it.value()->findChild<QLabel *>(QStringLiteral("drawerTitle"))) {
            // QLabel draws its text in the WindowText role. The palette is copied, changed and set
            // back, so the label's other colours stay as they were.
            QPalette lp = label->palette();
            lp.setColor(QPalette::WindowText, current ? pal.textOnAccent : pal.text);
            label->setPalette(lp);
        }
    }
    m_new->restyle(m_current);
    if (auto *version = findChild<QLabel *>(QStringLiteral("versionLine"))) {
        QPalette lp = version->palette();
        lp.setColor(QPalette::WindowText, pal.accent);
        version->setPalette(lp);
    }
}

void AppDrawer::setCurrentPostType(const QString &postType)
{
    if (postType == m_current)
        return;
    // Before the entries exist this just records the kind; build() applies the highlight later
    // through its own restyle().
    m_current = postType;
    restyle();
}

void AppDrawer::activate(const NavItem &item)
{
    // Dividers get no tap of their own, but this method is public and may be handed one.
    if (item.key == QLatin1String("divider"))
        return;
    if (LoadingScaffold *scaffold = LoadingScaffold::of(this))
        scaffold->closeDrawer();
    switch (item.type) {
    case NavItemType::archive:
        if (m_onPostType) {
            // Called through a local copy, so that the function object lives until the call
            // returns even if the callback leads to this drawer's end.
            const auto onPostType = m_onPostType;
            onPostType(item.key);
        }
        break;
    case NavItemType::page:
        _loadPage(item.key);
        break;
    case NavItemType::custom:
        _customNavEvent(item.key);
        break;
    }
}

// Four keys are named routes of their own, so "recent" pushes "/recent". "contact" opens a mail
// link, and any other key is taken as the slug of a post of type "page".
void AppDrawer::_loadPage(const QString &key)
{
    QWidget *context = m_context ? m_context.data() : this;
    if (key == QLatin1String("author") || key == QLatin1String("lists") || key == QLatin1String("recent")
        || key == QLatin1String("highlights")) {
        xRoute::pushNamed(context, QLatin1Char('/') + key);
    } else if (key == QLatin1String("contact")) {
        Util::launchURL(context, contactMailLink());
    } else {
        xRoute::singleByPostTypeSlug(context, QStringLiteral("page"), key);
    }
}

// Matches the action by its key; a key that is none of the three does nothing.
void AppDrawer::_customNavEvent(const QString &key)
{
    QWidget *context = m_context ? m_context.data() : this;
    if (key == QLatin1String("share")) {
        Util::copyToCB(context, m_theme, OS::shareText(),
                       {.snackMsg = QCoreApplication::translate("ComponentDrawer", "App link is copied to clipboard, you can paste now!")});
    } else if (key == QLatin1String("rate")) {
        Util::launchURLInOS(OS::updateUrl());
    } else if (key == QLatin1String("visit-blog")) {
        Util::launchURLInOS(Const::siteAddress());
    }
}
