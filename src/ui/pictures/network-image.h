#pragma once

// NetworkImage: a picture loaded from the network with placeholders.

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class NearView;
class PictureStore;
class PictureFetcher;
class ThemeProvider;

// A picture from the network. It shows "loading image..." in a box 150 high
// until the picture arrives, then the picture, scaled down to the width it is
// given (never up, unless told to fit the width) and centred; when it cannot be
// had, "image not loaded...", or "ছবিটি অফলাইনে নেই" when the site could not be
// reached and no copy is kept.
// A picture is read from the kept pictures first, then from the shared disk
// cache (what was seen once), then from the network. It is decoded off the
// event loop at about the size it is shown, into a memory-bounded cache of
// decoded pictures, and one address is fetched once however many widgets ask
// for it at the same time.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Loaded, Failed };
    // Why a picture is not shown.
    enum class Failure { None, NotLoaded, NotKeptOffline };

    NetworkImage(ThemeProvider *theme, const QString &url, QWidget *parent = nullptr);
    ~NetworkImage() override;

    QString url() const { return m_url; }
    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    // The decoded picture (null until loaded).
    QPixmap pixmap() const { return m_pixmap; }
    // The placeholder text of the current state (empty once loaded).
    QString placeholderText() const;

    // What a screen reader calls the picture (its caption; "ছবি" when it has none).
    void setCaption(const QString &caption);
    // Caps the picture's width below the widget's width (0: no cap).
    void setMaxImageWidth(int width);
    // Scales the picture to the widget's whole width, up as well as down; a
    // picture taller than the widget is cut at its top and bottom.
    void setFitWidth(bool fit);
    // Where the picture is painted (empty until loaded).
    QRect imageRect() const;
    // Decodes the picture only while `anchor` (this widget or a box around it) is in or
    // near the view of the scroll area it is shown in, and gives the decoded picture up
    // when it goes far from it (its size stays known, so nothing moves).
    void decodeNearViewOf(QWidget *anchor);
    // Told by the view's watcher.
    void nearView(bool near);
    // How many pictures the widgets hold decoded, all of them together.
    static int decodedHeld();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The one picture fetcher of the application, shared with the offline download
    // (until it is given, these pictures use one of their own).
    static void setFetcher(PictureFetcher *fetcher);
    // Replaces the network with a function that makes the picture of an address
    // (null: cannot be had), for renders that must not touch the network. An
    // empty function restores the network.
    using PictureSource = std::function<QPixmap(const QString &url)>;
    static void setPictureSource(PictureSource source);
    // Where the disk cache lives.
    static QString cacheDirectory();
    // The picture of an address if it is at hand without the network: written
    // into the post, shown before, or in the disk cache from an earlier run;
    // null otherwise (printing takes what it has, it never waits).
    // Decoded at most `maxWidth` device pixels wide (0: at its own size).
    static QImage pictureAtHand(const QString &url, int maxWidth = 0);
    // The kept pictures, read before the cache and the network (null: none).
    static void setKeptPictures(PictureStore *store);
    // A picture was put in the kept store: widgets that could not show it try again.
    static void pictureKept(const QString &url);
    // The width pictures are decoded at unless a widget is wider (logical pixels).
    static constexpr int kDecodeWidth = 600;

    static constexpr int kPlaceholderHeight = 150;
    static constexpr int kLongPressMs = 500;

Q_SIGNALS:
    void tapped();
    void longPressed();
    void stateChanged(NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void request();
    void onFetched(const QString &key, int outcome);
    void setState(State state);
    void hold(const QPixmap &pixmap);
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize shownSize(int width) const;

    QPointer<ThemeProvider> m_theme;
    QString m_url;
    State m_state = State::Loading;
    Failure m_failure = Failure::None;
    QPixmap m_pixmap;
    QSize m_natural; // the picture's own size
    int m_decodeWidth = 0; // device pixels asked for
    bool m_requested = false;
    QString m_key;
    int m_maxImageWidth = 0;
    bool m_fitWidth = false;
    QPointer<QWidget> m_anchor; // decoded only near the view when set
    QPointer<NearView> m_nearView;
    bool m_near = false;
    QTimer m_longPress;
    bool m_pressed = false;
    bool m_longFired = false;
    QPoint m_pressPos;
};
