// Runs the real program as a user does: a copy in a folder of its own (so it finds and
// writes its files there), on the display the tests run on, driven with xdotool.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "TestFiles.h"

#include <unistd.h>

namespace RealProgram {

inline QString xdotool(const QStringList &arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(timeoutMs);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A hard link keeps the running program's own path in the folder (a symbolic link would not);
// across file systems it is copied.
inline bool place(const QString &source, const QString &target)
{
    return ::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0
        || QFile::copy(source, target);
}

// Puts the program and its engine plugin into folder; with stories, a few small story files
// for the first titles too. Returns the program's path, or an empty string.
inline QString install(const QString &folder)
{
    const QString source = QStringLiteral(VINTREL_EXE);
    const QString target = QDir(folder).filePath(QStringLiteral("Vintrel"));
    const QString plugin = QStringLiteral("vintrel-webengine.so");
    if (!place(source, target) || !place(QFileInfo(source).dir().filePath(plugin), QDir(folder).filePath(plugin)))
        return QString();
    return target;
}

class Instance
{
public:
    explicit Instance(const QString &exe)
    {
        process_.setWorkingDirectory(QDir::tempPath());
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(exe, {});
    }
    ~Instance()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    QProcess &process() { return process_; }

    // The main window's id once it is on screen, or an empty string.
    QString window()
    {
        if (window_.isEmpty()) {
            const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(process_.processId()),
                                           QStringLiteral("--name"), QStringLiteral("^Vintrel1")});
            window_ = found.split(u'\n').first();
        }
        return window_;
    }

    // Gives the title list the keyboard focus: the first focus is on Exit, and Tab moves
    // through Exit, Software update and the tabs to the list.
    void focusTitleList()
    {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window()});
        xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    }

    void keys(const QStringList &keys, int delayMs = 12)
    {
        xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys);
    }

    // Any window of the process titled exactly "Vintrel": the error box.
    bool showsErrorBox()
    {
        return !xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                         QString::number(process_.processId()), QStringLiteral("--name"), QStringLiteral("^Vintrel$")})
                    .isEmpty();
    }

private:
    QProcess process_;
    QString window_;
};

// Waits until the file holds other bytes than before.
inline bool waitForChange(const QString &path, const QByteArray &before, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&] { return ReadTestFile(path) != before; }, timeoutMs);
}

} // namespace RealProgram
