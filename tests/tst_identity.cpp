// The icon that windows carry and the desktop entry they name.
#include "ProgramIdentity.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

class TestIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A QWidget with no icon of its own reports the application's icon, so the windows below show
    // what this call set.
    void initTestCase() { SetProgramIdentity(); }

    void windowsCarryTheDrawnIcon()
    {
        QWidget window;
        const QIcon icon = window.windowIcon();
        const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
        // The icon must hold exactly these seven sizes.
        QCOMPARE(icon.availableSizes().size(), sizes.size());
        for (int size : sizes) {
            const QImage drawn(QStringLiteral(VINTREL_ICON_DIR "/png/Vintrel-%1.png").arg(size));
            QVERIFY2(!drawn.isNull(), qPrintable(QString::number(size)));
            const auto format = QImage::Format_ARGB32_Premultiplied;
            // Both images are brought to one format, so the comparison is pixel for pixel.
            QCOMPARE(icon.pixmap(QSize(size, size)).toImage().convertToFormat(format), drawn.convertToFormat(format));
        }
    }

    void desktopFileNameNamesTheDesktopEntry()
    {
        const QFileInfo entry(QStringLiteral(VINTREL_DESKTOP_ENTRY));
        QVERIFY2(entry.exists(), qPrintable(entry.filePath()));
        // The desktop file name has no suffix: a name "x" must match an entry file "x.desktop".
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), entry.fileName());
    }
};

QTEST_MAIN(TestIdentity)
#include "tst_identity.moc"
