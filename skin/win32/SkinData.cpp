#include "SkinData.h"

#include "Forms.h"
#include "Palette.h"
#include "Skin.h"
#include "SkinService.h"

namespace {

std::vector<std::string_view> setMembers(std::string_view value)
{
    std::vector<std::string_view> members;
    while (!value.empty()) {
        const size_t comma = value.find(',');
        members.push_back(value.substr(0, comma));
        value.remove_prefix(comma == std::string_view::npos ? value.size() : comma + 1);
    }
    return members;
}

bool storedBoolean(std::string_view value)
{
    if (value != "True" && value != "False")
        throw EPropertyError(u"Not a stored truth value: " + Utf8Decode(value));
    return value == "True";
}

const TForm &owningForm(const TComponent &owner)
{
    const auto *form = dynamic_cast<const TForm *>(&owner);
    if (!form)
        throw EPropertyError(u"The skin belongs to a form");
    return *form;
}

} // namespace

TSkinData::TSkinData(TComponent &form) : form_(owningForm(form))
{
}

TSkinData::~TSkinData()
{
    if (service_)
        ResetPalette();
}

void TSkinData::SetProperty(std::string_view name, std::string_view value)
{
    if (name == "Active") {
        active_ = storedBoolean(value);
    } else if (name == "SkinStream") {
        skinStream_ = Utf8Decode(value);
    } else if (name == "SkinControls") {
        choices_.kinds = 0;
        for (std::string_view kind : setMembers(value))
            choices_.kinds |= SkinKindOf(kind);
    } else if (name == "Options") {
        const std::vector<std::string_view> options = setMembers(value);
        const auto has = [&options](std::string_view option) {
            return std::find(options.begin(), options.end(), option) != options.end();
        };
        choices_.buttonHints = has("xoCaptionButtonHint");
        choices_.focusRect = !has("xoNoFocusRect");
    } else if (name == "MenuUpdate" || name == "MenuMerge") {
        // The program has no menu bar for these to act on.
        storedBoolean(value);
    } else if (name != "DisableTag" && name != "Skin3rd" && name != "SkinFormtype" && name != "Version") {
        // No control carries a tag, no other pack's class is on the window, and the skin
        // serves every window of the thread: these settings change nothing here.
        throw EPropertyError(u"Unknown property " + Utf8Decode(name));
    }
}

void TSkinData::Loaded()
{
    if (!active_)
        return;
    HDC screen = GetDC(nullptr);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const TSkin *skin = SharedSkin(skinStream_, dotsPerInch);
    if (!skin) {
        // Nothing to draw with: every window keeps the standard look, and nothing is reported.
        active_ = false;
        return;
    }
    // What the program draws itself takes the skin's colours, as every control does.
    for (const TSkinValue &role : skin->Description().Values("Palette"))
        SetPaletteColour(role.first, skin->Colour("Palette", role.first));
    service_ = std::make_unique<TSkinService>(*skin, choices_);
    service_->SkinWindowTree(form_.Handle());
}
