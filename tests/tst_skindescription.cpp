// The skin's description: the shipped one is a whole skin whose pictures are all there, and a
// description that lacks a part or writes a value wrongly yields no skin at all, so that no
// window is drawn half skinned.
#include <QFile>
#include <QSize>
#include <QTest>

#include "SkinDescription.h"
#include "SkinText.h"

namespace {

QByteArray shippedText()
{
    QFile file(QStringLiteral(VINTREL_SKIN_DIR "/skin.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::optional<TSkinDescription> parse(const QByteArray &text)
{
    return TSkinDescription::Parse(std::string_view(text.constData(), size_t(text.size())));
}

// The shipped description with one line changed.
QByteArray changed(const QByteArray &part, const QByteArray &from, const QByteArray &to)
{
    return ChangedSkinLine(shippedText(), part, from, to);
}

// The width and height a PNG file's header gives; empty for anything else.
QSize pngSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(24);
    if (header.size() < 24 || !header.startsWith("\x89PNG\r\n\x1a\n") || header.mid(12, 4) != "IHDR")
        return {};
    const auto number = [&header](int at) {
        return int(quint8(header[at])) << 24 | int(quint8(header[at + 1])) << 16 | int(quint8(header[at + 2])) << 8
            | int(quint8(header[at + 3]));
    };
    return {number(16), number(20)};
}

} // namespace

class TestSkinDescription : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shipped_isWholeSkinWithItsPictures()
    {
        const std::optional<TSkinDescription> skin = parse(shippedText());
        QVERIFY(skin);
        QCOMPARE(skin->Colour("Caption", "Top"), (TSkinColour {0x9a, 0x6a, 0x3e, 255}));
        QCOMPARE(skin->Colour("Caption", "ButtonPressed"), (TSkinColour {0x28, 0x14, 0x05, 0x46}));
        QCOMPARE(skin->Number("Caption", "Height"), 26);
        QCOMPARE(skin->Picture("Frame", "Picture"), std::string("frame.png"));
        QVERIFY(!skin->Values("Palette").empty());
        for (const std::string &picture : skin->Pictures())
            QVERIFY2(QFile::exists(QStringLiteral(VINTREL_SKIN_DIR "/") + QString::fromStdString(picture)), picture.c_str());
    }

    // A screen of more dots per inch draws each picture from its version twice as large.
    void pictures_haveSharpVersionsTwiceAsLarge()
    {
        const std::optional<TSkinDescription> skin = parse(shippedText());
        QVERIFY(skin);
        for (const std::string &picture : skin->Pictures()) {
            const QString name = QString::fromStdString(picture);
            const QSize size = pngSize(QStringLiteral(VINTREL_SKIN_DIR "/") + name);
            const QSize larger = pngSize(QStringLiteral(VINTREL_SKIN_DIR "/") + name.chopped(4) + QStringLiteral("@2x.png"));
            QVERIFY2(!size.isEmpty(), qPrintable(name));
            QCOMPARE(larger, size * 2);
        }
    }

    void broken_yieldsNoSkin_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a part missing") << shippedText().replace("[Caption]", "[Captions]");
        QTest::newRow("a value missing") << changed("Button", "Focus=", "");
        QTest::newRow("colour without #") << changed("Tab", "Text=", "Text=4a3422");
        QTest::newRow("colour too short") << changed("Tab", "Text=", "Text=#4a342");
        QTest::newRow("colour not hex") << changed("Tab", "Text=", "Text=#4a34zz");
        QTest::newRow("size not a number") << changed("Caption", "Height=", "Height=26px");
        QTest::newRow("size negative") << changed("Frame", "Border=", "Border=-4");
        QTest::newRow("size beyond any window part") << changed("Frame", "Border=", "Border=99999");
        QTest::newRow("picture a path") << changed("Frame", "Picture=", "Picture=../../etc/frame.png");
        QTest::newRow("picture a hidden file") << changed("Caption", "Icon=", "Icon=.png");
        QTest::newRow("picture not png") << changed("Caption", "Close=", "Close=close.svg");
        QTest::newRow("part never closed") << shippedText().replace("[Menu]", "[Menu");
        QTest::newRow("value before any part") << "Colour=#ffffff\n" + shippedText();
        QTest::newRow("line without =") << changed("StatusBar", "Padding=", "Padding");
    }

    void broken_yieldsNoSkin()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!parse(text));
    }

    void laterValue_wins()
    {
        const std::optional<TSkinDescription> skin = parse(shippedText() + "\n[Caption]\nHeight=30\n");
        QVERIFY(skin);
        QCOMPARE(skin->Number("Caption", "Height"), 30);
    }

    void windowsLineBreaksAndBlanks_areRead()
    {
        QByteArray text = shippedText().replace("Height=26", "Height = 26 ");
        text.replace('\n', "\r\n");
        const std::optional<TSkinDescription> skin = parse(text);
        QVERIFY(skin);
        QCOMPARE(skin->Number("Caption", "Height"), 26);
    }

    void valueNoPainterNeeds_throws()
    {
        const std::optional<TSkinDescription> skin = parse(shippedText());
        QVERIFY(skin);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, skin->Colour("Caption", "Sparkle"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, skin->Number("Caption", "Top"));
    }

    void colourText_roundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque") << "#9a6a3e";
        QTest::newRow("translucent") << "#28140546";
    }

    void colourText_roundTrips()
    {
        QFETCH(QString, text);
        const std::optional<TSkinColour> colour = ParseSkinColour(text.toStdString());
        QVERIFY(colour);
        QCOMPARE(QString::fromStdString(SkinColourText(*colour)), text);
        QVERIFY(ParseSkinColour("#9A6A3E"));
    }
};

QTEST_APPLESS_MAIN(TestSkinDescription)
#include "tst_skindescription.moc"
