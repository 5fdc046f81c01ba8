/*
 * Builds the bar widget that defaultAppBar() hands out: back button, title, optional extra, then
 * the screen's actions, laid out once in the constructor. Whether the back button shows is decided
 * each time the bar is shown, while the title's style and the painted colours follow the theme's
 * changed signal. The extra comes from a factory shared by the whole program, so setAppBarExtra()
 * affects only bars built after it.
 */
#include "shell/app-bar.h"

#include "shell/router.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/elided-label.h"
#include "widgets/icon-buttons.h"
#include "widgets/tiles.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int kBarHeight = 56;
// Drawn inside the widget, below the bar proper: the fixed height is 56 + 4 = 60 pixels.
constexpr int kBarShadow = 4;
std::function<QWidget *(ThemeProvider *)> g_extra;

class AppBar : public QWidget {
public:
    AppBar(ThemeProvider *theme, const QString &title, const QList<QWidget *> &actions, std::function<void()> onTitleTap)
        : m_theme(theme)
    {
        setObjectName(QStringLiteral("appBar"));
        setFixedHeight(kBarHeight + kBarShadow);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        // The bottom margin keeps the buttons and the title centred in the 56 pixel bar, clear of
        // the shadow strip.
        row->setContentsMargins(4, 0, 8, kBarShadow);
        row->setSpacing(4);
        m_back = new xIconButton(theme, xIcons::arrowBack, [this] {
            // Looked up at the moment of the tap, since the bar is built before it is placed in a
            // screen.
            if (Navigator *nav = Navigator::of(this))
                nav->pop();
        });
        m_back->setObjectName(QStringLiteral("back"));
        m_back->setToolTip(QCoreApplication::translate("AppBar", "ফিরে যান"));
        m_back->hide();
        row->addWidget(m_back, 0, Qt::AlignVCenter);
        m_title = new xElidedLabel(title);
        m_title->setObjectName(QStringLiteral("appBarTitle"));
        restyleTitle();
        InkOptions ink;
        ink.padding = QMargins(5, 3, 5, 2); // 2.5 above and below, rounded to whole pixels
        auto *titleTap = new xInk(theme, m_title, onTitleTap ? std::move(onTitleTap) : [] {}, ink);
        titleTap->setObjectName(QStringLiteral("title"));
        titleTap->setAccessibleName(title);
        row->addSpacing(8);
        // The title gives way to the actions: it shrinks (and elides) first.
        titleTap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(titleTap, 0, Qt::AlignVCenter);
        // Takes the spare width, which keeps the extra and the actions at the far end.
        row->addStretch(1);
        if (g_extra) {
            // The factory may decline by returning null; a widget it does return gets this bar as
            // its parent through the layout.
            if (QWidget *extra = g_extra(theme))
                row->addWidget(extra, 0, Qt::AlignVCenter);
        }
        for (QWidget *action : actions) {
            if (action)
                row->addWidget(action, 0, Qt::AlignVCenter);
        }
        connect(theme, &ThemeProvider::changed, this, [this] {
            restyleTitle();
            update();
        });
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Known only once the screen holding the bar is on the stack.
        const Navigator *nav = Navigator::of(this);
        // Stays hidden when no navigator is found or the screen was not pushed.
        m_back->setVisible(nav && nav->isInPushedScreen(this));
        QWidget::showEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const ColorPalette &palette = m_theme->palette();
        p.fillRect(QRect(0, 0, width(), kBarHeight), palette.backgroundCard);
        // Runs from y = 56 to y = 60. The end colour is the shadow colour at zero alpha, so only
        // the opacity changes on the way down.
        QLinearGradient shade(0, kBarHeight, 0, height());
        QColor faded = palette.shadow;
        faded.setAlpha(0);
        shade.setColorAt(0, palette.shadow);
        shade.setColorAt(1, faded);
        p.fillRect(QRect(0, kBarHeight, width(), kBarShadow), shade);
    }

private:
    void restyleTitle()
    {
        if (!m_theme)
            return;
        m_title->setFont(m_theme->font(QStringLiteral("h4")));
        QPalette pal = m_title->palette();
        pal.setColor(QPalette::WindowText, m_theme->palette().text);
        m_title->setPalette(pal);
    }

    QPointer<ThemeProvider> m_theme;
    xIconButton *m_back;
    xElidedLabel *m_title;
};

} // namespace

QWidget *Util::defaultAppBar(ThemeProvider *theme, const QString &title, const QList<QWidget *> &actions,
                             std::function<void()> onTitleTap)
{
    return new AppBar(theme, title, actions, std::move(onTitleTap));
}

void Util::setAppBarExtra(std::function<QWidget *(ThemeProvider *theme)> make)
{
    g_extra = std::move(make);
}
