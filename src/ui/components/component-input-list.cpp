/*
 * Stacks an input field and a replaceable results widget in one scrolling column. The input is
 * item 0, the results go in at item 1 and a stretch stays last, keeping the content at the top.
 * The grid spacing and side padding are measured again on each resize and whenever new results
 * arrive.
 */
#include "components/component-input-list.h"

#include "components/input-box.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "widgets/masonry-layout.h"

#include <QBoxLayout>
#include <QScrollArea>

InputListColumn::InputListColumn(InputBox1 *input, QWidget *parent) : QWidget(parent)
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

// The grid is passed along with its widget so that both are swapped together; it may be null, and
// then only the side padding is applied.
void InputListColumn::setResults(QWidget *results, MasonryLayout *grid)
{
    if (m_results) {
        delete m_column->replaceWidget(m_results, results); // the item is ours to free
        // replaceWidget() takes the old widget out of the layout but not out of its parent, so it
        // would stay visible until the deferred deletion runs.
        m_results->hide();
        m_results->deleteLater();
    } else {
        m_column->insertWidget(1, results);
    }
    m_results = results;
    m_grid = grid;
    results->show(); // at once, not on the layout's next turn
    applyGrid();
}

void InputListColumn::applyGrid()
{
    const SizeGrid measure = xSize::getSpaceGrid(this);
    if (m_grid) {
        // At least one column, even if the measure gives none.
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
