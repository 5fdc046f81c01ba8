#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPair>

// A QLabel that remembers the heights it gave for the last few widths. Layouts
// ask a wrapped label for the same widths over and over (its preferred and its
// minimum height, then again at every pass of a grid settling), and QLabel lays
// its text out anew each time: for Bengali that means shaping it again.
class xTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit xTextLabel(QWidget *parent = nullptr);
    int heightForWidth(int width) const override;

private:
    // Everything the height depends on; a change of any of it forgets the heights.
    struct Measure {
        QString text;
        QFont font;
        QMargins contents;
        int margin = 0;
        int indent = 0;
        Qt::TextFormat format = Qt::AutoText;
        Qt::Alignment align;
        bool wrap = false;
        bool operator==(const Measure &) const = default;
    };
    Measure current() const;

    mutable Measure m_measured;
    mutable QList<QPair<int, int>> m_heights;
};
