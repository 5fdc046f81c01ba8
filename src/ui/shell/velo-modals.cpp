/*
 * Paints the rounded box of a dialog and runs sheets that lie over a window. ModalSheet::open()
 * makes the sheet a child of the window and gives it the content; place() then centres the box,
 * again whenever the window or the content's layout changes. close() hides the sheet, emits
 * closed() and leaves the deletion to the event loop. A sheet destroyed without close() emits
 * closed() from its destructor.
 */
#include "shell/velo-modals.h"

#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <coroutine>
#include <memory>
#include <utility>

DialogBox::DialogBox(ThemeProvider *theme, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_radius(radius)
{
    connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void DialogBox::paintEvent(QPaintEvent *)
{
    if (!m_theme || !m_theme->isLoaded())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_theme->palette().backgroundCard);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

ModalSheet::ModalSheet(QWidget *window, QWidget *content) : ModalLayer(window), m_content(content)
{
    setObjectName(QStringLiteral("modalSheet"));
    content->setParent(this);
    // The filter lets the sheet see the box's layout requests, which eventFilter() answers with
    // place().
    content->installEventFilter(this);
    place();
}

ModalSheet::~ModalSheet()
{
    // Whoever waits for the dialog is released also when the window takes it away.
    if (!isClosing())
        Q_EMIT closed();
}

void ModalSheet::setContent(QWidget *content)
{
    // m_content changes first, so later layout requests of the old box no longer match in
    // eventFilter().
    QWidget *old = std::exchange(m_content, content);
    content->setParent(this);
    content->installEventFilter(this);
    content->show();
    // Passing the present box again must not delete it.
    if (old != content) {
        // Hidden first: a focus inside it moves on to the new box, not out of the sheet.
        old->hide();
        old->deleteLater();
    }
    place();
}

// Takes the content over in every case: without a window it is deleted and null is returned, so
// the caller must not touch it after a null result.
ModalSheet *ModalSheet::open(QWidget *context, QWidget *content)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window) {
        delete content;
        return nullptr;
    }
    auto *sheet = new ModalSheet(window, content);
    sheet->setAccessibleName(content->accessibleName());
    sheet->show();
    sheet->raise();
    content->show();
    // The constructor measured the box before it was shown; showing it applies its style, which
    // can change the size it asks for.
    sheet->place();
    sheet->takeFocus();
    return sheet;
}

ModalSheet *ModalSheet::of(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<ModalSheet *>(w))
            return sheet;
    }
    return nullptr;
}

QList<ModalSheet *> ModalSheet::openSheets(QWidget *context)
{
    QList<ModalSheet *> out;
    if (!context)
        return out;
    for (ModalSheet *sheet : context->window()->findChildren<ModalSheet *>(Qt::FindDirectChildrenOnly)) {
        if (!sheet->isClosing())
            out << sheet;
    }
    return out;
}

int ModalSheet::boxWidth(QWidget *context)
{
    const int single = qRound(xSize::getSpaceSingle(context).width);
    QWidget *window = context ? context->window() : nullptr;
    // In a window 500 wide the column would be 500, so the box gets 460; in one 1000 wide it gets
    // the full 550.
    return window ? qMax(0, qMin(single, window->width() - 40)) : single;
}

void ModalSheet::close()
{
    if (isClosing())
        return;
    // Marked before the signal goes out, so a slot that calls close() again returns at once and
    // the destructor does not emit closed() a second time.
    beginClosing();
    hide();
    Q_EMIT closed();
    deleteLater();
}

void ModalSheet::place()
{
    if (QWidget *w = parentWidget())
        setGeometry(w->rect());
    // The box keeps its own width when it asks for one; otherwise it takes what
    // its content wants, within the window less a margin.
    const int maxWidth = qMax(0, width() - 40);
    // Equal minimum and maximum widths mean setFixedWidth() was used, as DialogFetch does.
    int w = m_content->minimumWidth() > 0 && m_content->minimumWidth() == m_content->maximumWidth()
        ? m_content->minimumWidth()
        : m_content->sizeHint().width();
    w = qMin(w, maxWidth);
    const int maxHeight = qMax(0, height() - 80);
    // Wrapped text gets taller as it gets narrower, so the height is asked for only after the
    // width has been limited.
    int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    h = qMin(h, maxHeight);
    m_content->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

bool ModalSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        place();
    return ModalLayer::eventFilter(watched, event);
}

void ModalSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_content->geometry().contains(event->position().toPoint()))
        dismiss();
    // Accepted inside and outside the box, so the press does not travel on to the window below.
    event->accept();
}
