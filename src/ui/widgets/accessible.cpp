/*
 * Describes tap areas, dialogs, scrolled pages and lists that paint their own rows to assistive
 * technology through Qt's accessibility classes. install() registers one factory, which picks an
 * interface class by the type of the object Qt asks about. A painted list has no widget per row,
 * so its interface makes row interfaces on demand, keeps their registered ids and drops them once
 * the view reports another generation. A row holds a guarded view pointer, its index and that
 * generation, and checks them before asking the view about itself.
 */
#include "widgets/accessible.h"

#include "theme/theme-provider.h"
#include "widgets/modal-layer.h"
#include "widgets/tap-area.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QWindow>

namespace {

// The visible texts inside `widget`, depth first.
void collectTexts(const QWidget *widget, QStringList &out)
{
    const auto children = widget->children();
    for (const QObject *child : children) {
        const auto *w = qobject_cast<const QWidget *>(child);
        // isHidden() is true for a child hidden by itself; isVisible() would also be false for the
        // children of a window not shown yet.
        if (!w || w->isHidden())
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        if (text.isEmpty())
            text = w->accessibleName();
        if (!text.isEmpty()) {
            out << text.simplified();
            // A widget with words of its own is not entered, so a named container is not read a
            // second time through its children.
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
        // Tests whether there is a tick at all, not its value: an unticked box holds false and is
        // still a check box. It is worked out on each call, so the role follows an area that gains
        // or loses its tick.
        return area()->ticked() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return xAccessible::spokenName(area());
        // Without an accessible name, spokenName already uses the tooltip as the name, and
        // repeating it here would have it read twice. With the name "Share" and the tooltip "Share
        // this post", the tooltip becomes the description.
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
        // Only what the area handles is offered, and a tap goes by one name: toggle with a tick,
        // press without.
        if (area()->hasTapAction())
            names << (area()->ticked() ? toggleAction() : pressAction());
        if (area()->hasLongTapAction())
            names << showMenuAction();
        return names;
    }

    void doAction(const QString &name) override
    {
        // Both names end in the same tap, so one listed before the area changed its role still
        // works.
        if (name == pressAction() || name == toggleAction())
            area()->tap();
        else if (name == showMenuAction())
            area()->longTap();
    }
};

// A widget of a fixed role whose name falls back to a word for what it is: a
// scrolled page is a "Page" pane (so a Tab stop on it is not a nameless client
// area).
class NamedAccessible : public QAccessibleWidget {
public:
    NamedAccessible(QWidget *w, QAccessible::Role role, QString fallback)
        : QAccessibleWidget(w, role)
        , m_fallback(std::move(fallback))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The fallback is used for the name alone, and only while the widget has none set; other
        // texts come from Qt.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_fallback;
        return QAccessibleWidget::text(t);
    }

private:
    QString m_fallback;
};

AccessibleRows *rowsOf(const QWidget *widget)
{
    // AccessibleRows is not a QObject, so the cast goes by the interface id and gives null for a
    // widget that does not declare it. The const_cast serves const callers, as the cast yields a
    // mutable interface.
    return widget ? qobject_cast<AccessibleRows *>(const_cast<QWidget *>(widget)) : nullptr;
}

// One painted row: a list item named by its whole text, selected and focused
// while the keyboard is on it, whose press action opens it.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(QWidget *view, int row, quint64 generation) : m_view(view), m_row(row), m_generation(generation) { }

    int row() const { return m_row; }
    const QWidget *view() const { return m_view; }

    bool isValid() const override
    {
        const AccessibleRows *rows = rowsOf(m_view);
        // A row made under generation 4 is dead once the view reports 5, even if its index still
        // exists. For a view that keeps the default generation 0, the count still catches rows
        // beyond the end of a shortened list.
        return rows && rows->accessibleRowsGeneration() == m_generation && m_row < rows->accessibleRowCount();
    }
    // No QObject stands behind a row, so Qt cannot look it up by object; the list registers it and
    // finds it by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override { return {}; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return rowsOf(m_view)->accessibleRowText(m_row);
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = rowsOf(m_view)->accessibleRowRect(m_row);
        // Only the corner needs mapping. A row at (0, 40) in a view whose origin is at (100, 200)
        // on screen is reported at (100, 240).
        return QRect(m_view->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const AccessibleRows *rows = rowsOf(m_view);
        s.focusable = true;
        s.selectable = true;
        const bool current = rows->accessibleCurrentRow() == m_row;
        s.selected = current;
        // The current row stays selected when the view loses the keyboard, but it is focused only
        // while the view has it.
        s.focused = current && m_view->hasFocus();
        // A row scrolled out of sight is off screen but not invisible, so it still counts as part
        // of the list. It is invisible only when the view itself is.
        if (!m_view->isVisible() || !m_view->visibleRegion().intersects(rows->accessibleRowRect(m_row))) {
            s.offscreen = true;
            s.invisible = !m_view->isVisible();
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two bases at different addresses, and the void pointer loses the type, so
        // the cast must pick the action base here.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction(), setFocusAction()};
        if (isValid() && rowsOf(m_view)->hasAccessibleRowMenu())
            names << showMenuAction();
        return names;
    }
    void doAction(const QString &name) override
    {
        // A stale row does nothing; its index may by now belong to other content.
        if (!isValid())
            return;
        AccessibleRows *rows = rowsOf(m_view);
        if (name == pressAction()) {
            // The current row moves first, so the keyboard position is already on the row that
            // opens.
            rows->setAccessibleCurrentRow(m_row);
            rows->activateAccessibleRow(m_row);
        } else if (name == setFocusAction()) {
            // Focus comes before the row change because rowFocused stays silent for a widget
            // without focus, so a view that announces its new row from the setter needs it first.
            m_view->setFocus(Qt::OtherFocusReason);
            rows->setAccessibleCurrentRow(m_row);
        } else if (name == showMenuAction()) {
            rows->setAccessibleCurrentRow(m_row);
            rows->longActivateAccessibleRow(m_row);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Clears itself when the view is destroyed, so a row that outlives it turns invalid instead of
    // pointing at freed memory.
    QPointer<QWidget> m_view;
    int m_row;
    quint64 m_generation;
};

// A widget of painted rows: a list whose children are its rows, each made
// (and registered) the first time it is asked for, so a list of thousands
// costs nothing until a screen reader walks it.
class RowsListAccessible : public QAccessibleWidget {
public:
    RowsListAccessible(QWidget *widget, QString fallback)
        : QAccessibleWidget(widget, QAccessible::List), m_fallback(std::move(fallback)) { }
    // The rows are registered with Qt by id and would not go away with this interface.
    ~RowsListAccessible() override { dropRows(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_fallback;
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return rows()->accessibleRowCount(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Must precede the lookup, or an index could return the row made for earlier content. It
        // also brings m_generation up to date for a new row.
        syncRows();
        if (const auto it = m_rows.constFind(index); it != m_rows.cend())
            return QAccessible::accessibleInterface(*it);
        auto *row = new RowAccessible(widget(), index, m_generation);
        // Registering hands the row to Qt, which owns it from then on; only the id is kept here
        // for lookup and deletion.
        m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *row = dynamic_cast<const RowAccessible *>(child);
        // A row of another view or an outdated one gives -1, even if its number exists in this
        // list.
        return row && row->view() == widget() && row->isValid() ? row->row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int row = rows()->accessibleRowAt(widget()->mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? child(row) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const int row = rows()->accessibleCurrentRow();
        // A current row alone is not enough: without the focus on the view, no row is the focus
        // child.
        return widget()->hasFocus() && row >= 0 ? child(row) : nullptr;
    }

private:
    AccessibleRows *rows() const { return rowsOf(widget()); }

    // Rows made for an earlier set of rows are dropped.
    void syncRows() const
    {
        const quint64 generation = rows()->accessibleRowsGeneration();
        if (generation != m_generation) {
            dropRows();
            m_generation = generation;
        }
    }
    void dropRows() const
    {
        // Deleting by id both unregisters the interface and frees it, so the ids must be cleared
        // right after.
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
        m_rows.clear();
    }

    QString m_fallback;
    // Mutable, because Qt's const child() fills the cache and renews the generation.
    mutable QHash<int, QAccessible::Id> m_rows;
    mutable quint64 m_generation = 0;
};

// Qt calls this with the class name of the object and then of its base classes until something is
// returned. The casts therefore match at the first call, while a class derived from QScrollArea
// matches when that name comes up. Null lets Qt go on with its own interfaces.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (auto *area = qobject_cast<xTapArea *>(object))
        return new TapAreaAccessible(area);
    // The widget test guards the static_cast, since an object that is no widget could declare the
    // interface too.
    if (object && object->isWidgetType() && qobject_cast<AccessibleRows *>(object))
        return new RowsListAccessible(static_cast<QWidget *>(object), QStringLiteral("List"));
    if (auto *layer = qobject_cast<ModalLayer *>(object))
        return new NamedAccessible(layer, QAccessible::Dialog, QStringLiteral("Dialog"));
    // Only for the class itself (and classes derived from it), not item views
    // or text views, which have Qt's own interfaces.
    if (className == QLatin1String("QScrollArea"))
        return new NamedAccessible(static_cast<QWidget *>(object), QAccessible::Pane, QStringLiteral("Page"));
    return nullptr;
}

} // namespace

// Qt keeps the interface it has made for an object, so this has to run before the controls are
// first asked about.
void xAccessible::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

void xAccessible::rowFocused(QWidget *widget, int row)
{
    // Without an active client there is nobody to tell, and a row of a widget without focus would
    // wrongly claim the keyboard.
    if (!QAccessible::isActive() || !widget || !widget->hasFocus() || row < 0)
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    // The event carries the index, which Qt resolves through the list's child(), so both must
    // number the rows alike.
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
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
    // Labels reading "Draft" and "12 posts" give "Draft, 12 posts"; a control without words gives
    // an empty name.
    return texts.join(QStringLiteral(", "));
}
