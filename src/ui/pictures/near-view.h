#pragma once

// Which pictures of a scrolled page are in or near the view: those are decoded, those
// far from it give their decoded picture up (decoded again when they come near), so a
// post of thousands of pictures holds a few screens' worth at a time.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class NetworkImage;
class QAbstractScrollArea;
class QWidget;

class NearView : public QObject {
    Q_OBJECT
public:
    // The watcher of the scroll area `anchor` is shown in (made on first use), or null
    // when it is in none.
    static NearView *of(QWidget *anchor);

    // `image` is told when `anchor` (the image or a box around it) comes near the view
    // and when it goes far from it.
    void watch(NetworkImage *image, QWidget *anchor);
    void forget(NetworkImage *image);

    // How far from the view a picture is still decoded, and beyond which it is
    // dropped, in view heights above and below.
    static constexpr int kNearViews = 1;
    static constexpr int kFarViews = 3;

private:
    explicit NearView(QAbstractScrollArea *area);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void sweep();

    struct Watched {
        NetworkImage *image;
        QPointer<QWidget> anchor;
    };
    QAbstractScrollArea *m_area;
    std::vector<Watched> m_watched;
    QTimer m_sweep;
};
