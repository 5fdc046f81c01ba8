#pragma once

// Dialogs and sheets inside the window, and the app-update dialog.

#include "sync/app-update.h"

#include <QCoroTask>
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
// in the middle. A tap outside the box or Esc closes it. The sheet deletes
// itself once closed.
class ModalSheet : public QWidget {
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
    // A sheet that is not dismissible ignores taps outside its box and Esc; only
    // close() takes it away.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }

public Q_SLOTS:
    void close();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModalSheet(QWidget *window, QWidget *content);
    void place();

    QWidget *m_content;
    bool m_closing = false;
    bool m_dismissible = true;
};

// The application's own dialogs.
namespace VeloModals {
// The update notice: version, release notes and an "Update" button that opens
// where the new build is. Completes when the dialog is closed.
QCoro::Task<> showUpdateModal(QWidget *context, ThemeProvider *theme, Update update);
}
