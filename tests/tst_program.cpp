// The real program, started as a user starts it, on the display the tests run on.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

QString run(const QStringList &arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(timeoutMs);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QSize windowSize(const QString &id)
{
    QSize size;
    for (const QString &line : run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split(u'\n')) {
        if (line.startsWith(QStringLiteral("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith(QStringLiteral("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

// A hard link keeps the running program's own path in dir (a symbolic link would not).
bool place(const QString &source, const QString &target)
{
    return ::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0
        || QFile::copy(source, target);
}

// A copy of the program in a folder of its own, so that it finds and writes its files there.
QString installCopy(const QTemporaryDir &dir)
{
    const QString source = QStringLiteral(VINTREL_EXE);
    const QString target = dir.filePath(QStringLiteral("Vintrel"));
    const QString plugin = QStringLiteral("vintrel-webengine.so");
    if (!place(source, target) || !place(QFileInfo(source).dir().filePath(plugin), dir.filePath(plugin)))
        return QString();
    return target;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithItsCaptionAndExitsCleanly()
    {
        QTemporaryDir dir;
        const QString exe = installCopy(dir);
        QVERIFY(!exe.isEmpty());
        QProcess program;
        program.setWorkingDirectory(QDir::tempPath());
        program.start(exe, {});
        QVERIFY(program.waitForStarted());

        const QString window = run({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--pid"), QString::number(program.processId()), QStringLiteral("--name"),
                                    QStringLiteral("^Vintrel")});
        QVERIFY2(!window.isEmpty(), "no window");
        const QString id = window.split(u'\n').first();
        QCOMPARE(run({QStringLiteral("getwindowname"), id}), QStringLiteral("Vintrel1.0.20131109"));

        // The Exit button, at the right end of the bottom row: at 752,573 in the client area,
        // which a frame drawn by the program insets by its border and its caption.
        const QSize outer = windowSize(id);
        const int border = (outer.width() - 798) / 2;
        const int top = outer.height() - 611 - border;
        run({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(752 + border),
             QString::number(573 + top), QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Starting and closing writes nothing beside the program.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("Vintrel"), QStringLiteral("vintrel-webengine.so")}));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
