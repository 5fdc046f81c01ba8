/*
 * Builds small widgets that several screens share and adjusts scroll areas and text fields that
 * the caller passes in. The widget builders return objects without a parent, so the caller has to
 * place them in a layout or give them a parent. Colours copied at build time are set again
 * whenever ThemeProvider::changed fires, while CardBackground reads the palette at each paint and
 * needs only a repaint. The connections use a widget as their context object and end with it. The
 * two buttons hand themselves to xRoute as the context of the navigation.
 */
#include "shell/screen-parts.h"

#include "catalogue/queries.h"
#include "settings/const.h"
#include "shell/links.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/spinner.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace {
// A box filled with the palette's card colour (follows theme changes).
class CardBackground : public QWidget {
public:
    CardBackground(ThemeProvider *theme, const QMargins &margin)
        : m_theme(theme)
        , m_margin(margin)
    {
        // QWidget::update has several overloads; qOverload<>() picks the one without arguments,
        // which repaints the whole widget.
        connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The fill is inset by the margin, so the strip around the card stays unpainted and shows
        // what lies behind the widget.
        p.fillRect(rect().marginsRemoved(m_margin), m_theme->palette().backgroundCard);
    }

private:
    QPointer<ThemeProvider> m_theme;
    QMargins m_margin;
};

// Shared by iconLabelRow and iconLabelWrap. The placing comes from stretches around the icon and
// label rather than from the alignment of the row itself.
QWidget *iconAndText(ThemeProvider *theme, char32_t icon, double angle, const QString &text, bool wrap,
                     Qt::Alignment align)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto *glyph = new xIcon(theme, icon, 16);
    glyph->setAngle(angle);
    QLabel *label = theme->getText(text, QStringLiteral("p3"));
    label->setWordWrap(wrap);
    // Centre adds a stretch on both sides, so the spare width is halved; right adds only this one
    // and left only the one after the label.
    if (align & (Qt::AlignHCenter | Qt::AlignRight))
        layout->addStretch(1);
    layout->addWidget(glyph, 0, Qt::AlignVCenter);
    // A wrapping label gets stretch factor 1 and with it the spare width. Without wrapping the
    // factor is 0, and the label keeps to its own size while the stretches take the rest.
    layout->addWidget(label, wrap ? 1 : 0, Qt::AlignVCenter);
    // A wrapping label takes the rest of the line itself.
    if (!wrap && (align & (Qt::AlignHCenter | Qt::AlignLeft)))
        layout->addStretch(1);
    return row;
}
}

QWidget *xUI::btnSearch(ThemeProvider *theme)
{
    auto *button = new xIconButton(theme, xIcons::search, {}, 24);
    button->setToolTip(QCoreApplication::translate("ScreenParts", "খুঁজুন"));
    // The task that xRoute returns is dropped on purpose-free terms: a QCoro task starts at once
    // and runs on without anyone awaiting it.
    button->setOnTap([button] { xRoute::search(button); });
    return button;
}

QWidget *xUI::btnSettings(ThemeProvider *theme)
{
    auto *button = new xIconButton(theme, xIcons::settings, {}, 24);
    button->setToolTip(QCoreApplication::translate("ScreenParts", "সেটিংস"));
    button->setOnTap([button] { xRoute::settings(button); });
    return button;
}

QWidget *xUI::iconLabelRow(ThemeProvider *theme, char32_t icon, double angleRadians, const QString &text,
                           Qt::Alignment align)
{
    return iconAndText(theme, icon, angleRadians, text, false, align);
}

QWidget *xUI::iconLabelWrap(ThemeProvider *theme, char32_t icon, const QString &text)
{
    return iconAndText(theme, icon, 0, text, true, Qt::AlignLeft);
}

QWidget *xUI::loadingCenter(ThemeProvider *theme)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    auto *spinner = new xSpinner(theme->palette().textOnAccent, theme->palette().link, 4);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    // The spinner was given its two colours as values, so a theme change reaches it only through
    // this call.
    QObject::connect(theme, &ThemeProvider::changed, spinner, [spinner, theme] {
        spinner->setColors(theme->palette().textOnAccent, theme->palette().link);
    });
    return box;
}

QWidget *xUI::getFooter(ThemeProvider *theme, double marginBottom)
{
    // Used twice: as the inset of the painted card and as the base of the layout margins. With
    // marginBottom 30 the card is inset by 20, 10, 20, 30 (left, top, right, bottom) and the
    // content by 20, 20, 20, 40, which leaves 10 of card colour above and below the text. Change
    // both together.
    const QMargins margin(20, 10, 20, qRound(marginBottom));
    auto *footer = new CardBackground(theme, margin);
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(margin + QMargins(0, 10, 0, 10));
    column->setSpacing(4);
    QLabel *site = theme->getText(Const::siteDisplay(), QStringLiteral("p"),
                                  {.align = Qt::AlignHCenter, .color = theme->palette().accent, .fontWeight = QFont::Bold});
    site->setWordWrap(false);
    auto *link = new xInk(theme, site, [] { Util::launchURLInOS(Const::siteAddress()); });
    link->setToolTip(Const::siteAddress());
    column->addWidget(link, 0, Qt::AlignHCenter);
    QLabel *tagline = theme->getText(Const::siteTagline(), QStringLiteral("p2"), {.align = Qt::AlignHCenter});
    column->addWidget(tagline);
    // Both labels hold their colour in their own palette, so each is rewritten here. Working on a
    // copy of the label's palette keeps its other roles as they were.
    QObject::connect(theme, &ThemeProvider::changed, footer, [theme, site, tagline] {
        QPalette pal = site->palette();
        pal.setColor(QPalette::WindowText, theme->palette().accent);
        site->setPalette(pal);
        pal = tagline->palette();
        pal.setColor(QPalette::WindowText, theme->palette().text);
        tagline->setPalette(pal);
    });
    return footer;
}

// Built on the first call and then kept, so the returned reference stays valid for later callers.
// Setting the line buttons to height 0 removes the arrows at both ends of the bar.
const QString &xUI::slimScrollBarStyle()
{
    // A thin bar that stays out of the way of the content in every theme.
    static const QString style = QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 2px; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 110); border-radius: 2px; min-height: 40px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
    return style;
}

QScrollArea *xUI::scrollArea(bool slimBar)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized along with the viewport. As the horizontal bar is switched off below,
    // content with a minimum width above the viewport's is cut at the side.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Not a stop of its own for Tab (where focus would show nowhere): the
    // screen's controls are; the page keys scroll it from any of them.
    scroll->setFocusPolicy(Qt::ClickFocus);
    if (slimBar)
        // On the bar alone: a style sheet on the area would restyle (and slow
        // down the building of) every widget of its content.
        scroll->verticalScrollBar()->setStyleSheet(slimScrollBarStyle());
    return scroll;
}

// A null area or a value of 0 or less needs no work. Call it once the new content is in the area,
// since the range of the bar is what decides between setting the value now and waiting.
void xUI::restoreScroll(QScrollArea *scroll, QWidget *content, int value)
{
    if (!scroll || value <= 0)
        return;
    QScrollBar *bar = scroll->verticalScrollBar();
    // The bar clamps the value to its present range; reading it back tells whether the content is
    // already tall enough.
    bar->setValue(value);
    if (bar->value() == value)
        return;
    // The slot has to disconnect itself, but its handle exists only after connect() returns, so
    // both share it through this pointer. For value 900 with the maximum growing to 400 and then
    // 1200, the bar goes to 400, then to 900, and the watch ends. Until then each range change
    // sets the position again, also over a scroll made by the reader.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(bar, &QScrollBar::rangeChanged, content, [bar, value, connection](int, int max) {
        bar->setValue(qMin(value, max));
        if (max >= value)
            QObject::disconnect(*connection);
    });
}

void xUI::scrollTop(QAbstractScrollArea *list, double topVal)
{
    if (!list)
        return;
    QScrollBar *bar = list->verticalScrollBar();
    // The bar is both target and parent, so an animation still running goes away with the list;
    // one that runs to its end deletes itself.
    auto *anim = new QPropertyAnimation(bar, "value", bar);
    anim->setDuration(200);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->setStartValue(bar->value());
    // A target beyond the range is clamped by the bar, so a list shorter than topVal stops at its
    // end.
    anim->setEndValue(qRound(topVal));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void xUI::limitTermField(QLineEdit *field, ThemeProvider *theme)
{
    // Text already in the field is cut to this length too.
    field->setMaxLength(int(Methods::kMaxTermLength));
    // The connection lives as long as the field, which may outlast the theme; the notice is then
    // left out.
    const QPointer<ThemeProvider> guard(theme);
    QObject::connect(field, &QLineEdit::inputRejected, field, [field, guard] {
        // Also a key refused by a validator: only a full field is ours to explain.
        if (guard && field->text().size() >= field->maxLength())
            Util::snack(field, guard, Methods::termCutMessage());
    });
}
