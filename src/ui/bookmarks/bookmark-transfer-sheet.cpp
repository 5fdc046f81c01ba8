/*
 * Builds the export and import sheet as one scrolling card and keeps its text in two forms: the
 * whole in m_text, a short one-line preview in the box. Both change together through setText,
 * which the constructor also uses for the first text. The sheet touches neither clipboard nor
 * files itself: its tiles call the functions handed to the constructor and pass the sheet along,
 * so that they can read text() or call setText(). Size requests are answered from the card inside
 * the scroll area.
 */
#include "bookmarks/bookmark-transfer-sheet.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/component-demo-folders.h"
#include "shell/component-confirm.h"
#include "shell/dialog-confirm.h"
#include "shell/loading-scaffold.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/animated-card-surface.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/masonry-layout.h"
#include "widgets/painting.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <exception>
#include <memory>

ImportExportSheet::ImportExportSheet(ThemeProvider *theme, const QString &buttonLabel, const QString &text,
                                     const QString &description, std::function<void(ImportExportSheet *)> action,
                                     const QString &title, std::function<void(ImportExportSheet *)> onPaste,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("importExportSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = xUI::scrollArea(false);
    auto *surface = new AnimatedCardSurface(theme);
    m_surface = surface;
    auto *column = new QVBoxLayout(surface);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    QLabel *heading = theme->getText(title, QStringLiteral("h4"));
    heading->setObjectName(QStringLiteral("sheetTitle"));
    column->addWidget(heading);
    column->addSpacing(20);
    QLabel *about = theme->getText(description, QStringLiteral("p"));
    about->setObjectName(QStringLiteral("sheetDescription"));
    column->addWidget(about);
    column->addSpacing(20);

    InputBoxOptions boxOptions;
    boxOptions.enabled = false;
    m_box = new InputBox1(theme, boxOptions);
    m_box->setObjectName(QStringLiteral("sheetText"));
    m_box->setAccessibleName(title);
    column->addWidget(m_box);
    column->addSpacing(20);
    // Needs m_box, so it comes after the box is made; from here on m_text and the preview agree.
    setText(text);

    // The tile callbacks hold this guarded pointer, which turns null when the sheet is deleted, so
    // a late call does nothing.
    const QPointer<ImportExportSheet> self(this);
    // The two labels the screen hands over, for the translations.
    static const char *const kLabels[] = {QT_TRANSLATE_NOOP("BookmarkTransferSheet", "Copy"),
                                          QT_TRANSLATE_NOOP("BookmarkTransferSheet", "Import")};
    Q_UNUSED(kLabels);
    // Compares the untranslated key: a translated label would not match and would bring the Paste
    // tile and the download icon. Every label other than "Copy" gets Paste, even with an empty
    // onPaste, whose tap then does nothing.
    const bool isCopy = buttonLabel == QLatin1String("Copy");
    if (!isCopy) {
        CardTileOptions pasteOptions;
        pasteOptions.title = theme->getText(QCoreApplication::translate("BookmarkTransferSheet", "Paste"), QStringLiteral("p"),
                                            {.align = Qt::AlignHCenter});
        pasteOptions.onTap = [self, onPaste] {
            if (self && onPaste)
                onPaste(self);
        };
        auto *paste = new xCardTile(theme, pasteOptions);
        paste->setObjectName(QStringLiteral("sheetPaste"));
        paste->tile()->setAccessibleName(QCoreApplication::translate("BookmarkTransferSheet", "Paste"));
        column->addWidget(paste);
    }
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    row->addWidget(new xIcon(theme, isCopy ? xIcons::copy : xIcons::download, 24, theme->palette().text), 0,
                   Qt::AlignVCenter);
    // The label is the untranslated key ("Copy", "Import"); shown in the interface language.
    QLabel *label = theme->getText(QCoreApplication::translate("BookmarkTransferSheet", buttonLabel.toUtf8().constData()),
                                   QStringLiteral("p"));
    label->setWordWrap(false);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Mouse events pass through the icon and label to the tile beneath, so a press on them counts
    // as a press on the tile.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    CardTileOptions actionOptions;
    actionOptions.title = face;
    actionOptions.onTap = [self, action] {
        if (self && action)
            action(self);
    };
    auto *button = new xCardTile(theme, actionOptions);
    button->setObjectName(QStringLiteral("sheetAction"));
    button->tile()->setAccessibleName(buttonLabel);
    column->addWidget(button);
    column->addStretch(1);

    scroll->setWidget(surface);
    outer->addWidget(scroll);
}

// Cuts to kPreviewChars UTF-16 units, not visible characters. A text of 1500 units shows its first
// 1000 and then " … (1500 characters)"; one of exactly 1000 shows whole, without the note. If unit
// 1000 is the first half of a pair, 999 remain.
QString ImportExportSheet::preview(const QString &text)
{
    QString shown = text.size() > kPreviewChars ? text.left(kPreviewChars) : text;
    // Never end on half of a surrogate pair.
    if (shown.size() < text.size() && !shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);
    // One line: breaks show as spaces.
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The replacements above swap one character for one, so a shorter length still means that the
    // text was cut.
    if (shown.size() < text.size())
        shown += QStringLiteral(" … (") + QString::number(text.size()) + QStringLiteral(" characters)");
    return shown;
}

void ImportExportSheet::setText(const QString &text)
{
    m_text = text;
    m_box->setText(preview(text));
    // QLineEdit leaves the cursor at the end after setText; moving it back shows the start of the
    // preview.
    m_box->controller()->setCursorPosition(0);
}

QSize ImportExportSheet::sizeHint() const
{
    // Asks the card, not the scroll area, whose own hint is bounded and would understate tall
    // content.
    return m_surface->sizeHint();
}

// Gives the card's full height at this width, with wrapped labels and margins counted. The scroll
// area takes over when a holder grants less, as BottomPanel does by capping its content's height.
int ImportExportSheet::heightForWidth(int width) const
{
    const QLayout *layout = m_surface->layout();
    return layout->hasHeightForWidth() ? layout->heightForWidth(width) : m_surface->sizeHint().height();
}
