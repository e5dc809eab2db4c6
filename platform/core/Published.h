// What a form class offers its stored layout, like the published section of a class: the
// fields that receive its components and the handlers that its events run, both by name.
// The form's unit lists them once; a window system's form loader binds through them.
#pragma once

#include "Classes.h"

#include <vector>

class TPublished
{
public:
    struct Field
    {
        std::string_view name;
        // Stores the component in the form's field; false when it is not of the field's class.
        std::function<bool(TObject &form, TObject &component)> bind;
    };
    struct Method
    {
        std::string_view name;
        // The form's handler, bound to form, as a std::function of the handler's signature.
        std::function<TMethod(TObject &form)> bind;
    };

    TPublished(std::vector<Field> fields, std::vector<Method> methods)
        : fields_(std::move(fields)), methods_(std::move(methods))
    {
    }

    // Stores component in the field of that name, if the form has one. A component of
    // another class than the field's throws EPropertyError.
    void BindField(TObject &form, std::string_view name, TObject &component) const;
    // The handler of that name, bound to form; throws EPropertyError when there is none.
    TMethod MethodOf(TObject &form, std::string_view name) const;

private:
    std::vector<Field> fields_;
    std::vector<Method> methods_;
};

template <class Form, class Component>
TPublished::Field PublishedField(std::string_view name, Component *Form::*field)
{
    return {name, [field](TObject &form, TObject &component) {
                auto *typed = dynamic_cast<Component *>(&component);
                if (typed)
                    dynamic_cast<Form &>(form).*field = typed;
                return typed != nullptr;
            }};
}

template <class Form, class... Args>
TPublished::Method PublishedMethod(std::string_view name, void (Form::*handler)(Args...))
{
    return {name, [handler](TObject &form) -> TMethod {
                Form &typed = dynamic_cast<Form &>(form);
                return std::function<void(Args...)>(
                    [&typed, handler](Args... args) { (typed.*handler)(std::forward<Args>(args)...); });
            }};
}

// One entry of a published table, named as the member it publishes.
#define PUBLISHED_FIELD(Form, member) PublishedField(#member, &Form::member)
#define PUBLISHED_METHOD(Form, member) PublishedMethod(#member, &Form::member)
