#include "SkinStyle.h"

#include "SkinDescription.h"

#include <QFile>
#include <QImageReader>
#include <QMetaEnum>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace {

std::optional<TSkinDescription> readDescription(const QString &folder)
{
    QFile file(folder + QStringLiteral("/skin.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    return TSkinDescription::Parse(std::string_view(text.constData(), size_t(text.size())));
}

QString picturePath(const QString &folder, const std::string &file)
{
    return folder + u'/' + QString::fromStdString(file);
}

bool picturesReadable(const TSkinDescription &skin, const QString &folder)
{
    const std::vector<std::string> pictures = skin.Pictures();
    return std::all_of(pictures.begin(), pictures.end(),
                       [&folder](const std::string &file) { return QImageReader(picturePath(folder, file)).canRead(); });
}

QColor qtColour(const TSkinColour &colour)
{
    return QColor(colour.red, colour.green, colour.blue, colour.alpha);
}

// A colour as a style sheet writes it: rgba() for one that lets the part beneath show through.
QString styleColour(const TSkinColour &colour)
{
    if (colour.alpha == 255)
        return QString::fromStdString(SkinColourText(colour));
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red).arg(colour.green).arg(colour.blue).arg(colour.alpha);
}

// A value as a style sheet writes it: a colour, a number of pixels (the template adds the unit,
// which a border image's slices go without) or a picture's url. The description writes each
// kind in a form of its own, so the first reading that takes the value is the right one; a
// value the skin lacks throws std::out_of_range.
QString styleValue(const TSkinDescription &skin, const QString &folder, const std::string &part, const std::string &name)
{
    try {
        return styleColour(skin.Colour(part, name));
    } catch (const std::out_of_range &) {
    }
    try {
        return QString::number(skin.Number(part, name));
    } catch (const std::out_of_range &) {
    }
    return QStringLiteral("url(%1)").arg(picturePath(folder, skin.Picture(part, name)));
}

// The template of a section with each ${Part.Name} replaced by the skin's value; throws
// std::out_of_range for a placeholder it cannot fill.
QString filledSection(const QString &section, const TSkinDescription &skin, const QString &folder)
{
    QFile file(QStringLiteral(":/stylesheets/%1.qss").arg(section));
    if (!file.open(QIODevice::ReadOnly))
        throw std::out_of_range("The skin has no style sheet section " + section.toStdString());
    const QString sheetTemplate = QString::fromUtf8(file.readAll());
    static const QRegularExpression placeholder(QStringLiteral(R"(\$\{(\w+)\.(\w+)\})"));
    QString sheet;
    qsizetype copied = 0;
    const auto copyUpTo = [&](qsizetype end) {
        const QStringView between = QStringView(sheetTemplate).mid(copied, end - copied);
        if (between.contains(QStringLiteral("${")))
            throw std::out_of_range("A placeholder of the style sheet section " + section.toStdString() + " is malformed");
        sheet += between;
    };
    for (QRegularExpressionMatchIterator matches = placeholder.globalMatch(sheetTemplate); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        copyUpTo(match.capturedStart());
        sheet += styleValue(skin, folder, match.captured(1).toStdString(), match.captured(2).toStdString());
        copied = match.capturedEnd();
    }
    copyUpTo(sheetTemplate.size());
    return sheet;
}

// The description's colour roles; one this version of Qt does not know is left out, so a role
// that another window system's painter reads does not cost the whole skin.
QPalette palette(const TSkinDescription &skin)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QPalette palette;
    const auto apply = [&](const std::string &part, const auto &set) {
        for (const TSkinValue &written : skin.Values(part)) {
            const std::string &role = written.first;
            bool known = false;
            const int value = roles.keyToValue(role.c_str(), &known);
            if (known && value != QPalette::NoRole && value < QPalette::NColorRoles)
                set(QPalette::ColorRole(value), qtColour(skin.Colour(part, role)));
        }
    };
    apply("Palette", [&palette](QPalette::ColorRole role, const QColor &colour) { palette.setColor(role, colour); });
    apply("PaletteDisabled", [&palette](QPalette::ColorRole role, const QColor &colour) {
        palette.setColor(QPalette::Disabled, role, colour);
    });
    return palette;
}

SkinCaptionLook captionLook(const TSkinDescription &skin, const QString &folder)
{
    return {QIcon(picturePath(folder, skin.Picture("Caption", "Icon"))), skin.Number("Caption", "MarginLeft"),
            skin.Number("Caption", "MarginRight"), skin.Number("Caption", "ButtonSpacing")};
}

} // namespace

std::optional<SkinStyle> ReadSkinStyle(const QString &folder, const QStringList &sections)
{
    const std::optional<TSkinDescription> skin = readDescription(folder);
    if (!skin || !picturesReadable(*skin, folder))
        return std::nullopt;
    try {
        SkinStyle style {QString(), palette(*skin), captionLook(*skin, folder)};
        for (const QString &section : sections)
            style.styleSheet += filledSection(section, *skin, folder);
        return style;
    } catch (const std::out_of_range &) {
        return std::nullopt;
    }
}
