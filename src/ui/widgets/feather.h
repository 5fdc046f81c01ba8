#pragma once

// The app's feather mark.

#include <QColor>
#include <QWidget>

// The feather picture, tinted to one colour.
class xFeather : public QWidget {
    Q_OBJECT
public:
    xFeather(QColor color, int size = 15, QWidget *parent = nullptr);
    void setColor(QColor color);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_size;
};
