// A skin as Qt paints it. Every colour, size and picture comes from the skin's description and
// the pictures beside it; the style sheet templates say only how Qt draws each part, with a
// placeholder ${Part.Name} wherever the description gives the value.
#pragma once

#include "SkinCaption.h"

#include <QPalette>
#include <QString>
#include <QStringList>

#include <optional>

struct SkinStyle
{
    // The templates' sections filled in, in the order asked for.
    QString styleSheet;
    // The description's colour roles, then what changes for disabled controls.
    QPalette palette;
    SkinCaptionLook caption;
};

// The skin whose description and pictures are in folder, with the style sheet of the sections
// named. None when the folder holds no whole skin: the description is missing or incomplete, a
// picture it names is missing or unreadable, or a template names a value it lacks.
std::optional<SkinStyle> ReadSkinStyle(const QString &folder, const QStringList &sections);
