// Renders every shared control and a sample post body in each palette to PNG
// files, so the look can be checked by eye without a display.
#include "post/html-view.h"
#include "reading/box-container.h"
#include "shell/dialog-confirm.h"
#include "shell/loading-scaffold.h"
#include "shell/screen-parts.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/feather.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QBoxLayout>
#include <QCoroTask>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTextStream>

namespace {
// Exercises the block types and text cases the post view has to lay out: four heading levels, a
// quote, both list kinds, conjunct-heavy Bengali mixed with Latin, and one link to the site beside
// one to another host. The second bullet is long on purpose so that it wraps and shows the hanging
// indent. The figure holds a caption but no image, so rendering it does not depend on a picture
// being loaded.
const QString kSampleBody = QStringLiteral(
    "<h1>শিরোনাম এক: বাংলা লেখা</h1>"
    "<p>আমাদের দেশের মানুষ বই পড়তে ভালোবাসে। ক্ষমা, স্বপ্ন, বিজ্ঞান, শিক্ষা, সংস্কৃতি — যুক্তাক্ষর "
    "ঠিকঠাক দেখা যাচ্ছে কি না দেখুন। Latin words mix in: Offline reader, 2024.</p>"
    "<h2>দ্বিতীয় শিরোনাম</h2>"
    "<p>একটি <a href=\"https://velorin.example/id/42\">ভেতরের লিংক</a> এবং "
    "<a href=\"https://example.org\">বাইরের লিংক</a>।</p>"
    "<blockquote><p>উদ্ধৃতি: জ্ঞানই শক্তি। যে জানে সে-ই পারে, আর যে পারে সে-ই এগিয়ে যায়।</p></blockquote>"
    "<h3>তৃতীয় শিরোনাম</h3>"
    "<ul><li>প্রথম বিষয়</li><li>দ্বিতীয় বিষয়, একটু লম্বা যাতে লাইন ভাঙে এবং পরের লাইনে যায়</li></ul>"
    "<ol><li>এক</li><li>দুই</li></ol>"
    "<h4>চতুর্থ শিরোনাম</h4>"
    "<figure><figcaption>ছবির ক্যাপশন: নদীর ধারে সন্ধ্যা</figcaption></figure>"
    "<p>শেষ অনুচ্ছেদ।</p>");

// Lays the widget out, shows it and writes what it paints to a file. The caller keeps ownership;
// the widget is only hidden afterwards. Pass false for fitContent when the widget already has the
// size it should be drawn at, as the scaffold does, since adjustSize would replace that size with
// the size hint.
void save(QWidget *w, const QString &file, bool fitContent = true)
{
    // Applies the style's fonts and palette first, because the size hints used by adjustSize
    // depend on them.
    w->ensurePolished();
    if (fitContent)
        w->adjustSize();
    w->show();
    // Delivers the pending show, resize and layout events, which give the children their real
    // widths. Wrapped text can then report a different height, so the size is computed a second
    // time below and the events run again before the grab.
    QApplication::processEvents();
    // Auto-height children settle once they know their width.
    if (fitContent)
        w->adjustSize();
    QApplication::processEvents();
    w->grab().save(file);
    w->hide();
}

// Creates the blank page the sheets are built on, with no parent, so whoever receives it must
// delete it. The fixed width means a later adjustSize can change only the height. With the default
// of 460 and margins of 16 on both sides, rows get 460 - 32 = 428 pixels.
QWidget *sheet(ThemeProvider *theme, int width = 460)
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    // Changes a copy of the palette and sets it back, since the widget hands out its palette as
    // const. The automatic background fill paints with the Window role, so that is the role to
    // change.
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, theme->palette().backgroundCard);
    page->setPalette(pal);
    page->setFixedWidth(width);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    return page;
}

// Takes the colour before the size, the reverse of the xIcon constructor, so that a call can name
// a colour and keep the default size. A call that wants only another size has to pass std::nullopt
// first.
QWidget *icon(ThemeProvider *theme, char32_t cp, std::optional<QColor> color = std::nullopt, int size = 24)
{
    return new xIcon(theme, cp, size, color);
}

// Makes a control react as if the pointer had entered it, without moving the real pointer. No
// matching leave event follows from here.
void hover(QWidget *w)
{
    // The event can live on the stack because sendEvent delivers it before returning and does not
    // take ownership, unlike postEvent. The three points are the local, window and global
    // positions.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(w, &enter);
}

// Stacks the shared controls in one column, with variants of a control next to each other for
// comparison. Adding a widget to a layout installed on a parent makes that parent its owner, so
// deleting the returned page deletes the rows too. Tap handlers are empty lambdas because nothing
// is clicked here.
QWidget *controlsSheet(ThemeProvider *theme)
{
    QWidget *page = sheet(theme);
    // The unchecked cast relies on sheet() installing a QVBoxLayout; if that layout type changes,
    // this line must change with it.
    auto *column = static_cast<QVBoxLayout *>(page->layout());
    const ColorPalette &p = theme->palette();
    for (const QString &style : {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
                                 QStringLiteral("h4"), QStringLiteral("p"), QStringLiteral("p2"), QStringLiteral("p3")})
        column->addWidget(theme->getText(style + QStringLiteral(" · বাংলা লেখা ক্ষ্ম Text"), style));

    // The option structs use designated initialisers, which C++ requires in the order the fields
    // are declared, so keep that order when adding one.
    column->addWidget(new xTile(theme, theme->getText(QStringLiteral("xTile: মুলপাতা")),
                                {.leading = icon(theme, xIcons::folder), .onTap = [] {}}));
    auto *hovered = new xTile(theme, theme->getText(QStringLiteral("xTile hovered")), {.onTap = [] {}});
    column->addWidget(hovered);
    hover(hovered);
    column->addWidget(new xTile(theme, theme->getText(QStringLiteral("নির্বাচিত"), QStringLiteral("p"),
                                                      {.color = p.textOnAccent}),
                                {.borderRadius = 0, .onTap = [] {}}));
    // Fetches the tile just added, the last item of the column, to give it the accent background
    // that its textOnAccent label is meant to sit on. It has to stay directly after that addWidget
    // call, because the cast is unchecked and another widget in between would be treated as an
    // xTile.
    static_cast<xTile *>(column->itemAt(column->count() - 1)->widget())->setBackground(p.accent);

    // This card and the next mirror each other: here the icon leads and the text is right-aligned,
    // while the next one has a trailing icon and default alignment.
    column->addWidget(new xCardTile(
        theme, {.title = theme->getText(QStringLiteral("আগের লেখার শিরোনাম"), QStringLiteral("p"), {.align = Qt::AlignRight}),
                .leading = icon(theme, xIcons::previous),
                .subtitle = theme->getText(QStringLiteral("Previous"), QStringLiteral("p3"), {.align = Qt::AlignRight}),
                .onTap = [] {}}));
    column->addWidget(new xCardTile(
        theme, {.title = theme->getText(QStringLiteral("পরের লেখা"), QStringLiteral("p")),
                .subtitle = theme->getText(QStringLiteral("Next"), QStringLiteral("p3")),
                .trailing = icon(theme, xIcons::next),
                .onTap = [] {}}));

    // Shows one choice filled with the accent colour beside two that have just a border, so both
    // looks can be compared in one row. The closing stretch takes the spare width and keeps the
    // choices packed to the left.
    auto *choices = new QWidget;
    auto *row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new xInk(theme, theme->getText(QStringLiteral("LIGHT"), QStringLiteral("p"), {.color = p.textOnAccent}),
                            [] {}, {.margin = QMargins(5, 5, 5, 5), .background = p.accent}));
    row->addWidget(new xInk(theme, theme->getText(QStringLiteral("DARK BLUE")), [] {},
                            {.margin = QMargins(5, 5, 5, 5), .border = p.border}));
    row->addWidget(new xInk(theme, theme->getText(QStringLiteral("গালাদা")), [] {},
                            {.margin = QMargins(5, 5, 5, 5), .border = p.border}));
    row->addStretch(1);
    column->addWidget(choices);

    // The three boxes cover an empty field showing its placeholder, a field with text in it, and a
    // disabled field.
    column->addWidget(new InputBox1(theme, {.placeholder = QStringLiteral("165"),
                                            .label = QStringLiteral("Enter id of any content")}));
    column->addWidget(new InputBox1(theme, {.placeholder = QStringLiteral("ফোল্ডারের নাম"),
                                            .label = QStringLiteral("Folder name"),
                                            .text = QStringLiteral("আমার পছন্দের লেখা")}));
    column->addWidget(new InputBox1(theme, {.label = QStringLiteral("Disabled"),
                                            .text = QStringLiteral("নিষ্ক্রিয় লেখা"),
                                            .enabled = false}));

    auto *by = new QWidget;
    auto *byRow = new QHBoxLayout(by);
    byRow->setContentsMargins(0, 0, 0, 0);
    byRow->setSpacing(5);
    // Equal stretches before and after the feather and the label centre the pair in the row.
    byRow->addStretch(1);
    byRow->addWidget(new xFeather(p.text, 15));
    byRow->addWidget(theme->getText(QStringLiteral("BY"), QStringLiteral("p"), {.lineHeight = 1.25}));
    byRow->addStretch(1);
    column->addWidget(new BoxContainer({by, new xInk(theme, theme->getText(QStringLiteral("লেখকের নাম"), QStringLiteral("h3"),
                                                                            {.align = Qt::AlignHCenter, .fontWeight = QFont::Bold}),
                                                     [] {}, {.margin = QMargins(0, 10, 0, 0)}),
                                        new xInk(theme, theme->getText(QStringLiteral("Original Content Link"), QStringLiteral("p2"),
                                                                       {.align = Qt::AlignHCenter}),
                                                 [] {})},
                                       theme));

    column->addWidget(xUI::iconLabelRow(theme, xIcons::link, 40, QStringLiteral("165"), Qt::AlignHCenter));
    auto *meta = new QWidget;
    auto *metaRow = new QHBoxLayout(meta);
    metaRow->setContentsMargins(0, 0, 0, 0);
    metaRow->addWidget(xUI::iconLabelWrap(theme, xIcons::dateRange, QStringLiteral("March 5, 2021")));
    metaRow->addWidget(xUI::iconLabelWrap(theme, xIcons::timer, QStringLiteral("3 MIN READ")));
    metaRow->addWidget(xUI::iconLabelWrap(theme, xIcons::outlinedFlag, QStringLiteral("মুলপাতা ১২")));
    column->addWidget(meta);

    auto *icons = new QWidget;
    auto *iconRow = new QHBoxLayout(icons);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconRow->setSpacing(2);
    // The small size and 2-pixel spacing keep the row compact: these 24 icons at the helper's
    // default size of 24 would take 24 * 24 = 576 pixels before spacing, more than the 428 the
    // sheet offers.
    for (char32_t cp : {xIcons::jump, xIcons::bookmarks, xIcons::search, xIcons::settings, xIcons::share, xIcons::copy,
                        xIcons::pdf, xIcons::bookmark, xIcons::link, xIcons::outlinedFlag, xIcons::timer,
                        xIcons::dateRange, xIcons::shuffle, xIcons::previous, xIcons::next, xIcons::menu,
                        xIcons::arrowBack, xIcons::folder, xIcons::checkBox, xIcons::checkBoxBlank, xIcons::download,
                        xIcons::deleteBin, xIcons::add, xIcons::edit})
        iconRow->addWidget(icon(theme, cp, std::nullopt, 16));
    iconRow->addStretch(1);
    column->addWidget(icons);

    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(new xFloatingButton(theme, xIcons::jump, [] {}));
    buttonRow->addWidget(new xFloatingButton(theme, xIcons::bookmarks, [] {}));
    buttonRow->addWidget(new xIconButton(theme, xIcons::search, [] {}));
    buttonRow->addWidget(new xIconButton(theme, xIcons::settings, [] {}));
    // Overrides the icon colour with the link colour, so a tinted button can be compared with the
    // two default ones before it.
    buttonRow->addWidget(new xIconButton(theme, xIcons::pdf, [] {}, 24, p.link));
    buttonRow->addWidget(xUI::loadingCenter(theme));
    buttonRow->addStretch(1);
    column->addWidget(buttons);

    column->addWidget(xUI::getFooter(theme));
    return page;
}

// Puts the sample body into the real post view on a standard sheet. The height of the text depends
// on the width it wraps at, so the page gets its final size in save() rather than here.
QWidget *postSheet(ThemeProvider *theme)
{
    QWidget *page = sheet(theme);
    auto *view = new HtmlView(theme);
    view->setBodyHtml(kSampleBody);
    page->layout()->addWidget(view);
    return page;
}

// Builds a complete screen with app bar, body, drawer and floating buttons, and returns it
// unparented. With drawerOpen false it is left hidden for save() to show; with true it comes back
// already shown with its drawer slid out, ready to be grabbed directly.
QWidget *scaffoldSheet(ThemeProvider *theme, bool drawerOpen)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->addWidget(theme->getText(QStringLiteral("সর্বমোট লেখাঃ ১২৩টি"), QStringLiteral("p"), {.align = Qt::AlignHCenter}));
    for (int i = 0; i < 3; ++i)
        column->addWidget(new xCardTile(theme, {.title = theme->getText(QStringLiteral("একটি লেখার শিরোনাম"), QStringLiteral("h4")),
                                                .subtitle = theme->getText(QStringLiteral("লেখকের নাম · March 5, 2021"), QStringLiteral("p3")),
                                                .onTap = [] {}}));
    // Absorbs the height left under the cards, so they stay at the top instead of spreading over
    // the body.
    column->addStretch(1);

    auto *drawer = new QWidget;
    auto *drawerColumn = new QVBoxLayout(drawer);
    drawerColumn->setContentsMargins(0, 0, 0, 0);
    drawerColumn->setSpacing(0);
    bool first = true;
    for (const QString &title : {QStringLiteral("মুলপাতা"), QStringLiteral("দেওয়াল চিত্র"), QStringLiteral("গ্যালারী"),
                                 QStringLiteral("ইতিহাসের পাতা")}) {
        // The first entry stands for the current page. Its text colour is chosen at construction
        // and its background just after; the two belong together, since textOnAccent is meant for
        // the accent background.
        auto *tile = new xTile(theme, theme->getText(title, QStringLiteral("p"),
                                                     first ? TextOptions{.color = theme->palette().textOnAccent} : TextOptions{}),
                               {.borderRadius = 0, .onTap = [] {}});
        if (first)
            tile->setBackground(theme->palette().accent);
        first = false;
        drawerColumn->addWidget(tile);
    }
    drawerColumn->addWidget(xUI::getFooter(theme, 10));
    drawerColumn->addStretch(1);

    auto *fab = new QWidget;
    auto *fabColumn = new QVBoxLayout(fab);
    fabColumn->setContentsMargins(0, 0, 0, 0);
    fabColumn->addWidget(new xFloatingButton(theme, xIcons::jump, [] {}));
    fabColumn->addWidget(new xFloatingButton(theme, xIcons::bookmarks, [] {}));

    auto *scaffold = new LoadingScaffold(theme, false, QStringLiteral("মুলপাতা"), body,
                                         {.actions = {xUI::btnSearch(nullptr), xUI::btnSettings(nullptr)},
                                          .drawer = drawer,
                                          .floatingButton = fab});
    // Fixes the picture size, so this widget must be saved with fitContent set to false.
    scaffold->resize(460, 520);
    if (drawerOpen) {
        scaffold->show();
        scaffold->openDrawer();
        // Jump to the end of the slide.
        QApplication::processEvents();
        // Moves each animation that is a direct child of the scaffold to its last frame, so the
        // picture does not depend on timing. The list returned by children() is not recursive: an
        // animation parented to a nested widget would not be reached and could be caught
        // mid-slide.
        for (QObject *child : scaffold->children()) {
            if (auto *anim = qobject_cast<QAbstractAnimation *>(child))
                anim->setCurrentTime(anim->totalDuration());
        }
    }
    return scaffold;
}

QWidget *dialogSheet(ThemeProvider *theme)
{
    auto *dialog = new DialogConfirm(theme, theme->getText(QStringLiteral("ফোল্ডার মুছবেন?"), QStringLiteral("h4")),
                                     theme->getText(QStringLiteral("এই ফোল্ডার এবং এর সব লেখা মুছে যাবে।"), QStringLiteral("p")));
    return dialog;
}

// Shows each font family in normal and bold on the same line of conjuncts, Latin letters and
// digits, so missing glyphs or poor shaping stand out. The family name starts each line as its
// label. The sheet is wider than the others, with 620 - 32 = 588 pixels for a row.
QWidget *fontsSheet(ThemeProvider *theme)
{
    QWidget *page = sheet(theme, 620);
    for (const QString &family : ThemeProvider::FONTS()) {
        for (QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
            page->layout()->addWidget(theme->getText(family + QStringLiteral(": ক্ষমা স্বপ্ন বিজ্ঞান শ্রদ্ধা Reader 2024"),
                                                     QStringLiteral("h3"),
                                                     {.fontFamily = family, .fontWeight = weight}));
        }
    }
    // Draws the feather at 64, 32 and 15 pixels to show how the drawing holds up when small; 15 is
    // the size used in the byline of the controls sheet.
    auto *feathers = new QWidget;
    auto *row = new QHBoxLayout(feathers);
    row->addWidget(new xFeather(theme->palette().text, 64));
    row->addWidget(new xFeather(theme->palette().accent, 32));
    row->addWidget(new xFeather(theme->palette().text, 15));
    row->addStretch(1);
    page->layout()->addWidget(feathers);
    return page;
}
}

// Sets up the application and the shared theme, then for each palette switches the theme, builds
// new sheets and writes five pictures. The font sheet is written once at the end. The optional
// first argument names the output folder.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velorin-gallery"));
    // Keep the gallery's preference writes away from the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    // Keep the pointer off the controls so nothing shows hovered by accident.
    QCursor::setPos(5000, 5000);
    // Without an argument the pictures go to "gallery" under the current directory. Command-line
    // bytes arrive in the local encoding, hence fromLocal8Bit. The mkpath call creates missing
    // parent folders and accepts a folder that already exists.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    QDir().mkpath(out);

    // The shared instance: controls that find it themselves (the app bar
    // buttons) then agree with the rest.
    ThemeProvider &theme = *ThemeProvider::of();
    // Each theme change is a coroutine; waitFor runs an event loop until it has finished. The
    // fonts and size are therefore settled before the first sheet is built.
    QCoro::waitFor(theme.changeAppFont(QStringLiteral("NotoSans"), false));
    QCoro::waitFor(theme.changeContentFont(QStringLiteral("NotoSans"), false));
    QCoro::waitFor(theme.changeFontSize(18, false));
    QTextStream log(stdout);
    for (const QString &name : xColor::PALETTE_NAMES()) {
        // Must finish before the sheets are built, because they read palette colours while
        // constructing their controls.
        QCoro::waitFor(theme.changeTheme(name));
        // Turns the palette name into a file name part: "DARK BLUE" becomes "dark-blue", which
        // with the default folder gives "gallery/dark-blue-controls.png".
        QString stem = name.toLower();
        stem.replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString prefix = out + QLatin1Char('/') + stem;
        // The smart pointers delete the sheets at the end of each pass, so none of them is still
        // alive when the next palette is applied.
        std::unique_ptr<QWidget> controls(controlsSheet(&theme));
        save(controls.get(), prefix + QStringLiteral("-controls.png"));
        std::unique_ptr<QWidget> post(postSheet(&theme));
        save(post.get(), prefix + QStringLiteral("-post.png"));
        std::unique_ptr<QWidget> scaffold(scaffoldSheet(&theme, false));
        save(scaffold.get(), prefix + QStringLiteral("-scaffold.png"), false);
        // Uses a second scaffold instead of reopening the first, and skips save(): the widget is
        // already shown, and grabbing it at once captures the drawer at the end position set in
        // scaffoldSheet().
        std::unique_ptr<QWidget> drawer(scaffoldSheet(&theme, true));
        drawer->grab().save(prefix + QStringLiteral("-drawer.png"));
        std::unique_ptr<QWidget> dialog(dialogSheet(&theme));
        save(dialog.get(), prefix + QStringLiteral("-dialog.png"));
        log << "wrote " << prefix << "-*.png\n";
    }
    // The loop leaves the last palette active, so a fixed one is chosen here to keep the font
    // sheet independent of the palette order.
    QCoro::waitFor(theme.changeTheme(QStringLiteral("LIGHT")));
    std::unique_ptr<QWidget> fonts(fontsSheet(&theme));
    save(fonts.get(), out + QStringLiteral("/fonts.png"));
    return 0;
}
