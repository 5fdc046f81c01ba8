#pragma once

// BoxContainer: a raised card holding a column of widgets.

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class ThemeProvider;

// A raised box: background backgroundCard, corner radius 10, the palette's box
// shadows, padding 10 at top and bottom, holding a column of widgets.
class BoxContainer : public QWidget {
    Q_OBJECT
public:
    BoxContainer(const QList<QWidget *> &column, ThemeProvider *theme, QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

    static constexpr qreal kRadius = 10;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    QVBoxLayout *m_column;
};
