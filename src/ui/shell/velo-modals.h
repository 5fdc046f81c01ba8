#pragma once

// Dialogs and sheets inside the window.

#include "widgets/modal-layer.h"

#include <QPointer>
#include <QWidget>

class ThemeProvider;

// The box of a dialog: the palette's card colour with rounded corners.
class DialogBox : public QWidget {
public:
    explicit DialogBox(ThemeProvider *theme, qreal radius = 5, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    qreal m_radius;
};

// A dialog inside the window: a dimmed layer over the whole window with a box
// in the middle. A tap outside the box or a back key (Esc) closes it; Tab stays
// inside it. The sheet deletes itself once closed.
class ModalSheet : public ModalLayer {
    Q_OBJECT
public:
    // Shows `content` (which the sheet takes) over the window of `context`.
    static ModalSheet *open(QWidget *context, QWidget *content);

    ~ModalSheet() override;

    QWidget *content() const { return m_content; }
    // Replaces the box (the old one is deleted).
    void setContent(QWidget *content);
    // The open sheet holding `widget`, if any.
    static ModalSheet *of(QWidget *widget);
    // Sheets open over the window of `context`, oldest first.
    static QList<ModalSheet *> openSheets(QWidget *context);
    // The width of a dialog's box over the window of `context`: the single-column
    // width, leaving the sheet's margin free in a narrow window.
    static int boxWidth(QWidget *context);

public Q_SLOTS:
    void close() override;

Q_SIGNALS:
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void followWindow() override { place(); }

private:
    ModalSheet(QWidget *window, QWidget *content);
    void place();

    QWidget *m_content;
};
