#include "Published.h"

#include <algorithm>

void TPublished::BindField(TObject &form, std::string_view name, TObject &component) const
{
    const auto field = std::find_if(fields_.begin(), fields_.end(), [name](const Field &f) { return f.name == name; });
    if (field != fields_.end() && !field->bind(form, component))
        throw EPropertyError(u"Invalid class for field " + Utf8Decode(name));
}

TMethod TPublished::MethodOf(TObject &form, std::string_view name) const
{
    const auto method = std::find_if(methods_.begin(), methods_.end(), [name](const Method &m) { return m.name == name; });
    if (method == methods_.end())
        throw EPropertyError(u"Method " + Utf8Decode(name) + u" not found");
    return method->bind(form);
}
