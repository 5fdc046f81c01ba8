#include "widgets/accessible.h"

#include "theme/theme-provider.h"
#include "widgets/content-grid.h"
#include "widgets/tap-area.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollArea>

namespace {

// The visible texts inside `widget`, depth first.
void collectTexts(const QWidget *widget, QStringList &out)
{
    const auto children = widget->children();
    for (const QObject *child : children) {
        const auto *w = qobject_cast<const QWidget *>(child);
        if (!w || w->isHidden())
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        if (text.isEmpty())
            text = w->accessibleName();
        if (!text.isEmpty()) {
            out << text.simplified();
            continue;
        }
        collectTexts(w, out);
    }
}

class TapAreaAccessible : public QAccessibleWidget {
public:
    explicit TapAreaAccessible(xTapArea *area)
        : QAccessibleWidget(area, area->ticked() ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    xTapArea *area() const { return static_cast<xTapArea *>(widget()); }

    QAccessible::Role role() const override
    {
        return area()->ticked() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return xAccessible::spokenName(area());
        if (t == QAccessible::Description) {
            const QString description = area()->accessibleDescription();
            // The tooltip says more only when it is not the name already.
            if (description.isEmpty() && !area()->accessibleName().isEmpty())
                return area()->toolTip();
            return description;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const std::optional<bool> ticked = area()->ticked()) {
            s.checkable = true;
            s.checked = *ticked;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (area()->hasTapAction())
            names << (area()->ticked() ? toggleAction() : pressAction());
        if (area()->hasLongTapAction())
            names << showMenuAction();
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() || name == toggleAction())
            area()->tap();
        else if (name == showMenuAction())
            area()->longTap();
    }
};

// A widget of a fixed role whose name falls back to a word for what it is: a
// scrolled page is a "Page" pane (so a Tab stop on it is not a nameless client
// area), the card grid a "Posts" list whose description is the card in focus.
class NamedAccessible : public QAccessibleWidget {
public:
    NamedAccessible(QWidget *w, QAccessible::Role role, QString fallback)
        : QAccessibleWidget(w, role)
        , m_fallback(std::move(fallback))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_fallback;
        return QAccessibleWidget::text(t);
    }

private:
    QString m_fallback;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (auto *area = qobject_cast<xTapArea *>(object))
        return new TapAreaAccessible(area);
    if (auto *grid = qobject_cast<ContentGridView *>(object))
        return new NamedAccessible(grid, QAccessible::List, QStringLiteral("Posts"));
    // Only for the class itself (and classes derived from it), not item views
    // or text views, which have Qt's own interfaces.
    if (className == QLatin1String("QScrollArea"))
        return new NamedAccessible(static_cast<QWidget *>(object), QAccessible::Pane, QStringLiteral("Page"));
    return nullptr;
}

} // namespace

void xAccessible::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

QString xAccessible::spokenName(const QWidget *widget)
{
    if (!widget)
        return {};
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (!widget->toolTip().isEmpty())
        return widget->toolTip();
    QStringList texts;
    collectTexts(widget, texts);
    return texts.join(QStringLiteral(", "));
}
