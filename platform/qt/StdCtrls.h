// The standard controls of the window: buttons, labels, edits, memos and list boxes,
// with the familiar names and the event rules the program's handlers rely on.
#pragma once

#include "Classes.h"
#include "TextEncoding.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

// A push button. OnClick runs when the user presses it (each press of a double-click too),
// presses Space or Enter while it has the focus, and at once when code calls Click(), also
// while the button is hidden. Alt+Space belongs to the window, not to the button.
class TButton : public QPushButton, public TControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TButton(QWidget *parent = nullptr);

    String Caption() const;
    // From code: the handler runs now, and what it throws reaches the caller.
    void Click() { DoClick(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A text label that sizes itself to its caption, keeping its top left corner. A left-button
// click runs OnClick; a double-click runs OnClick for its first click and then OnDblClick.
class TLabel : public QLabel, public TControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setCaption)

public:
    explicit TLabel(QWidget *parent = nullptr);

    String Caption() const;
    void setCaption(const QString &caption);

    void SetEvent(std::string_view event, const TMethod &method) override;

    TNotifyEvent OnDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool doubleClicked_ = false;
};

class TEdit : public QLineEdit, public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    explicit TEdit(QWidget *parent = nullptr) : QLineEdit(parent) { }

    String Text() const;
};

class TMemo;

// The lines of a memo as one text, read from and written to files. The encoding of the
// last file read is remembered and used by every later save.
class TMemoLines
{
public:
    explicit TMemoLines(TMemo &memo) : memo_(memo) { }

    // Decodes the file by its byte-order mark (the ANSI code page without one), turns every
    // line break into CR LF and makes the result the memo's text. Throws EFileError, also for
    // anything but a regular file and for a file larger than MaxFileBytes.
    void LoadFromFile(const String &fileName);
    // Far more than any text the program keeps in a memo file; a larger file is not one of its own.
    static constexpr std::int64_t MaxFileBytes = 64 * 1024;
    // Writes the memo's text, with nothing added, in the remembered encoding (the ANSI code
    // page before any file was read) with that encoding's mark. Throws EFileError.
    void SaveToFile(const String &fileName) const;

    std::optional<TextEncoding> Encoding() const { return encoding_; }

private:
    TMemo &memo_;
    std::optional<TextEncoding> encoding_;
};

// A multi-line text. It keeps its text exactly as set (line breaks included) and, like
// the system's edit control, only the part before the first NUL character.
class TMemo : public QPlainTextEdit, public TComponent
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);

    const String &Text() const { return text_; }
    void SetText(const String &text);
    TMemoLines *Lines() { return &lines_; }

private:
    String text_;
    TMemoLines lines_;
};

class TListBox;

// The rows of a list box, as a list of strings.
class TListBoxItems final : public TStrings
{
public:
    explicit TListBoxItems(TListBox &listBox) : listBox_(listBox) { }

    int Count() const override;
    int Add(const String &text) override;
    void Clear();

protected:
    String Get(int index) const override;

private:
    TListBox &listBox_;
};

// A single-selection list. OnClick runs when the user selects a row: by the left mouse
// button (also the row selected already; the other buttons select nothing), by the navigation keys when they change the row, and by typing
// the start of a title (also when that lands on the row selected already). It does not
// run when code sets the selection.
class TListBox : public QListWidget, public TControl
{
    Q_OBJECT

public:
    explicit TListBox(QWidget *parent = nullptr);

    TListBoxItems *Items() { return &items_; }
    const TListBoxItems *Items() const { return &items_; }
    int Count() const { return count(); }
    // The selected row, or -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Selects the row and scrolls it into view; an index outside the rows throws EListError.
    void SetSelected(int index, bool selected);


protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;

private:
    // Runs action as the user's input: a change of row it causes runs OnClick once, and so
    // does an unchanged row when clickAnyway says it was chosen again.
    template <class Action>
    void asUserInput(Action &&action, bool clickAnyway);
    // The row the typed characters lead to, or -1 when no title starts with them.
    int typeAheadRow(const QString &typed);

    TListBoxItems items_;
    int userInputDepth_ = 0;
    bool chosenAgain_ = false;
    QString typed_;
    QElapsedTimer typedTimer_;
};
