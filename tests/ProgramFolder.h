// A temporary program directory for the real main window: the window is built as the
// program builds it, finds its stories in txt/ and keeps its reading position there.
#pragma once

#include "QtString.h"
#include "TestStrings.h"
#include "Unit1.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ProgramFolder
{
public:
    enum class Stories { Copied, None };

    // A blank and Chinese characters in the folder's name: paths are used as they are.
    explicit ProgramFolder(Stories stories = Stories::Copied)
        : root_(QDir::tempPath() + QStringLiteral("/读者 Vintrel-XXXXXX")),
          dir_(QDir::toNativeSeparators(root_.filePath(QStringLiteral("程序"))))
    {
        QDir().mkpath(dir_);
        if (stories == Stories::Copied)
            copyStories();
        Application->SetExeNameForTesting(ToString(dir_ + QDir::separator() + QStringLiteral("Vintrel")));
    }

    const QString &path() const { return dir_; }
    QString storyPath(const QString &key) const
    {
        return dir_ + QDir::separator() + QStringLiteral("txt") + QDir::separator() + key + QStringLiteral(".html");
    }
    QString positionPath() const { return dir_ + QDir::separator() + QStringLiteral("浏览记录.txt"); }

    bool hasPosition() const { return QFile::exists(positionPath()); }
    QByteArray position() const
    {
        QFile file(positionPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool writePosition(const QByteArray &bytes) const
    {
        QFile file(positionPath());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    // Everything in the folder apart from the stories.
    QStringList entries() const
    {
        QStringList names = QDir(dir_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("txt"));
        return names;
    }

    // Builds the main window and runs its start-up sequence, as the program does;
    // beforeCreate may change the loaded window first.
    std::unique_ptr<TForm1> createWindow(const std::function<void(TForm1 &)> &beforeCreate = {}) const
    {
        auto form = std::make_unique<TForm1>();
        Form1 = form.get();
        if (beforeCreate)
            beforeCreate(*form);
        form->DoCreate();
        return form;
    }

private:
    void copyStories() const
    {
        QDir(dir_).mkdir(QStringLiteral("txt"));
        QDirIterator stories(QStringLiteral(":/fixtures/txt"));
        while (stories.hasNext()) {
            const QString story = stories.next();
            QFile::copy(story, QDir(dir_).filePath(QStringLiteral("txt/") + stories.fileName()));
        }
    }

    QTemporaryDir root_;
    QString dir_;
};

// Chooses a title as the list reports the user's choice.
inline void chooseTitle(TForm1 &form, int row)
{
    form.ListBox_Name->SetSelected(row, true);
    form.ListBox_Name->OnClick(form.ListBox_Name);
}
