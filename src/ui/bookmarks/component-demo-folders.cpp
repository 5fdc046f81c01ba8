/*
 * Builds the two panels that stand in for the folder list: an offer to insert demo folders, and a
 * notice that the folder file is damaged. Both are an OfferBlock, which paints its own card and
 * arranges its children. A tap on the offer starts a coroutine that covers the window with a
 * LoadingBarrier, waits for the insertion, tells of a failure, asks the provider to reload and
 * then closes the barrier. Widgets, theme and provider are held there through QPointer, because
 * they may be destroyed while the coroutine waits.
 */
#include "bookmarks/component-demo-folders.h"

#include "base/log.h"
#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/folders.h"
#include "shell/screen-parts.h"
#include "theme/theme-provider.h"
#include "widgets/modal-layer.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <exception>

namespace {

// A block in the card colour with an outer margin.
class OfferBlock : public QWidget {
public:
    // The callers give the same margin to the block's layout, so the children sit inside the
    // painted card and not on the bare rim around it.
    OfferBlock(ThemeProvider *theme, const QMargins &margin)
        : m_theme(theme)
        , m_margin(margin)
    {
        connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the event returns.
        if (m_theme)
            QPainter(this).fillRect(rect().marginsRemoved(m_margin), m_theme->palette().backgroundCard);
    }

    // The two controls sit side by side, one under the other when they do not fit.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        auto *row = qobject_cast<QBoxLayout *>(layout());
        // The damaged notice has a single child and returns here, which keeps its top-to-bottom
        // direction.
        if (!row || row->count() < 2)
            return;
        // Adds up the width a single row takes. With no margins, a spacing of 10 and hints of 200
        // and 150, 360 pixels are needed: a block 360 wide stays a row, one 359 wide stacks.
        int needed = m_margin.left() + m_margin.right() + row->spacing();
        for (int i = 0; i < row->count(); ++i) {
            if (QWidget *w = row->itemAt(i)->widget())
                needed += w->sizeHint().width();
        }
        const auto direction = width() >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Set only on a real change, since a new direction makes the layout work itself out again.
        if (row->direction() != direction)
            row->setDirection(direction);
    }

private:
    QPointer<ThemeProvider> m_theme;
    QMargins m_margin;
};

// The loading layer over the whole window while the demo folders are written:
// neither a click nor a key takes it away.
class LoadingBarrier : public ModalLayer {
public:
    LoadingBarrier(QWidget *window, ThemeProvider *theme) : ModalLayer(window)
    {
        setObjectName(QStringLiteral("demoFolderLoading"));
        setAccessibleName(QCoreApplication::translate("ComponentDemoFolders", "নমুনা ফোল্ডার যোগ হচ্ছে"));
        setDismissible(false);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(xUI::loadingCenter(theme));
        show();
        raise();
        takeFocus();
    }

    void close() override
    {
        // A repeated close stops here, so the layer is hidden and scheduled for deletion once.
        if (isClosing())
            return;
        beginClosing();
        hide();
        deleteLater();
    }

protected:
    bool event(QEvent *event) override
    {
        // Every key waits, the window's shortcuts too.
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt deliver the key as a plain key press to this layer
            // instead of firing a shortcut.
            event->accept();
            return true;
        }
        return ModalLayer::event(event);
    }
    // Accepted, because an ignored key or mouse press would travel on to the parent widget.
    void keyPressEvent(QKeyEvent *event) override { event->accept(); }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

// The parameters are taken by value: the coroutine outlives the tap handler that started it, so
// references could dangle after the first wait.
QCoro::Task<> insertDemoFolders(QPointer<QWidget> context, QPointer<ThemeProvider> theme,
                                QPointer<BookmarkProvider> bookmarks, std::optional<qint64> postId)
{
    QWidget *window = context ? context->window() : nullptr;
    // Without a window or a theme there is no layer, but the insertion still runs.
    QPointer<LoadingBarrier> barrier = window && theme ? new LoadingBarrier(window, theme) : nullptr;
    bool inserted = false;
    try {
        co_await Folder::insertDemoFolders();
        // Reached only when the wait did not throw, so a failure leaves the flag false and leads
        // to the toast below.
        inserted = true;
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Inserting the demo folders failed: ") + QString::fromUtf8(e.what()));
    }
    // Also after a failure: a layer nobody can take away would leave the
    // program stuck. Whatever was inserted before it shows on reload.
    if (!inserted)
        Notify::toast(QCoreApplication::translate("ComponentDemoFolders", "নমুনা ফোল্ডার যোগ করা গেল না!"));
    // Checked after the wait, as the provider may have gone in the meantime.
    if (bookmarks) {
        if (postId)
            bookmarks->loadAddBookmarkData(*postId);
        // Started but not awaited, so the barrier closes without waiting for the reload to end.
        bookmarks->load();
    }
    if (barrier)
        barrier->close();
}

} // namespace

// The block is returned without a parent; the caller's layout gives it one. With no `margin` the
// card fills the whole block.
QWidget *ComponentDemoFolders::demoFolderInsertAskUI(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                                                     std::optional<QMargins> margin, std::optional<qint64> postId)
{
    const QMargins outer = margin.value_or(QMargins());
    auto *block = new OfferBlock(theme, outer);
    block->setObjectName(QStringLiteral("demoFolderOffer"));
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight, block);
    row->setContentsMargins(outer);
    row->setSpacing(10);

    auto *none = new xTile(
        theme, theme->getText(QCoreApplication::translate("ComponentDemoFolders", "কোন ফোল্ডার এড করা হয় নি!"), QStringLiteral("p")));
    none->setObjectName(QStringLiteral("noFolders"));
    // The text takes the spare width through its stretch of 1, while the button's 0 gives it none.
    row->addWidget(none, 1);

    QLabel *label = theme->getText(QCoreApplication::translate("ComponentDemoFolders", "Insert Demo Folders"), QStringLiteral("p"));
    label->setWordWrap(false);
    CardTileOptions options;
    options.title = label;
    auto *insert = new xCardTile(theme, options);
    insert->setObjectName(QStringLiteral("insertDemoFolders"));
    const QPointer<QWidget> ctx(context ? context : block);
    const QPointer<ThemeProvider> themeGuard(theme);
    const QPointer<BookmarkProvider> bookmarkGuard(bookmarks);
    // `block` is captured as a plain pointer because the tapped tile is inside it: as long as
    // there is a tile to tap, the block exists. It serves as context when `ctx` has gone.
    insert->tile()->setOnTap([ctx, themeGuard, bookmarkGuard, postId, block] {
        if (bookmarkGuard && bookmarkGuard->isDamaged())
            return; // the offer is gone with the next redraw
        // The returned task is dropped; a QCoro task starts at once and runs to its end by itself.
        insertDemoFolders(ctx ? ctx : QPointer<QWidget>(block), themeGuard, bookmarkGuard, postId);
    });
    row->addWidget(insert, 0);
    return block;
}

QWidget *ComponentDemoFolders::damagedFileUI(ThemeProvider *theme, const QString &message, const QString &path,
                                             std::optional<QMargins> margin)
{
    // One margin for both the painting and the layout, zero on all sides when none is given.
    const QMargins outer = margin.value_or(QMargins());
    auto *block = new OfferBlock(theme, outer);
    block->setObjectName(QStringLiteral("damagedFolders"));
    auto *row = new QBoxLayout(QBoxLayout::TopToBottom, block);
    row->setContentsMargins(outer);
    // One child, so the block never lays the texts side by side.
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    QLabel *what = theme->getText(message, QStringLiteral("p"));
    what->setObjectName(QStringLiteral("damagedMessage"));
    what->setAccessibleName(message);
    column->addWidget(what);
    // The path is a label of its own, so it can be selected and focused apart from the message.
    QLabel *where = theme->getText(path, QStringLiteral("p3"), {.colorRole = &ColorPalette::link});
    where->setObjectName(QStringLiteral("damagedPath"));
    where->setAccessibleName(QCoreApplication::translate("ComponentDemoFolders", "নষ্ট ফোল্ডার ফাইল: ") + path);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    where->setFocusPolicy(Qt::StrongFocus);
    where->setWordWrap(true);
    column->addWidget(where);
    row->addWidget(texts);
    return block;
}
