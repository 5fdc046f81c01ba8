#include "browse/component-input-list.h"

#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/theme-provider.h"
#include "widgets/accessible.h"
#include "widgets/input-box.h"
#include "widgets/masonry-layout.h"
#include "widgets/modal-layer.h"
#include "widgets/tap-area.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScrollArea>

#include <algorithm>
#include <optional>

InputListColumn::InputListColumn(InputBox1 *input, QWidget *parent) : QWidget(parent), m_input(input)
{
    auto *list = new QWidget;
    m_column = new QVBoxLayout(list);
    m_column->setSpacing(0);
    auto *inputHolder = new QWidget;
    auto *inputLayout = new QVBoxLayout(inputHolder);
    inputLayout->setContentsMargins(20, 20, 20, 20);
    inputLayout->addWidget(input);
    m_column->addWidget(inputHolder);
    m_column->addStretch(1);

    m_scroll = xUI::scrollArea(true);
    m_scroll->setWidget(list);
    // The screen's own background shows through.
    list->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    applyGrid();
}

namespace {
// What tells a control among redrawn ones: its kind, name and spoken words.
struct ControlKey {
    QByteArray className;
    QString objectName;
    QString spoken;
    bool keyboard = false; // reached by keyboard: its ring shows

    static ControlKey of(const QWidget *w)
    {
        const auto *tap = qobject_cast<const xTapArea *>(w);
        return {w->metaObject()->className(), w->objectName(), xAccessible::spokenName(w), tap && tap->hasKeyboardFocus()};
    }
    bool matches(const QWidget *w) const
    {
        return w->metaObject()->className() == className && w->objectName() == objectName && xAccessible::spokenName(w) == spoken;
    }
};
} // namespace

void InputListColumn::setResults(QWidget *results, MasonryLayout *grid)
{
    // A focus among the old results goes to the same control among the new
    // ones (a redraw for a new theme, the same answer again), else to the
    // input: never out of the screen.
    std::optional<ControlKey> focused;
    if (QWidget *focus = QApplication::focusWidget(); m_results && focus && m_results->isAncestorOf(focus))
        focused = ControlKey::of(focus);
    if (m_results) {
        delete m_column->replaceWidget(m_results, results); // the item is ours to free
        m_results->hide();
        m_results->deleteLater();
    } else {
        m_column->insertWidget(1, results);
    }
    m_results = results;
    m_grid = grid;
    results->show(); // at once, not on the layout's next turn
    xFocus::chainAfter(xFocus::lastStopOf(m_input), results); // Tab goes from the box to them
    applyGrid();
    if (focused) {
        const auto candidates = results->findChildren<QWidget *>();
        const auto same = std::find_if(candidates.cbegin(), candidates.cend(),
                                       [&focused](const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) && focused->matches(w); });
        if (same != candidates.cend())
            (*same)->setFocus(focused->keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
        else
            m_input->setFocus(Qt::OtherFocusReason);
    }
}

void InputListColumn::applyGrid()
{
    const SizeGrid measure = xSize::getSpaceGrid(this);
    if (m_grid) {
        m_grid->setColumns(qMax(1, measure.columns));
        m_grid->setSpacings(qRound(measure.crossSpacing), qRound(measure.mainSpacing));
        m_grid->setContentsMargins(20, 20, 20, 20);
    }
    const int side = qRound(measure.sidePadding);
    m_column->setContentsMargins(side, 0, side, 0);
}

void InputListColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}
