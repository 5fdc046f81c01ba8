#pragma once

// The sheet that shows a bookmark export or takes an import.

#include <QString>
#include <QWidget>

#include <functional>

class InputBox1;
class ThemeProvider;

// The sheet rising from the bottom for export and import: title, description,
// the text in a box that cannot be typed into, an optional "Paste" button and
// the action button. The box shows a bounded preview of a long text (with its
// length), so megabytes of pasted text never lay out in it; the sheet keeps
// the whole text.
class ImportExportSheet : public QWidget {
    Q_OBJECT
public:
    ImportExportSheet(ThemeProvider *theme, const QString &buttonLabel, const QString &text, const QString &description,
                      std::function<void(ImportExportSheet *)> action, const QString &title,
                      std::function<void(ImportExportSheet *)> onPaste, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    InputBox1 *box() const { return m_box; }
    // The text the box shows for `text`.
    static QString preview(const QString &text);
    static constexpr int kPreviewChars = 1000;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QWidget *m_surface;
    InputBox1 *m_box;
    QString m_text;
};
