/*
 * Shows one form that either creates a bookmark folder or edits the one it was given. The
 * constructor sets the starting title, name, hex text and colour in members, and build() turns
 * them into widgets. Since build() throws the widgets away and makes them again on a theme change
 * or when the folder file turns damaged or usable, whatever must last is kept in members. Swatches
 * and the hex field both end in setColor(). Saving and deleting are coroutines that store the
 * folder, reload the BookmarkProvider and then close the screen, with guarded pointers because the
 * page can be gone before they finish.
 */
#include "bookmarks/page-create-folder.h"

#include "base/hex-color.h"
#include "base/log.h"
#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-demo-folders.h"
#include "shell/app-bar.h"
#include "shell/component-confirm.h"
#include "shell/dialog-confirm.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/phonetic-input.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"
#include "widgets/wrap-layout.h"

#include <QBoxLayout>
#include <QCoreApplication>

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <iterator>

#include <exception>

namespace {

// Counted in QChars, not letters. It limits only the name inside the title; the name field and the
// stored folder keep the full text.
constexpr qsizetype kLongestTitleName = 80;

// The swatches' names as a screen reader says them, in swatch order.
const char *const kSwatchNames[] = {QT_TRANSLATE_NOOP("PageCreateFolder", "ফিরোজা"), QT_TRANSLATE_NOOP("PageCreateFolder", "লাল"),
                                    QT_TRANSLATE_NOOP("PageCreateFolder", "সবুজ"),    QT_TRANSLATE_NOOP("PageCreateFolder", "অ্যাম্বার"),
                                    QT_TRANSLATE_NOOP("PageCreateFolder", "নীল"),    QT_TRANSLATE_NOOP("PageCreateFolder", "হলুদ"),
                                    QT_TRANSLATE_NOOP("PageCreateFolder", "বেগুনি")};
// The main button's label is kept as its key ("CREATE", "UPDATE") and shown translated.
const char *const kButtonLabels[] = {QT_TRANSLATE_NOOP("PageCreateFolder", "CREATE"), QT_TRANSLATE_NOOP("PageCreateFolder", "UPDATE")};

// An index outside the table gives an empty name, so a colour without a name still gets a working
// button.
QString swatchName(int i)
{
    return i >= 0 && i < int(std::size(kSwatchNames)) ? QCoreApplication::translate("PageCreateFolder", kSwatchNames[i]) : QString();
}

// A round button holding a folder icon in one swatch's colour; the chosen one
// sits on a disc in the palette's hint colour.
class SwatchButton : public xTapArea {
public:
    SwatchButton(ThemeProvider *theme, QRgb color, const QString &name, std::function<void()> onTap)
        : xTapArea(theme)
    {
        setRadius(50);
        setFixedSize(40, 40);
        setOnTap(std::move(onTap));
        // The button shows nothing but an icon, so the tooltip and the accessible name are what
        // tell the colour in words.
        setToolTip(QCoreApplication::translate("PageCreateFolder", "ফোল্ডারের রং: ") + name);
        setAccessibleName(QCoreApplication::translate("PageCreateFolder", "ফোল্ডারের রং ") + name);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *icon = new xIcon(theme, xIcons::folder, 24, QColor::fromRgba(color));
        // Presses must land on the button and not on the icon lying over it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(icon, 0, Qt::AlignCenter);
    }
};

// An icon, a gap of 10 and a label, centred: the faces of the two big buttons.
QWidget *buttonFace(ThemeProvider *theme, char32_t glyph, const QString &label, const QColor &ink)
{
    // Made without a parent; the caller places it by handing it to a tile as its title.
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    row->addWidget(new xIcon(theme, glyph, 24, ink), 0, Qt::AlignVCenter);
    QLabel *text = theme->getText(label, QStringLiteral("h4"), {.align = Qt::AlignHCenter, .color = ink});
    // Between two stretches a wrapping label could be squeezed into several lines; this keeps it
    // on one.
    text->setWordWrap(false);
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // The face covers the tile, so it lets the mouse through to the tile's own tap handling.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    return face;
}

} // namespace

QWidget *PageCreateFolder::demoFolderInsertAskUI(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                                                 std::optional<QMargins> margin, std::optional<qint64> postId)
{
    return ComponentDemoFolders::demoFolderInsertAskUI(context, theme, bookmarks, margin, postId);
}

// Starts as a new folder with a random colour; a given folder then overrides colour, name, title
// and button label before the first build().
PageCreateFolder::PageCreateFolder(std::optional<Folder> folder, ThemeProvider *theme, BookmarkProvider *bookmarks, QWidget *parent)
    : QWidget(parent),
      m_theme(theme),
      m_bookmarks(bookmarks),
      m_title(QCoreApplication::translate("PageCreateFolder", "নতুন ফোল্ডার তৈরি")),
      m_buttonLabel(QStringLiteral("CREATE")),
      m_color(xColor::randomFolderColor())
{
    setObjectName(QStringLiteral("pageCreateFolder"));
    // The hex text and m_color are kept separately, so they are set together here to start in
    // agreement.
    m_hexText = HexColor::toHex(m_color);
    if (folder) {
        m_hexText = HexColor::toHex(folder->color);
        m_nameText = folder->name;
        // Whether m_folder holds a value is what makes this an editor: it picks update over
        // insert, the icon of the main button, and whether there is a delete button.
        m_folder = folder;
        m_color = folder->color;
        // A name of thousands of letters would make the title wider than the window.
        QString shown = folder->name;
        if (shown.size() > kLongestTitleName) {
            shown.truncate(kLongestTitleName);
            // Cutting at a fixed count can split a character stored as a surrogate pair. If the
            // 80th unit is the first half of a pair it is dropped too, so 79 units remain before
            // the ellipsis; otherwise a name of 100 units is shown as 80 and the ellipsis.
            if (shown.back().isHighSurrogate())
                shown.chop(1);
            shown += QStringLiteral("…");
        }
        m_title = QCoreApplication::translate("PageCreateFolder", "এডিটঃ \"") + shown +
            QCoreApplication::translate("PageCreateFolder", "\" ফোল্ডার");
        m_buttonLabel = QStringLiteral("UPDATE");
    }
    // Has to exist before build() runs, which fetches it through layout() and casts it without a
    // check.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    connect(m_theme, &ThemeProvider::changed, this, &PageCreateFolder::build);
    // A folder file found damaged takes the form away.
    connect(m_bookmarks, &BookmarkProvider::changed, this, [this] {
        // The provider reports other changes as well. Rebuilding just when the damaged state
        // differs from the one last built leaves the fields alone while someone types.
        if (m_bookmarks && m_bookmarks->isDamaged() != m_builtDamaged)
            build();
    });
    build();
}

// Replaces the app bar and the whole body. The order matters: read texts and focus from the old
// widgets, delete them, clear the pointers to them, then build from the members.
void PageCreateFolder::build()
{
    // The typed texts outlive a redraw.
    if (m_name)
        m_nameText = m_name->text();
    // The field is null on the first run and after a damaged build. The stored text is then left
    // as it is, so what was typed comes back once the form does.
    if (m_hex)
        m_hexText = m_hex->text();
    // Asked before the deletion below, because a deleted field takes its focus with it.
    const bool nameHadFocus = m_name && m_name->controller()->hasFocus();
    const bool hexHadFocus = m_hex && m_hex->controller()->hasFocus();
    // Both are null on the first run, which delete accepts. The fields, the error line and the
    // swatches live inside m_body and go with it.
    delete m_appBar;
    delete m_body;
    // Everything listed here was just deleted. buildBody() may return without making new ones, so
    // stale pointers would stay behind if they were not cleared.
    m_swatches.clear();
    m_name = nullptr;
    m_hex = nullptr;
    m_hexError = nullptr;
    // Recorded before buildBody(), which chooses between form and notice by it, and compared later
    // when the provider changes.
    m_builtDamaged = m_bookmarks && m_bookmarks->isDamaged();

    auto *frame = static_cast<QVBoxLayout *>(layout());
    m_appBar = Util::defaultAppBar(m_theme, m_title, {xUI::btnSettings(m_theme)});
    frame->addWidget(m_appBar);
    auto *scroll = xUI::scrollArea(true);
    scroll->setObjectName(QStringLiteral("createFolderScroll"));
    QWidget *body = buildBody();
    scroll->setWidget(body);
    // QScrollArea::setWidget() turns this fill on, so it can be turned off only afterwards; the
    // card colour from paintEvent() then shows through.
    body->setAutoFillBackground(false);
    m_body = scroll;
    frame->addWidget(scroll, 1);
    // Puts the keyboard back where it was before the redraw. In the damaged state both fields are
    // null and nothing is focused.
    if (nameHadFocus && m_name)
        m_name->setFocus();
    else if (hexHadFocus && m_hex)
        m_hex->setFocus();
    update();
}

// Returns the scroll area's content and, for an undamaged file, sets m_name, m_hex, m_hexError and
// m_swatches on the way.
QWidget *PageCreateFolder::buildBody()
{
    ThemeProvider *theme = m_theme;
    auto *outer = new QWidget;
    auto *row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 0, 0);
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("createFolderForm"));
    block->setMaximumWidth(qRound(xSize::_maxWidthSingle));
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Centred, as wide as a single column may be.
    row->addStretch(1);
    // With stretches of 1, 100 and 1 the form takes nearly all the width: of 510 pixels it gets
    // 500 and each side 5. Once it reaches its maximum width, the rest goes to the two sides
    // equally.
    row->addWidget(block, 100);
    row->addStretch(1);

    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    QLabel *title = theme->getText(m_title, QStringLiteral("p"));
    title->setObjectName(QStringLiteral("formTitle"));
    column->addWidget(title);
    column->addSpacing(10);

    // m_bookmarks can be used unchecked in this branch, as m_builtDamaged becomes true only when
    // the provider was there to ask.
    if (m_builtDamaged) {
        // Nothing can be stored: no form and no buttons, only why.
        column->addWidget(ComponentDemoFolders::damagedFileUI(theme, ComponentDemoFolders::kDamagedNoChanges(), m_bookmarks->damagedPath()));
        column->addStretch(1);
        return outer;
    }

    InputBoxOptions nameOptions;
    nameOptions.placeholder = QCoreApplication::translate("PageCreateFolder", "নাম");
    nameOptions.text = m_nameText;
    // Enter in the name field does the same as the main button. The returned task is dropped; a
    // QCoro task starts at once and runs on without it.
    nameOptions.onSubmitted = [this](const QString &) { _createOrUpdate(); };
    m_name = new InputBox1(theme, nameOptions);
    m_name->setObjectName(QStringLiteral("folderName"));
    m_name->setAccessibleName(QCoreApplication::translate("PageCreateFolder", "ফোল্ডারের নাম"));
    column->addWidget(m_name);
    PhoneticInput::attach(m_name->controller(), m_name);
    column->addSpacing(20);

    column->addWidget(theme->getText(QCoreApplication::translate("PageCreateFolder", "ফোল্ডার কালার"), QStringLiteral("p")));
    column->addWidget(_getColors());
    column->addSpacing(20);

    column->addWidget(
        theme->getText(QCoreApplication::translate("PageCreateFolder", "অথবা কালারের জন্য HEX কোড দিতে পারেন"), QStringLiteral("p")));
    column->addSpacing(10);
    InputBoxOptions hexOptions;
    hexOptions.placeholder = QStringLiteral("#FFFFFF");
    hexOptions.text = m_hexText;
    hexOptions.onValueChange = [this](const QString &text) { onHexChanged(text); };
    m_hex = new InputBox1(theme, hexOptions);
    m_hex->setObjectName(QStringLiteral("folderHex"));
    m_hex->setAccessibleName(QCoreApplication::translate("PageCreateFolder", "হেক্স কোডে ফোল্ডারের রং"));
    column->addWidget(m_hex);
    m_hexError = theme->getText(HexColor::fieldError(), QStringLiteral("p3"), {.color = QColor::fromRgba(0xFFF44336)});
    m_hexError->setObjectName(QStringLiteral("hexError"));
    m_hexError->setContentsMargins(10, 4, 10, 0);
    column->addWidget(m_hexError);
    // Sets the first state of the error line, so a refused code carried over a redraw shows its
    // error again. It needs both m_hex and m_hexError to exist.
    showHexError(m_hexText);
    column->addSpacing(50);

    const ColorPalette &pal = theme->palette();
    CardTileOptions mainOptions;
    // The table exists so that the translation tools collect the two keys; the look-up below goes
    // by m_buttonLabel.
    Q_UNUSED(kButtonLabels);
    const QString shownLabel = QCoreApplication::translate("PageCreateFolder", m_buttonLabel.toUtf8().constData());
    mainOptions.title = buttonFace(theme, m_folder ? xIcons::edit : xIcons::add, shownLabel, pal.text);
    mainOptions.onTap = [this] { _createOrUpdate(); };
    auto *main = new xCardTile(theme, mainOptions);
    main->setObjectName(QStringLiteral("createOrUpdate"));
    main->tile()->setAccessibleName(shownLabel);
    column->addWidget(main);

    if (m_folder) {
        CardTileOptions deleteOptions;
        deleteOptions.title = buttonFace(theme, xIcons::deleteBin, QCoreApplication::translate("PageCreateFolder", "DELETE"),
                                         pal.textOnAccent);
        deleteOptions.color = QColor::fromRgba(0xFFF44336);
        deleteOptions.onTap = [this] { _delete(); };
        auto *remove = new xCardTile(theme, deleteOptions);
        remove->setObjectName(QStringLiteral("deleteFolder"));
        remove->tile()->setAccessibleName(QCoreApplication::translate("PageCreateFolder", "DELETE"));
        column->addSpacing(10);
        column->addWidget(remove);
    }
    column->addStretch(1);
    // Comes after _getColors() has filled m_swatches, to mark the current colour again after a
    // redraw. m_color may differ from the hex text, since a refused code leaves the last good
    // colour in place.
    setColor(m_color);
    return outer;
}

// Appends one button per folder colour to m_swatches in the same order, which setColor() relies on
// when it compares them by index.
QWidget *PageCreateFolder::_getColors()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("swatches"));
    auto *wrap = new WrapLayout(box, 10, 10);
    wrap->setContentsMargins(0, 5, 0, 0);
    const QList<QRgb> &colors = xColor::FOLDER_COLORS();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const QRgb swatch = colors.at(i);
        // m_hex is created later in buildBody() than these buttons, but is read only when one is
        // tapped. Writing the code into it keeps the field and the chosen colour the same.
        auto *button = new SwatchButton(m_theme, swatch, swatchName(int(i)), [this, swatch] {
            setColor(swatch);
            m_hex->setText(HexColor::toHex(swatch));
        });
        button->setObjectName(QStringLiteral("swatch-%1").arg(i));
        wrap->addWidget(button);
        m_swatches << button;
    }
    return box;
}

// Reads back the property that setColor() leaves on the buttons, so it reports what is shown and
// not what m_color would suggest.
int PageCreateFolder::highlightedSwatch() const
{
    for (qsizetype i = 0; i < m_swatches.size(); ++i) {
        if (m_swatches.at(i)->property("highlighted").toBool())
            return int(i);
    }
    return -1;
}

// Changes the colour and the highlight but not the hex field; a caller that wants the text to
// follow must set it too.
void PageCreateFolder::setColor(QRgb color)
{
    m_color = color;
    // Compared as texts of the full colour, so a typed code equal to a swatch
    // highlights it and a translucent one highlights none.
    const QString current = HexColor::toHex(color);
    const QList<QRgb> &colors = xColor::FOLDER_COLORS();
    for (qsizetype i = 0; i < m_swatches.size(); ++i) {
        const bool on = HexColor::toHex(colors.at(i)) == current;
        xTapArea *button = m_swatches.at(i);
        button->setProperty("highlighted", on);
        // No value takes the disc away from a button that was chosen before.
        button->setBackground(on ? std::optional<QColor>(m_theme->palette().hint) : std::nullopt);
    }
}

namespace {
// The colour a typed code names, or none (spaces around it do not count).
std::optional<QRgb> typedColor(const QString &text)
{
    // fromHex() reports a refused code by throwing; only that error becomes "none", other
    // exceptions pass through.
    try {
        return HexColor::fromHex(text.trimmed());
    } catch (const HexFormatError &) {
        return std::nullopt;
    }
}
} // namespace

bool PageCreateFolder::showHexError(const QString &text)
{
    // Blank text is no error, as onHexChanged() takes it as a wish for a random colour.
    const bool bad = !text.trimmed().isEmpty() && !typedColor(text);
    if (m_hexError)
        m_hexError->setVisible(bad);
    // The same message goes on the field itself, so a screen reader tells it there; an accepted
    // code clears it.
    if (m_hex)
        m_hex->controller()->setAccessibleDescription(bad ? HexColor::fieldError() : QString());
    return bad;
}

void PageCreateFolder::onHexChanged(const QString &text)
{
    showHexError(text);
    if (text.trimmed().isEmpty()) {
        // The field itself stays blank. Another change that still leaves it blank, such as typing
        // a space, draws a random colour again.
        setColor(xColor::randomFolderColor());
        return;
    }
    const std::optional<QRgb> color = typedColor(text);
    if (!color)
        return; // the colour stays as it was; the line under the field says why
    VELO_DEBUG << QStringLiteral("c: ") + HexColor::toHex(*color);
    setColor(*color);
}

// Checks the input, stores the folder, and only after success reloads the provider and closes the
// screen.
QCoro::Task<> PageCreateFolder::_createOrUpdate()
{
    // m_name is null when the form was built for a damaged file; the second test asks again, for
    // damage found since.
    if (!m_name || (m_bookmarks && m_bookmarks->isDamaged()))
        co_return;
    const QString name = m_name->text(); // untrimmed: a name of spaces is a name
    if (name.isEmpty()) {
        Notify::toast(QCoreApplication::translate("PageCreateFolder", "Enter a folder name!"));
        co_return;
    }
    // A code the field refuses is not quietly stored as the colour before it.
    if (m_hex && showHexError(m_hex->text())) {
        // Puts the keyboard where the code has to be corrected.
        m_hex->setFocus();
        co_return;
    }
    // A double tap would store the folder twice.
    if (m_busy)
        co_return;
    // Set before the first co_await: from there control returns to the event loop, and a second
    // tap can come in.
    m_busy = true;
    // The page may be destroyed during the wait, so afterwards its members are reached only
    // through this pointer.
    const QPointer<PageCreateFolder> self(this);
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    const QRgb color = m_color;
    try {
        if (m_folder) {
            co_await m_folder->update(name, color);
        } else {
            Folder folder;
            folder.name = name;
            folder.color = color;
            folder.isExpanded = true;
            co_await folder.insert();
        }
    } catch (const std::exception &e) {
        // The screen stays, with what was typed.
        Log::print(QStringLiteral("Saving the folder failed: ") + QString::fromUtf8(e.what()));
        // Allows another try. On success the flag stays set until closeScreen(), so nothing is
        // stored twice in between.
        if (self)
            m_busy = false;
        co_return;
    }
    // Guarded apart from the page, so the folder list is refreshed even if the page went away
    // during the wait.
    if (bookmarks)
        bookmarks->load();
    if (self)
        closeScreen();
}

namespace {
// Takes its arguments by value, so the coroutine owns them while remove() waits and does not
// depend on the page. If remove() throws, neither the reload nor the true result happens.
QCoro::Task<bool> deleteFolder(Folder folder, QPointer<BookmarkProvider> bookmarks)
{
    co_await folder.remove();
    if (bookmarks)
        bookmarks->load();
    co_return true;
}
} // namespace

// Returns the open dialog, or null when there is no folder to delete or its file is damaged.
DialogConfirm *PageCreateFolder::_delete()
{
    if (!m_folder || (m_bookmarks && m_bookmarks->isDamaged()))
        return nullptr;
    // A copy, because the dialog's action may run when m_folder is no longer there.
    const Folder folder = *m_folder;
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    const QPointer<PageCreateFolder> self(this);
    const QString message = QCoreApplication::translate("PageCreateFolder", "আপনি কি নিশ্চিত যে \"") + folder.name +
        QCoreApplication::translate("PageCreateFolder", "\" ফোল্ডার ডিলিট করে দিবেন?");
    DialogConfirm *dialog = ComponentConfirm::askDelete(this, m_theme, message,
                                                        [folder, bookmarks] { return deleteFolder(folder, bookmarks); });
    if (dialog) {
        // Once the folder is gone, the editor goes with the dialog.
        connect(dialog, &DialogConfirm::accepted, this, [self] {
            if (self)
                self->closeScreen();
        });
    }
    return dialog;
}

void PageCreateFolder::closeScreen()
{
    // Whatever was opened over it while it saved: the editor goes, those stay.
    Navigator *nav = Navigator::of(this);
    // After a successful remove nothing of the page is touched any more.
    if (nav && nav->remove(this))
        return;
    m_busy = false; // not on a stack: the form works again
}

void PageCreateFolder::paintEvent(QPaintEvent *)
{
    // m_theme empties itself if the provider is destroyed first; there is no palette to paint with
    // then.
    if (m_theme)
        QPainter(this).fillRect(rect(), m_theme->palette().backgroundCard);
}
