// The skin of the program, painted by Qt: one component on the main window that holds the skin
// settings and names the embedded skin. Once the window is loaded it serves the whole
// application: every top-level window, message boxes included, gets the skin's frame and
// caption, and the kinds of control it skins take the skin's look. Only the look changes; sizes
// and places of the controls, and all behaviour, stay as they are.
#pragma once

#include "Classes.h"
#include "ComponentClasses.h"
#include "SkinCaption.h"
#include "SkinStyle.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

class QWidget;
class SkinFrame;

class TSkinData : public QObject, public TComponent
{
    Q_OBJECT
    // Skinning on once the window has loaded; it falls back to off when the skin yields nothing.
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    // A control whose tag is this number is to be left unskinned.
    Q_PROPERTY(int DisableTag READ DisableTag WRITE setDisableTag)
    Q_PROPERTY(TSkinControls SkinControls READ SkinControls WRITE setSkinControls)
    Q_PROPERTY(TSkinOptions Options READ Options WRITE setOptions)
    // Control classes of other packs and the kind of skin each gets, as "class=kind".
    Q_PROPERTY(QStringList Skin3rd READ Skin3rd WRITE setSkin3rd)
    Q_PROPERTY(TSkinFormType SkinFormtype READ SkinFormtype WRITE setSkinFormtype)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)
    Q_PROPERTY(bool MenuUpdate READ MenuUpdate WRITE setMenuUpdate)
    Q_PROPERTY(bool MenuMerge READ MenuMerge WRITE setMenuMerge)
    // The embedded skin: the resource folder that holds its description and pictures.
    Q_PROPERTY(QString SkinStream READ SkinStream WRITE setSkinStream)

public:
    // The kinds of control a skin can draw.
    enum TSkinControlType {
        xcMainMenu = 1 << 0,
        xcPopupMenu = 1 << 1,
        xcToolbar = 1 << 2,
        xcControlbar = 1 << 3,
        xcCombo = 1 << 4,
        xcCheckBox = 1 << 5,
        xcRadioButton = 1 << 6,
        xcProgress = 1 << 7,
        xcScrollbar = 1 << 8,
        xcEdit = 1 << 9,
        xcButton = 1 << 10,
        xcBitBtn = 1 << 11,
        xcSpeedButton = 1 << 12,
        xcSpin = 1 << 13,
        xcPanel = 1 << 14,
        xcGroupBox = 1 << 15,
        xcStatusBar = 1 << 16,
        xcTab = 1 << 17,
        xcTrackBar = 1 << 18,
        xcSystemMenu = 1 << 19,
        xcMenuItem = 1 << 20,
        xcFastReport = 1 << 21,
    };
    Q_DECLARE_FLAGS(TSkinControls, TSkinControlType)
    Q_FLAG(TSkinControls)

    enum TSkinOption {
        xoPreview = 1 << 0,
        xoToolbarBK = 1 << 1,
        // A tooltip names the caption button under the pointer.
        xoCaptionButtonHint = 1 << 2,
        xoTransparent = 1 << 3,
        xoNoFocusRect = 1 << 4,
    };
    Q_DECLARE_FLAGS(TSkinOptions, TSkinOption)
    Q_FLAG(TSkinOptions)

    // Which windows the component serves; sfMainform: all windows of the application.
    enum TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog, sfDLL };
    Q_ENUM(TSkinFormType)

    explicit TSkinData(QObject *parent = nullptr);
    ~TSkinData() override;

    void Loaded() override;

    bool Active() const { return active_; }
    void setActive(bool active);
    int DisableTag() const { return disableTag_; }
    void setDisableTag(int tag) { disableTag_ = tag; }
    TSkinControls SkinControls() const { return skinControls_; }
    void setSkinControls(TSkinControls kinds) { skinControls_ = kinds; }
    TSkinOptions Options() const { return options_; }
    void setOptions(TSkinOptions options) { options_ = options; }
    const QStringList &Skin3rd() const { return skin3rd_; }
    void setSkin3rd(const QStringList &rows) { skin3rd_ = rows; }
    TSkinFormType SkinFormtype() const { return skinFormtype_; }
    void setSkinFormtype(TSkinFormType type) { skinFormtype_ = type; }
    const QString &Version() const { return version_; }
    void setVersion(const QString &version) { version_ = version; }
    bool MenuUpdate() const { return menuUpdate_; }
    void setMenuUpdate(bool update) { menuUpdate_ = update; }
    bool MenuMerge() const { return menuMerge_; }
    void setMenuMerge(bool merge) { menuMerge_ = merge; }
    const QString &SkinStream() const { return skinStream_; }
    void setSkinStream(const QString &folder) { skinStream_ = folder; }

    // The look the embedded skin yields: the style sheet for the window frame and the kinds of
    // control skinned, and the colours it gives every control, every role of every state among
    // them, so that the desktop's own palette, light or dark, shows through nowhere. None when
    // the skin yields nothing to draw with.
    std::optional<SkinStyle> Style() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void stop();
    void skinWindow(QWidget &window);

    bool active_ = false;
    bool loaded_ = false;
    bool serving_ = false;
    int disableTag_ = 99;
    TSkinControls skinControls_ = {xcMainMenu, xcPopupMenu, xcToolbar, xcControlbar, xcCombo, xcCheckBox, xcRadioButton,
                                   xcProgress, xcScrollbar, xcEdit, xcButton, xcBitBtn, xcSpeedButton, xcSpin,
                                   xcPanel, xcGroupBox, xcStatusBar, xcTab, xcTrackBar, xcSystemMenu};
    TSkinOptions options_ = {xoPreview, xoToolbarBK, xoCaptionButtonHint};
    QStringList skin3rd_;
    TSkinFormType skinFormtype_ = sfMainform;
    QString version_ = QStringLiteral("5.60.03.29");
    bool menuUpdate_ = true;
    bool menuMerge_ = false;
    QString skinStream_;
    SkinCaptionLook captionLook_;
    std::vector<QPointer<SkinFrame>> frames_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSkinData::TSkinControls)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSkinData::TSkinOptions)

// The layout names the skin as a component of the form, whose window it then draws. Registered
// wherever this header is included (the window that holds a skin includes it), so no linker
// can leave it out.
inline const TRegisteredClass SkinDataClass {"TSkinData", [](TComponent &) -> std::unique_ptr<TComponent> {
                                                 return std::make_unique<TSkinData>();
                                             }};
