// The base classes of everything a form holds, the events that connect its controls to the
// program's handlers, and string lists: the shape every list of lines in the program has,
// whether it lives in memory or in a list control.
#pragma once

#include "SysUtils.h"

#include <any>
#include <functional>
#include <string_view>
#include <vector>

class TObject
{
public:
    virtual ~TObject() = default;
};

// An event handler bound to its form: a plain callable, run where the control delivers
// the event. Controls hold their events as public members (OnClick, ...).
using TNotifyEvent = std::function<void(TObject *Sender)>;

// A handler taken from a form by name, not yet known to fit an event: it holds a
// std::function of the handler's own signature.
using TMethod = std::any;

// Raised when a stored layout names an event, handler, field or class that does not fit.
class EPropertyError : public Exception
{
public:
    using Exception::Exception;
};

// Gives event the handler that method holds; throws EPropertyError when their signatures differ.
template <class Event>
void AssignEvent(Event &event, const TMethod &method, std::string_view eventName)
{
    const Event *handler = std::any_cast<Event>(&method);
    if (!handler)
        throw EPropertyError(u"Invalid handler for event " + Utf8Decode(eventName));
    event = *handler;
}

// A part of a form, created with it from its stored layout. Loaded runs once the whole form
// is built, before its OnCreate.
class TComponent : public TObject
{
public:
    virtual void Loaded() { }
    // Wires the stored event of that name; the base knows no events and throws EPropertyError.
    virtual void SetEvent(std::string_view event, const TMethod &method);
};

// A component the user can click: buttons, labels and lists.
class TControl : public TComponent
{
public:
    TNotifyEvent OnClick;
    void SetEvent(std::string_view event, const TMethod &method) override;

protected:
    // Runs OnClick, if a handler is set, with this control as the sender.
    void DoClick();
};

class EListError : public Exception
{
public:
    using Exception::Exception;
};

class TStrings
{
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // Appends at the end; returns the new row's index.
    virtual int Add(const String &text) = 0;

    // The row at index; any index outside 0..Count()-1 throws EListError.
    String Strings(int index) const;
    String operator[](int index) const { return Strings(index); }

protected:
    TStrings() = default;
    TStrings(const TStrings &) = default;
    TStrings &operator=(const TStrings &) = default;

    // Row access once the index is known to be valid.
    virtual String Get(int index) const = 0;
};

// The error of a row index outside a list: "List index out of bounds (5)".
EListError ListIndexError(int index);

// The lines of a UTF-8 text, split at LF; empty lines are skipped.
std::vector<String> Utf8Lines(std::string_view utf8);

// An unsorted in-memory list that keeps duplicates and empty rows as they come.
class TStringList final : public TStrings
{
public:
    TStringList() = default;
    explicit TStringList(std::vector<String> rows) : rows_(std::move(rows)) { }

    int Count() const override { return static_cast<int>(rows_.size()); }
    int Add(const String &text) override;
    const std::vector<String> &Rows() const { return rows_; }

protected:
    String Get(int index) const override { return rows_[size_t(index)]; }

private:
    std::vector<String> rows_;
};
