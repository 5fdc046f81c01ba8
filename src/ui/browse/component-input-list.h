#pragma once

// The column of the screens that search or filter: an input over its results.

#include <QPointer>
#include <QWidget>

class InputBox1;
class MasonryLayout;
class QScrollArea;
class QVBoxLayout;

// The scrolling column of the screens that search or filter: the input box on
// top (20 units around it), under it a results area that is replaced whole.
// Side margins, and the columns and spacings of the results' card grid, follow
// the window's grid measure.
class InputListColumn : public QWidget {
    Q_OBJECT
public:
    explicit InputListColumn(InputBox1 *input, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *results() const { return m_results; }
    MasonryLayout *grid() const { return m_grid; }

    // Puts `results` in place of the shown ones; `grid` (inside it, may be
    // null) gets the grid measure with 20 units around it. The old results go
    // later: the tap that led here may be one of theirs. A focus among them
    // moves to the same control among the new ones, else to the input.
    void setResults(QWidget *results, MasonryLayout *grid = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyGrid();

    InputBox1 *m_input;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_results;
    MasonryLayout *m_grid = nullptr;
};
