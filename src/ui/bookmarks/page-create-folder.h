#pragma once

// The folder editor ("/create-folder").

#include "bookmarks/folders.h"

#include <QCoroTask>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class BookmarkProvider;
class DialogConfirm;
class InputBox1;
class QLabel;
class ThemeProvider;
class xTapArea;

// The folder editor ("/create-folder"): without a folder it creates one, with a
// folder it renames, recolours or deletes it. The colour comes from seven
// swatches or a typed hex code; a new folder starts with a random swatch.
class PageCreateFolder : public QWidget {
    Q_OBJECT
public:
    PageCreateFolder(std::optional<Folder> folder, ThemeProvider *theme, BookmarkProvider *bookmarks,
                     QWidget *parent = nullptr);

    // The demo-folder offer (see bookmarks/component-demo-folders.h).
    static QWidget *demoFolderInsertAskUI(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                                          std::optional<QMargins> margin = std::nullopt,
                                          std::optional<qint64> postId = std::nullopt);

    QString title() const { return m_title; }
    QString buttonLabel() const { return m_buttonLabel; }
    const std::optional<Folder> &editedFolder() const { return m_folder; }
    QRgb color() const { return m_color; }
    // Null while the folder file is damaged (no form is shown).
    InputBox1 *nameField() const { return m_name; }
    InputBox1 *hexField() const { return m_hex; }
    // The line under the hex field saying which codes it takes; shown while refused.
    QLabel *hexError() const { return m_hexError; }
    // The swatch buttons, in the order of xColor::FOLDER_COLORS.
    const QList<xTapArea *> &swatches() const { return m_swatches; }
    // The index of the highlighted swatch, or -1.
    int highlightedSwatch() const;

    // The main button: stores the folder, reloads the bookmark state and closes
    // the screen. An empty name only shows a toast.
    QCoro::Task<> _createOrUpdate();
    // Asks, then deletes the edited folder and closes the screen.
    DialogConfirm *_delete();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    QWidget *buildBody();
    QWidget *_getColors();
    void setColor(QRgb color);
    void onHexChanged(const QString &text);
    // Shows or hides the line under the hex field; true when the code is refused.
    bool showHexError(const QString &text);
    void closeScreen();

    QPointer<ThemeProvider> m_theme;
    QPointer<BookmarkProvider> m_bookmarks;
    std::optional<Folder> m_folder;
    QString m_title;
    QString m_buttonLabel;
    QString m_nameText;
    QString m_hexText;
    QRgb m_color;
    bool m_busy = false;
    bool m_builtDamaged = false; // the form was left out for a damaged folder file
    QWidget *m_appBar = nullptr;
    QWidget *m_body = nullptr;
    InputBox1 *m_name = nullptr;
    InputBox1 *m_hex = nullptr;
    QLabel *m_hexError = nullptr;
    QList<xTapArea *> m_swatches;
};
