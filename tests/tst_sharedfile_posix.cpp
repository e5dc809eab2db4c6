// Saving and reading the position file beside other copies of the program, and what a
// failed save leaves behind.
#include "SharedFile.h"
#include "SysUtils.h"
#include "TemporaryFileName.h"
#include "DescribeFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

// Lets a std::function be stored in a QTest data column, as the make column of
// whatIsNoPositionFile_isNeitherReadNorReplaced_data is.
Q_DECLARE_METATYPE(std::function<bool(const QString &)>)

namespace {

// The file functions in the toolkit's text and bytes, as the rest of this test keeps them.
QByteArray ReadShared(const QString &path, qint64 maxBytes)
{
    // The path is passed as UTF-16 and the result returned as bytes. maxBytes is the read limit: a
    // file over it throws EFileError, as aFileLargerThanTheBound_isNotRead_butIsReplaced shows.
    return QByteArray::fromStdString(ReadFileShared(path.toStdU16String(), maxBytes));
}

void ReplaceExclusive(const QString &path, const QByteArray &bytes)
{
    ReplaceFileExclusive(path.toStdU16String(), bytes.toStdString());
}

const QString positionName = QStringLiteral("浏览记录.txt");
// 64 KiB, the read limit passed to every ReadShared call here; a file of exactly this size is
// still read whole.
constexpr qint64 bound = 64 * 1024;

void setMode(const QString &path, mode_t mode)
{
    // A QCOMPARE failing inside this helper returns only from the helper, so the calling test goes
    // on after the failure is recorded.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

struct stat statusOf(const QString &path)
{
    // lstat reports a link itself, not its target; on failure the zeroed struct is returned
    // unchecked.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// A process that has ended: a temporary file bearing its id is a leftover.
pid_t endedProcess()
{
    // The child exits at once and the parent reaps it, so the returned id belongs to no running
    // process unless the system hands it out again.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Runs work as a user who may not list the folder: as root, in a child process as nobody
// (root would pass any permission check); otherwise here, with the folder's read bit gone.
// True when work returned true.
bool withoutListingTheFolder(const QString &folder, const std::function<bool()> &work)
{
    ::chmod(QFile::encodeName(folder).constData(), 0311);
    // Puts the folder back to 0700 however the function returns. 0311 removes the owner's read bit
    // but keeps write and search, so names inside can be opened and created but not listed.
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0700); });
    // Not root: the missing read bit already applies to this user, so work runs here.
    if (::geteuid() != 0)
        return work();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed before the user, because once the user id is dropped the process
        // may no longer change its group. The child exits 0 only if both changes and work succeed.
        const bool done = ::setgid(65534) == 0 && ::setuid(65534) == 0 && work();
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    // A crash, a signal or a nonzero exit all count as failure.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QStringList entries(const QTemporaryDir &dir)
{
    // Hidden and System are included, so dot-named temporaries, pipes, devices and broken links
    // are all counted.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Another copy of the program in the middle of a read (shared) or a save (exclusive).
class OtherCopy
{
public:
    // A read-only descriptor is enough for both shared and exclusive flock. LOCK_NB makes the
    // constructor fail at once instead of waiting, leaving locked_ false, as it is when open
    // fails.
    OtherCopy(const QString &path, int operation) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        locked_ = fd_ >= 0 && ::flock(fd_, operation | LOCK_NB) == 0;
    }
    // Closing the descriptor releases the lock. When open failed, fd_ is -1 and close just fails.
    ~OtherCopy() { ::close(fd_); }
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

} // namespace

// Every test shares the one folder dir_, which init empties first; path_ is the position file
// inside it.
class TestSharedFilePosix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only a leading dot, the position file's name, ".vintrel-", a decimal id, a dash, eight
    // lowercase hex digits and ".tmp" with nothing after give an owner. 1234 and the ten-digit
    // 4294967295 are accepted, while eleven digits, an empty id, seven hex digits or capitals give
    // 0.
    void temporaryFileOwner_onlyTheProgramsOwnNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint64>("owner");
        QTest::addRow("own") << QStringLiteral(".浏览记录.txt.vintrel-1234-9f3a01c2.tmp") << quint64(1234);
        QTest::addRow("largest id") << QStringLiteral(".浏览记录.txt.vintrel-4294967295-00000000.tmp") << quint64(4294967295);
        QTest::addRow("user's plain name") << QStringLiteral("浏览记录.txt.tmp") << quint64(0);
        QTest::addRow("another file's") << QStringLiteral(".其他.txt.vintrel-1234-9f3a01c2.tmp") << quint64(0);
        QTest::addRow("without the dot") << QStringLiteral("浏览记录.txt.vintrel-1234-9f3a01c2.tmp") << quint64(0);
        QTest::addRow("no id") << QStringLiteral(".浏览记录.txt.vintrel--9f3a01c2.tmp") << quint64(0);
        QTest::addRow("eleven digits") << QStringLiteral(".浏览记录.txt.vintrel-12345678901-9f3a01c2.tmp") << quint64(0);
        QTest::addRow("short random part") << QStringLiteral(".浏览记录.txt.vintrel-1234-9f3a01c.tmp") << quint64(0);
        QTest::addRow("capital hex") << QStringLiteral(".浏览记录.txt.vintrel-1234-9F3A01C2.tmp") << quint64(0);
        QTest::addRow("more after .tmp") << QStringLiteral(".浏览记录.txt.vintrel-1234-9f3a01c2.tmp.bak") << quint64(0);
        QTest::addRow("cut short") << QStringLiteral(".浏览记录.txt.vintrel-1234-9f3a") << quint64(0);
    }

    // The same rule holds for the system's bytes and for UTF-16 names.
    void temporaryFileOwner_onlyTheProgramsOwnNames()
    {
        QFETCH(QString, name);
        QFETCH(quint64, owner);
        QCOMPARE(quint64(TemporaryFileOwner<char>(name.toStdString(), positionName.toStdString())), owner);
        QCOMPARE(quint64(TemporaryFileOwner<char16_t>(name.toStdU16String(), positionName.toStdU16String())), owner);
    }

    // Two names made for the same owner differ, and each parses back to that owner, for both
    // character types.
    void newTemporaryFileName_isOwnAndFresh()
    {
        const std::u16string first = NewTemporaryFileName<char16_t>(positionName.toStdU16String(), 4321);
        const std::u16string second = NewTemporaryFileName<char16_t>(positionName.toStdU16String(), 4321);
        QVERIFY(first != second);
        QCOMPARE(quint64(TemporaryFileOwner<char16_t>(first, positionName.toStdU16String())), quint64(4321));
        QCOMPARE(quint64(TemporaryFileOwner<char>(NewTemporaryFileName<char>(positionName.toStdString(), 7), positionName.toStdString())),
                 quint64(7));
    }

    void init()
    {
        QVERIFY(dir_.isValid());
        for (const QString &name : entries(dir_))
            QFile::remove(dir_.filePath(name)) || QDir(dir_.filePath(name)).removeRecursively();
        path_ = dir_.filePath(positionName);
    }

    // A shared lock held elsewhere lets a read through, but the replace throws and leaves the file
    // and folder as they were, with no temporary behind.
    void whileAnotherCopyReads_othersMayReadButNotSave()
    {
        WriteTestFile(path_, "5");
        const OtherCopy reader(path_, LOCK_SH);
        QVERIFY(reader.locked());
        QCOMPARE(ReadShared(path_, bound), QByteArray("5"));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceExclusive(path_, "630"));
        QCOMPARE(ReadTestFile(path_), QByteArray("5"));
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    void whileAnotherCopySaves_nobodyMayReadOrSave()
    {
        WriteTestFile(path_, "5");
        const OtherCopy writer(path_, LOCK_EX);
        QVERIFY(writer.locked());
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadShared(path_, bound));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceExclusive(path_, "630"));
        QCOMPARE(ReadTestFile(path_), QByteArray("5"));
    }

    // After both calls return, another copy gets an exclusive lock without waiting, so neither
    // call keeps a lock.
    void afterASaveOrRead_othersMaySaveAgain()
    {
        ReplaceExclusive(path_, "5");
        QCOMPARE(ReadShared(path_, bound), QByteArray("5"));
        const OtherCopy writer(path_, LOCK_EX);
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
            ReplaceExclusive(path_, "5");
        } catch (const EFileError &) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(failed);
        QCOMPARE(ReadTestFile(path_), QByteArray("630"));
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    // Only the temporary of an ended process is removed. One bearing the parent's id, a process
    // still running, is kept, as are the user's plain name and another file's temporary even with
    // an ended id.
    void leftTemporaryFiles_onlyThoseOfEndedCopiesAreRemoved()
    {
        WriteTestFile(path_, "5");
        const QString ended = QStringLiteral(".浏览记录.txt.vintrel-%1-0123abcd.tmp").arg(endedProcess());
        const QStringList kept{QStringLiteral(".浏览记录.txt.vintrel-%1-0123abcd.tmp").arg(::getppid()),
                               QStringLiteral("浏览记录.txt.tmp"), QStringLiteral(".其他.txt.vintrel-%1-0123abcd.tmp").arg(endedProcess())};
        for (const QString &name : kept + QStringList{ended})
            WriteTestFile(dir_.filePath(name), "half");
        ReplaceExclusive(path_, "630");
        QCOMPARE(ReadTestFile(path_), QByteArray("630"));
        QStringList expected = kept + QStringList{positionName};
        expected.sort();
        // entryList sorts by name by default, hence the sorted expectation.
        QCOMPARE(entries(dir_), expected);
        for (const QString &name : kept)
            QCOMPARE(ReadTestFile(dir_.filePath(name)), QByteArray("half"));
    }

    void whatIsNoPositionFile_isNeitherReadNorReplaced_data()
    {
        QTest::addColumn<std::function<bool(const QString &)>>("make");
        QTest::addRow("pipe") << std::function([](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0666) == 0; });
        QTest::addRow("link to /dev/zero") << std::function([](const QString &p) { return QFile::link(QStringLiteral("/dev/zero"), p); });
        QTest::addRow("folder") << std::function([](const QString &p) { return QDir().mkdir(p); });
        QTest::addRow("device") << std::function([](const QString &p) {
            return ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        });
        // The link points to itself, so following it never reaches a file.
        QTest::addRow("link in a loop") << std::function([](const QString &p) { return QFile::link(p, p); });
    }

    void whatIsNoPositionFile_isNeitherReadNorReplaced()
    {
        QFETCH(std::function<bool(const QString &)>, make);
        // Some kinds cannot be made by every user; mknod of a character device usually needs
        // privilege.
        if (!make(path_))
            QSKIP("this kind of file cannot be made here");
        // Describing the object before and after shows that neither failed call altered it.
        const QString before = DescribeFile(path_);
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadShared(path_, bound));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceExclusive(path_, "5"));
        QCOMPARE(DescribeFile(path_), before);
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    void aFileLargerThanTheBound_isNotRead_butIsReplaced()
    {
        WriteTestFile(path_, QByteArray(bound, '0'));
        QCOMPARE(ReadShared(path_, bound).size(), bound);
        // Sparse: as large as a disk, and no room taken.
        QVERIFY(QFile::resize(path_, qint64(1) << 40));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadShared(path_, bound));
        ReplaceExclusive(path_, "5");
        QCOMPARE(ReadTestFile(path_), QByteArray("5"));
    }

    void aFolderThatTakesNoNewFile_getsTheFileWrittenInPlace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addRow("shorter") << QByteArray("630") << QByteArray("5");
        QTest::addRow("longer") << QByteArray("5") << QByteArray("\xFF\xFE" "6\0" "3\0" "0\0", 8);
    }

    // Mode 0555 keeps any new file out of the folder, and mode 0666 keeps the file itself
    // writable. The unchanged inode shows it was rewritten in place: "shorter" checks that the old
    // tail is cut off, and "longer" that the file grows.
    void aFolderThatTakesNoNewFile_getsTheFileWrittenInPlace()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        WriteTestFile(path_, before);
        setMode(path_, 0666);
        const ino_t file = statusOf(path_).st_ino;
        setMode(dir_.path(), 0555);
        const auto restore = qScopeGuard([&] { setMode(dir_.path(), 0700); });
        ReplaceExclusive(path_, after);
        QCOMPARE(ReadTestFile(path_), after);
        QCOMPARE(statusOf(path_).st_ino, file);
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    void aLinkedFile_isWrittenThroughAndTheLinkStays_data()
    {
        QTest::addColumn<bool>("targetFolderTakesNewFiles");
        QTest::addRow("replaced beside its target") << true;
        QTest::addRow("written in place") << false;
    }

    // path_ is a link into another folder. In both cases it stays a link to the same target, the
    // target gets the new bytes, and no temporary remains beside it.
    void aLinkedFile_isWrittenThroughAndTheLinkStays()
    {
        QFETCH(bool, targetFolderTakesNewFiles);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("position"));
        WriteTestFile(target, "5");
        QVERIFY(QFile::link(target, path_));
        if (!targetFolderTakesNewFiles)
            setMode(elsewhere.path(), 0555);
        const auto restore = qScopeGuard([&] { setMode(elsewhere.path(), 0700); });
        ReplaceExclusive(path_, "630");
        QCOMPARE(DescribeFile(path_), QStringLiteral("link to ") + target);
        QCOMPARE(ReadTestFile(target), QByteArray("630"));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("position")});
        QCOMPARE(ReadShared(path_, bound), QByteArray("630"));
    }

    void aFolderThatCannotBeListed_stillGivesAndTakesThePosition()
    {
        WriteTestFile(path_, "5");
        // Mode 0666, so that the user nobody in the root case can both read and write the file.
        setMode(path_, 0666);
        const QString path = path_;
        // Errors are turned into false rather than thrown, because in the root case work runs in a
        // child process and only its exit status comes back.
        QVERIFY(withoutListingTheFolder(dir_.path(), [path] {
            try {
                if (ReadShared(path, bound) != "5")
                    return false;
                ReplaceExclusive(path, "630");
                return true;
            } catch (const EFileError &) {
                return false;
            }
        }));
        QCOMPARE(ReadTestFile(path_), QByteArray("630"));
        QCOMPARE(entries(dir_), QStringList{positionName});
    }

    void aNewFile_getsTheUsualPermissions()
    {
        // With umask 022 a new file is expected to get 0644. The old mask is restored before the
        // check, so a failing QCOMPARE does not leave it changed.
        const mode_t previous = ::umask(022);
        ReplaceExclusive(path_, "5");
        ::umask(previous);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path_).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0644));
    }

    void aFileThatIsAFolder_cannotBeReplaced()
    {
        // A folder in the position file's place: the replace throws, the folder stays, and nothing
        // else appears beside it.
        QVERIFY(QDir(dir_.path()).mkdir(positionName));
        QVERIFY_THROWS_EXCEPTION(EFileError, ReplaceExclusive(path_, "5"));
        QVERIFY(QFileInfo(path_).isDir());
        QCOMPARE(entries(dir_), QStringList{positionName});
        QDir(dir_.path()).rmdir(positionName);
    }

private:
    // Created once for the test object and shared by every test; init checks it is valid.
    QTemporaryDir dir_;
    QString path_;
};

// The tests only need files and processes, so no application object is created.
QTEST_APPLESS_MAIN(TestSharedFilePosix)
#include "tst_sharedfile_posix.moc"
