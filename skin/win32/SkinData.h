// The skin component. Once the window is loaded it serves the program's thread: the window, every
// control on it and every top-level window the thread opens later (message boxes too) are drawn
// with the built-in skin its stored settings name. Only the look changes: sizes and places of
// the controls, and all behaviour, stay as they are. When the skin yields nothing, Active turns
// false and every window keeps the system's standard look.
#pragma once

#include "Classes.h"
#include "ComponentClasses.h"
#include "Controls.h"
#include "SkinChoices.h"

#include <memory>

class TForm;
class TSkinService;

class TSkinData : public TComponent, public TStoredProperties
{
public:
    // The skin belongs to a form, whose window it draws; any other owner throws EPropertyError.
    explicit TSkinData(TComponent &form);
    ~TSkinData() override;

    void SetProperty(std::string_view name, std::string_view value) override;
    void Loaded() override;

    bool Active() const { return active_; }
    const String &SkinStream() const { return skinStream_; }
    const TSkinChoices &Choices() const { return choices_; }

private:
    const TForm &form_;
    bool active_ = false;
    String skinStream_;
    TSkinChoices choices_;
    std::unique_ptr<TSkinService> service_;
};

// The layout names the skin as a component of the form, whose window it then draws. Registered
// wherever this header is included (the window that holds a skin includes it), so no linker
// can leave it out.
inline const TRegisteredClass SkinDataClass {"TSkinData", [](TComponent &form) -> std::unique_ptr<TComponent> {
                                                 return std::make_unique<TSkinData>(form);
                                             }};
