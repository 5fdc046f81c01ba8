#pragma once

// The painted loading indicator.

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// The circular loading indicator, painted: a `track` ring and a moving `arc`.
// It animates only while visible.
class xSpinner : public QWidget {
    Q_OBJECT
public:
    explicit xSpinner(QColor arc, std::optional<QColor> track = std::nullopt, qreal strokeWidth = 4,
                      QWidget *parent = nullptr);
    void setColors(QColor arc, std::optional<QColor> track);
    QSize sizeHint() const override { return {36, 36}; }
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_arc;
    std::optional<QColor> m_track;
    qreal m_stroke;
    QVariantAnimation *m_anim;
};
