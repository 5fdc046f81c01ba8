#include "reading/body-pieces.h"

#include "body/data-pictures.h"
#include "pictures/network-image.h"
#include "post/html-view.h"
#include "shell/links.h"
#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kSeparatorSpace = 14;
constexpr int kPictureSpace = 12;

// A picture of the body: "loading image..." / "image not loaded..." in "p3",
// then the picture in a 300x250 box with a hairline border in the text colour.
class BodyImage : public QWidget {
public:
    static constexpr QSize kBox = kBodyPictureBox;

    BodyImage(ThemeProvider *theme, const QString &src, QWidget *context) : m_theme(theme)
    {
        setObjectName(QStringLiteral("bodyImage"));
        auto *column = new QVBoxLayout(this);
        // Its frame stands clear of the line above.
        column->setContentsMargins(0, kPictureSpace, 0, 0);
        m_label = theme->getText(QString(), QStringLiteral("p3"), {.align = Qt::AlignHCenter});
        m_label->setObjectName(QStringLiteral("bodyImagePlaceholder"));
        column->addWidget(m_label);
        m_image = new NetworkImage(theme, src);
        QObject::connect(m_image, &NetworkImage::stateChanged, this, [this] { showState(); });
        QObject::connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
        m_image->setFixedSize(kBox);
        m_image->setFitWidth(true);
        // A post of thousands of pictures decodes those near the view only.
        m_image->decodeNearViewOf(this);
        column->addWidget(m_image, 0, Qt::AlignHCenter);
        // A picture written into the post has no address the browser could
        // open (nor one worth showing): it is only shown.
        if (isDataAddress(src)) {
            showState();
            return;
        }
        m_image->setToolTip(src);
        m_image->setCursor(Qt::PointingHandCursor);
        QPointer<QWidget> ctx(context);
        QObject::connect(m_image, &NetworkImage::tapped, this, [this, ctx, src] { Util::onImageTap(ctx ? ctx.data() : this, m_theme, src); });
        QObject::connect(m_image, &NetworkImage::longPressed, this,
                         [this, ctx, src] { Util::onImageLongTap(ctx ? ctx.data() : this, m_theme, src); });
        showState();
    }

    NetworkImage *image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_image->isVisible() || !m_theme)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_theme->palette().text, 0.26));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m_image->geometry()).adjusted(-0.13, -0.13, 0.13, 0.13));
    }

private:
    void showState()
    {
        const bool loaded = m_image->state() == NetworkImage::State::Loaded;
        m_image->setVisible(loaded);
        m_label->setVisible(!loaded);
        m_label->setText(m_image->placeholderText());
        update();
    }

    QPointer<ThemeProvider> m_theme;
    QLabel *m_label;
    NetworkImage *m_image;
};

// Holds a word-wrapped label at the height its text takes at the holder's
// width, measured once per width. A label measures itself again (laying its
// whole text out) each time a layout asks, and the column's layouts ask many
// times while a body is put in place.
class MeasuredOnce : public QWidget {
public:
    MeasuredOnce(QLabel *label, int width) : m_label(label)
    {
        label->setParent(this);
        if (width > 0) {
            resize(width, height());
            fit();
        }
    }

protected:
    bool event(QEvent *event) override
    {
        // The label's text or font changed.
        if (event->type() == QEvent::LayoutRequest) {
            m_width = -1;
            fit();
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent *) override
    {
        fit();
        m_label->setGeometry(rect());
    }

private:
    void fit()
    {
        if (width() == m_width)
            return;
        m_width = width();
        setFixedHeight(m_label->heightForWidth(m_width));
    }

    QLabel *m_label;
    int m_width = -1;
};

QString embedKindName(const QString &kind)
{
    if (kind == QLatin1String("video"))
        return QCoreApplication::translate("BodyPieces", "ভিডিও");
    if (kind == QLatin1String("audio"))
        return QCoreApplication::translate("BodyPieces", "অডিও");
    return QCoreApplication::translate("BodyPieces", "এমবেড করা পাতা");
}

// A video, a sound or an embedded page cannot play here: a tile names it and
// where it lives, and a tap opens it in the browser.
QWidget *embedTile(const PostContentSegment &segment, ThemeProvider *theme)
{
    const QString address = segment.text;
    const QString host = QUrl(address).host();
    const QString kind = embedKindName(segment.embed);
    QLabel *title = theme->getText(kind, QStringLiteral("p"), {.align = Qt::AlignHCenter});
    QLabel *subtitle = theme->getText(host.isEmpty() ? address.left(80) : host, QStringLiteral("p3"), {.align = Qt::AlignHCenter});
    auto *tile = new xTile(theme, title, {.subtitle = subtitle, .onTap = [address] { Util::launchURLInOS(address); }});
    tile->setObjectName(QStringLiteral("embed"));
    tile->setBorderColor(theme->palette().text);
    QObject::connect(theme, &ThemeProvider::changed, tile, [tile, theme] { tile->setBorderColor(theme->palette().text); });
    tile->setAccessibleName(kind + QStringLiteral(": ") + (host.isEmpty() ? address.left(80) : host));
    tile->setToolTip(address.left(200));
    tile->setMaximumWidth(400);
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 5, 0, 10);
    row->addWidget(tile);
    return box;
}

} // namespace

QWidget *bodyPiece(const PostContentSegment &segment, ThemeProvider *theme, const QPointer<QWidget> &ctx, int width,
                   bool verse)
{
    switch (segment.kind) {
    case PostContentSegment::Html: {
        auto *view = new HtmlView(theme);
        view->setVerse(verse);
        // Laid out at the column's width from the start: the body is then
        // measured once instead of at a guessed width first.
        if (width > 0)
            view->resize(width, view->height());
        view->setBodyHtml(segment.text);
        QObject::connect(view, &HtmlView::linkActivated, view,
                         [view, ctx](const QString &href) { Util::launchURL(ctx ? ctx.data() : view, href); });
        return view;
    }
    case PostContentSegment::Sep: {
        QLabel *sep = theme->getText(QStringLiteral("* * *"), QStringLiteral("h1"), {.align = Qt::AlignHCenter});
        sep->setObjectName(QStringLiteral("sep"));
        // Room above and below: between stanzas the separator sets them apart.
        sep->setContentsMargins(0, kSeparatorSpace, 0, kSeparatorSpace);
        return new MeasuredOnce(sep, width);
    }
    case PostContentSegment::Ar: {
        QLabel *ar = theme->getText(segment.text, QStringLiteral("h3"), {.align = Qt::AlignHCenter, .lineHeight = 1.5});
        ar->setObjectName(QStringLiteral("ar"));
        ar->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return new MeasuredOnce(ar, width);
    }
    case PostContentSegment::Img:
        return new BodyImage(theme, segment.text, ctx.data());
    case PostContentSegment::Embed:
        return embedTile(segment, theme);
    }
    return nullptr;
}
