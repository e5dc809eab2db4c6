// Saving and reading the position file beside other copies of the program, and what a
// failed save leaves behind.
#include "SharedFile.h"
#include "SysUtils.h"
#include "TestFiles.h"
#include "TestStrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString positionName = QStringLiteral("浏览记录.txt");

QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Another copy of the program in the middle of a read (shared) or a save (exclusive).
class OtherCopy
{
public:
    OtherCopy(const QTemporaryDir &dir, int operation)
        : fd_(::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY))
    {
        locked_ = fd_ >= 0 && ::flock(fd_, operation | LOCK_NB) == 0;
    }
    ~OtherCopy() { ::close(fd_); }
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

} // namespace

class TestSharedFilePosix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(dir_.isValid());
        for (const QString &name : entries(dir_))
            QFile::remove(dir_.filePath(name));
        path_ = dir_.filePath(positionName);
    }

    void whileAnotherCopyReads_othersMayReadButNotSave()
    {
        WriteTestFile(path_, "5");
        const OtherCopy reader(dir_, LOCK_SH);
        QVERIFY(reader.locked());
        QCOMPARE(ReadFileShared(path_.toStdU16String()), std::string("5"));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceFileExclusive(path_.toStdU16String(), "630"));
        QCOMPARE(ReadTestFile(path_), QByteArray("5"));
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    void whileAnotherCopySaves_nobodyMayReadOrSave()
    {
        WriteTestFile(path_, "5");
        const OtherCopy writer(dir_, LOCK_EX);
        QVERIFY(writer.locked());
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadFileShared(path_.toStdU16String()));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceFileExclusive(path_.toStdU16String(), "630"));
        QCOMPARE(ReadTestFile(path_), QByteArray("5"));
    }

    void afterASaveOrRead_othersMaySaveAgain()
    {
        ReplaceFileExclusive(path_.toStdU16String(), "5");
        QCOMPARE(ReadFileShared(path_.toStdU16String()), std::string("5"));
        const OtherCopy writer(dir_, LOCK_EX);
        QVERIFY(writer.locked());
    }

    void aFullDisk_keepsTheOldFile()
    {
        WriteTestFile(path_, "630");
        // A file size limit of nothing refuses every written byte, as a full disk would.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit none = previous;
        none.rlim_cur = 0;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &none), 0);
        bool failed = false;
        try {
            ReplaceFileExclusive(path_.toStdU16String(), "5");
        } catch (const EFileError &) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(failed);
        QCOMPARE(ReadTestFile(path_), QByteArray("630"));
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    void aTemporaryFileLeftByAKilledSave_isReplaced()
    {
        WriteTestFile(path_, "5");
        const QString leftOver = path_ + QStringLiteral(".tmp");
        WriteTestFile(leftOver, "half");
        QFile::setPermissions(leftOver, QFile::ReadOwner);
        ReplaceFileExclusive(path_.toStdU16String(), "630");
        QCOMPARE(ReadTestFile(path_), QByteArray("630"));
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    void aNewFile_getsTheUsualPermissions()
    {
        const mode_t previous = ::umask(022);
        ReplaceFileExclusive(path_.toStdU16String(), "5");
        ::umask(previous);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path_).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0644));
    }

    void aFileThatIsAFolder_cannotBeReplaced()
    {
        QVERIFY(QDir(dir_.path()).mkdir(positionName));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceFileExclusive(path_.toStdU16String(), "5"));
        QVERIFY(QFileInfo(path_).isDir());
        QCOMPARE(entries(dir_), QStringList{positionName});
        QDir(dir_.path()).rmdir(positionName);
    }

private:
    QTemporaryDir dir_;
    QString path_;
};

QTEST_APPLESS_MAIN(TestSharedFilePosix)
#include "tst_sharedfile_posix.moc"
