// The skin on the real window: its stored settings, the frame and caption it draws around
// every top-level window (the error box too), the caption buttons and the system menu, the
// focus rectangle, the colours it takes from the skin's description alone, and the standard
// look when the skin yields nothing or is switched off.
#include "TestApplication.h"
#include "MainWindowFixture.h"
#include "SkinData.h"
#include "SkinText.h"
#include "TestFiles.h"

#include <QDir>
#include <QMenu>
#include <QMetaEnum>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

QWidget *part(const QWidget &window, const char *name)
{
    return window.findChild<QWidget *>(QString::fromLatin1(name));
}

QString captionTitle(const QWidget &window)
{
    const auto *title = window.findChild<QLabel *>(QStringLiteral("SkinCaptionTitle"));
    return title ? title->text() : QString();
}

bool hasStandardLook(const QWidget &window)
{
    return !window.windowFlags().testFlag(Qt::FramelessWindowHint) && !part(window, "SkinFrame")
        && window.contentsMargins().isNull() && qApp->styleSheet().isEmpty();
}

// Runs check on the next modal window or popup as soon as it is up, while the caller's own
// event loop (a message box's or a menu's) is running.
void whenOpened(QWidget *(*opened)(), std::function<void(QWidget &)> check)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, opened, check] {
        if (QWidget *window = opened(); window && window->isVisible()) {
            poll->deleteLater();
            poll->stop();
            check(*window);
        }
    });
    poll->start(20);
}

const QString shippedSkin = QStringLiteral(":/skin/parchment");

// A copy of the embedded skin in folder, with the file name holding content instead; a null
// content leaves the file out.
void copySkin(const QString &folder, const QString &name, const QByteArray &content)
{
    for (const QString &file : QDir(shippedSkin).entryList(QDir::Files)) {
        if (file != name)
            QVERIFY(QFile::copy(shippedSkin + u'/' + file, folder + u'/' + file));
    }
    if (!content.isNull())
        WriteTestFile(folder + u'/' + name, content);
}

QByteArray shippedDescription()
{
    return ReadTestFile(shippedSkin + QStringLiteral("/skin.ini"));
}

} // namespace

class TestSkin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { form_.reset(); }

    void settings_asStored()
    {
        form_ = showMainWindow(true, programDir_.path());
        const TSkinData *skin = form_->SkinData1;
        QCOMPARE(skin->parent(), form_.get());
        QVERIFY(skin->Active());
        QCOMPARE(skin->DisableTag(), 99);
        const TSkinData::TSkinControls all = TSkinData::TSkinControls::fromInt((1 << 22) - 1);
        QCOMPARE(skin->SkinControls(), all & ~TSkinData::TSkinControls(TSkinData::xcMenuItem | TSkinData::xcFastReport));
        QCOMPARE(skin->Options(), TSkinData::xoPreview | TSkinData::xoToolbarBK | TSkinData::xoCaptionButtonHint);
        QVERIFY(skin->Skin3rd().contains(QStringLiteral("TCategoryButtons=scrollbar")));
        QCOMPARE(skin->SkinFormtype(), TSkinData::sfMainform);
        QCOMPARE(skin->Version(), QStringLiteral("5.60.03.29"));
        QVERIFY(skin->MenuUpdate());
        QVERIFY(!skin->MenuMerge());
    }

    void mainWindow_getsFrameAndCaption()
    {
        form_ = showMainWindow(true, programDir_.path());
        QVERIFY(QTest::qWaitForWindowExposed(form_->window()));
        const QWidget &window = *form_->window();
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(captionTitle(window), QStringLiteral("Vintrel1.0.20131109"));
        QVERIFY(part(window, "SkinMinimize"));
        QVERIFY(part(window, "SkinClose"));
        // The icon with the system menu, minimise and close: no maximise button.
        QCOMPARE(part(window, "SkinCaption")->findChildren<QToolButton *>().size(), 3);
        // The frame lies around the client area, which keeps its size.
        QCOMPARE(part(window, "SkinFrame")->geometry(), window.rect());
        QCOMPARE(form_->geometry(), window.rect() - window.contentsMargins());
    }

    void captionButtons_nameThemselvesUnderThePointer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::newRow("minimise") << "SkinMinimize" << "Minimize";
        QTest::newRow("close") << "SkinClose" << "Close";
    }

    void captionButtons_nameThemselvesUnderThePointer()
    {
        QFETCH(QString, button);
        QFETCH(QString, hint);
        form_ = showMainWindow(true, programDir_.path());
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
        QTest::mouseMove(form_->window()->findChild<QWidget *>(button));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
        QTest::mouseMove(form_->Label2);
    }

    void captionButtons_minimiseAndClose()
    {
        form_ = showMainWindow(true, programDir_.path());
        QWidget &window = *form_->window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(part(window, "SkinMinimize"), Qt::LeftButton);
        QVERIFY(window.isMinimized());
        window.showNormal();
        QTest::mouseClick(part(window, "SkinClose"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void systemMenu_opensFromTheIconAndCloses()
    {
        form_ = showMainWindow(true, programDir_.path());
        QWidget &window = *form_->window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mousePress(part(window, "SkinSystemMenuButton"), Qt::LeftButton);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("SystemMenu"));
        menu->actions().constLast()->trigger();
        QTRY_VERIFY(!window.isVisible());
    }

    void skinPalette_setsEveryColour_data()
    {
        QTest::addColumn<QPalette::ColorRole>("role");
        const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
        for (int i = 0; i < QPalette::NColorRoles; ++i) {
            if (i != QPalette::NoRole)
                QTest::newRow(roles.valueToKey(i)) << QPalette::ColorRole(i);
        }
    }

    void skinPalette_setsEveryColour()
    {
        // Whatever the desktop's palette holds, none of it shows through the skin's.
        QFETCH(QPalette::ColorRole, role);
        const QPalette desktop = QApplication::palette();
        QApplication::setPalette(QPalette(Qt::magenta, Qt::magenta, Qt::magenta, Qt::magenta, Qt::magenta, Qt::magenta,
                                          Qt::magenta, Qt::magenta, Qt::magenta));
        TSkinData skin;
        skin.setSkinStream(shippedSkin);
        const std::optional<SkinStyle> style = skin.Style();
        QApplication::setPalette(desktop);
        QVERIFY(style);
        const QPalette &parchment = style->palette;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QVERIFY2(parchment.color(group, role) != QColor(Qt::magenta), qPrintable(QString::number(group)));
    }

    void errorBox_getsTheSkinToo()
    {
        form_ = showMainWindow(true, programDir_.path());
        bool framed = false;
        QString title;
        bool minimisable = true;
        whenOpened(QApplication::activeModalWidget, [&](QWidget &box) {
            framed = box.windowFlags().testFlag(Qt::FramelessWindowHint) && part(box, "SkinFrame");
            title = captionTitle(box);
            minimisable = part(box, "SkinMinimize");
            QTest::mouseClick(part(box, "SkinClose"), Qt::LeftButton);
        });
        Application->ShowException(u"List index out of bounds (1)");
        QVERIFY(framed);
        QCOMPARE(title, QStringLiteral("Vintrel"));
        QVERIFY(!minimisable);
    }

    void focusedButton_showsAFocusRectangle()
    {
        // The standard look shows it only once the keyboard has been used; the skin always does.
        form_ = showMainWindow(true, programDir_.path());
        QVERIFY(QTest::qWaitForWindowActive(form_->window()));
        QCOMPARE(QApplication::focusWidget(), form_->Button1);
        const QImage focused = form_->Button1->grab().toImage();
        form_->Button2->setFocus();
        QVERIFY(form_->Button1->grab().toImage() != focused);
    }

    void noWholeSkin_keepsTheStandardLook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("description missing") << "skin.ini" << QByteArray();
        QTest::newRow("description incomplete") << "skin.ini" << ChangedSkinLine(shippedDescription(), "Caption", "CloseHover=", "");
        QTest::newRow("palette colour malformed") << "skin.ini" << ChangedSkinLine(shippedDescription(), "Palette", "Link=", "Link=#7a3b1");
        QTest::newRow("picture missing") << "frame.png" << QByteArray();
        QTest::newRow("picture unreadable") << "close.png" << QByteArray("no picture");
    }

    void noWholeSkin_keepsTheStandardLook()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        const QTemporaryDir skinDir;
        copySkin(skinDir.path(), file, content);
        showWithSkin(skinDir.path());
        QVERIFY(QTest::qWaitForWindowExposed(form_->window()));
        QVERIFY(!form_->SkinData1->Active());
        QVERIFY(hasStandardLook(*form_->window()));
        QCOMPARE(form_->pos(), QPoint(0, 0));
    }

    void descriptionColour_isThePaintedColour_data()
    {
        QTest::addColumn<QByteArray>("skinPart");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("row");
        // The top row of the caption's gradient, and the status panel just inside its border.
        QTest::newRow("caption's top") << QByteArray("Caption") << QByteArray("Top") << 0;
        QTest::newRow("status panel's ground") << QByteArray("StatusBar") << QByteArray("Background") << 1;
    }

    void descriptionColour_isThePaintedColour()
    {
        // The skin's colours come from its description and nowhere else: one changed there is
        // the colour the part is painted in.
        QFETCH(QByteArray, skinPart);
        QFETCH(QByteArray, name);
        QFETCH(int, row);
        const QColor changed(0x20, 0xc0, 0x60);
        const QTemporaryDir skinDir;
        copySkin(skinDir.path(), QStringLiteral("skin.ini"),
                 ChangedSkinLine(shippedDescription(), skinPart, name + '=', name + '=' + changed.name().toLatin1()));
        showWithSkin(skinDir.path());
        QVERIFY(QTest::qWaitForWindowExposed(form_->window()));
        QVERIFY(form_->SkinData1->Active());
        // The last status panel holds no text.
        QWidget *painted = skinPart == "Caption" ? part(*form_->window(), "SkinCaption")
                                                 : form_->StatusBar1->findChildren<QLabel *>().constLast();
        const QColor pixel = painted->grab().toImage().pixelColor(painted->width() / 2, row);
        // A gradient's top row leans the least bit towards its bottom colour.
        QVERIFY2(std::abs(pixel.red() - changed.red()) <= 3 && std::abs(pixel.green() - changed.green()) <= 3
                     && std::abs(pixel.blue() - changed.blue()) <= 3,
                 qPrintable(pixel.name()));
    }

    void switchedOff_givesEveryWindowItsStandardLookBack()
    {
        form_ = showMainWindow(true, programDir_.path());
        QVERIFY(QTest::qWaitForWindowExposed(form_->window()));
        form_->SkinData1->setActive(false);
        QVERIFY(hasStandardLook(*form_->window()));
        QCOMPARE(form_->window()->size(), form_->size());
    }

    void styleSheet_hasASectionForEachKindSkinned()
    {
        TSkinData skin;
        skin.setSkinStream(shippedSkin);
        skin.setSkinControls(TSkinData::xcTab);
        const QString tabsOnly = skin.Style()->styleSheet;
        QVERIFY(tabsOnly.contains(QStringLiteral("#SkinCaption")));
        QVERIFY(tabsOnly.contains(QStringLiteral("TPageControl QTabBar")));
        QVERIFY(!tabsOnly.contains(QStringLiteral("QPushButton")));
        skin.setSkinControls(TSkinData::xcButton | TSkinData::xcScrollbar);
        QVERIFY(skin.Style()->styleSheet.contains(QStringLiteral("QPushButton")));
        QVERIFY(skin.Style()->styleSheet.contains(QStringLiteral("QScrollBar")));
    }

    void styleSheet_isFilledInWhole()
    {
        TSkinData skin;
        skin.setSkinStream(shippedSkin);
        skin.setSkinControls(TSkinData::TSkinControls::fromInt((1 << 22) - 1));
        const QString sheet = skin.Style()->styleSheet;
        QVERIFY(!sheet.contains(u'$'));
        // Qt reads eight hexadecimal digits as #aarrggbb: a translucent colour must reach it in
        // another form, or its channels would be mixed up.
        QVERIFY(!sheet.contains(QRegularExpression(QStringLiteral("#[0-9a-fA-F]{8}\\b"))));
        QVERIFY(sheet.contains(QStringLiteral("rgba(40, 20, 5, 70)")));
        QVERIFY(sheet.contains(QStringLiteral("url(:/skin/parchment/frame.png)")));
    }

private:
    void showWithSkin(const QString &skinFolder)
    {
        Application->SetExeNameForTesting(ToString(programDir_.filePath(QStringLiteral("Vintrel"))));
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->SkinData1->setSkinStream(skinFolder);
        form_->DoCreate();
        form_->Show();
    }

    QTemporaryDir programDir_;
    std::unique_ptr<TForm1> form_;
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestSkin>(argc, argv, ErrorBoxMode::Real);
}

#include "tst_skin.moc"
