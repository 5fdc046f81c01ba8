#pragma once

// A label that measures its text as few times as it can.

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPair>

// A QLabel that measures its text as few times as it can. Layouts ask a
// wrapped label for the same widths over and over (its preferred and its
// minimum height, then again at every pass of a grid settling), and QLabel lays
// its text out anew each time: for Bengali that means shaping it again. So the
// heights of the last few widths are remembered. A one-line label's preferred
// and minimum size are the same box, which QLabel lays out three times over;
// here it is laid out once.
class xTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit xTextLabel(QWidget *parent = nullptr);
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
        QSize minimum;
        bool plainLine = false; // plain text on one line, no frame, buddy or margin
        bool operator==(const Measure &) const = default;
    };
    Measure current() const;
    // Forgets what was measured when anything it depends on changed.
    void revalidate() const;
    // The size of the one line of a plain label (as QLabel measures it).
    QSize lineSize() const;

    mutable Measure m_measured;
    mutable QList<QPair<int, int>> m_heights;
    mutable QSize m_lineSize;
};
