// A form's stored layout, generated at build time from the window's Designer file: every
// component with its class, parent and stored properties, and the events wired to the form's
// handlers by name. Each window system builds the form from this one table, so no place, size
// or caption is written in code. Property names and values are described in platform/README.md.
#pragma once

#include <cstddef>
#include <string_view>

template <class Item>
struct TLayoutList
{
    const Item *items = nullptr;
    std::size_t count = 0;

    const Item *begin() const { return items; }
    const Item *end() const { return items + count; }
};

struct TLayoutProperty
{
    std::string_view name;
    // UTF-8 text; a list holds one item per line.
    std::string_view value;
    // Set for a value that the program keeps elsewhere (the built-in catalogue): it gives
    // that value, in UTF-8, in place of value.
    std::string_view (*linked)() = nullptr;

    std::string_view Value() const { return linked ? linked() : value; }
};

// The handler of the form, by name, that runs for the component's event.
struct TLayoutEvent
{
    std::string_view event;
    std::string_view handler;
};

struct TLayoutComponent
{
    std::string_view className;
    std::string_view name;
    // The row of the parent in the form's components; -1 for the form itself.
    int parent;
    TLayoutList<TLayoutProperty> properties;
    TLayoutList<TLayoutEvent> events;
};

struct TFormLayout
{
    std::string_view name;
    TLayoutList<TLayoutProperty> properties;
    TLayoutList<TLayoutEvent> events;
    // In creation order: a parent comes before its children, and the children of one parent
    // come in their tab order.
    TLayoutList<TLayoutComponent> components;
};
