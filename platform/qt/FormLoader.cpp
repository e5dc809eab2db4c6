#include "FormLoader.h"

#include "ComCtrls.h"
#include "QtString.h"
#include "SkinData.h"
#include "StdCtrls.h"
#include "WebBrowser.h"

#include <QMetaProperty>

#include <cstdlib>
#include <functional>
#include <map>

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

[[noreturn]] void badProperty(const QObject &object, std::string_view name)
{
    throw EPropertyError(u"Invalid property " + Utf8Decode(name) + u" of " + ToString(object.objectName()));
}

int number(const QObject &object, const TLayoutProperty &property)
{
    const std::string value(property.Value());
    char *end = nullptr;
    const long result = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0')
        badProperty(object, property.name);
    return int(result);
}

// A stored value as the Qt property's type: enumerations and sets by their names, lists by lines.
QVariant propertyValue(const QObject &object, const QMetaProperty &target, const TLayoutProperty &property)
{
    const QString value = text(property.Value());
    if (target.isEnumType()) {
        bool ok = false;
        const QByteArray keys = value.toUtf8().replace(',', '|');
        const int bits = target.isFlagType() ? target.enumerator().keysToValue(keys.constData(), &ok)
                                             : target.enumerator().keyToValue(keys.constData(), &ok);
        if (!ok)
            badProperty(object, property.name);
        return bits;
    }
    switch (target.typeId()) {
    case QMetaType::QStringList:
        return value.split(u'\n');
    case QMetaType::Bool:
        return value == u"True";
    case QMetaType::Int:
        return number(object, property);
    default:
        return value;
    }
}

void setFontFamily(QWidget &widget, const QString &family)
{
    QFont font = widget.font();
    font.setFamilies({family});
    widget.setFont(font);
}

void setFontHeight(QWidget &widget, int height)
{
    QFont font = widget.font();
    font.setPixelSize(std::abs(height));
    widget.setFont(font);
}

void setFontColor(QWidget &widget, const QString &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    widget.setPalette(palette);
}

// Changes one edge or extent of the widget's place at once, so that what later properties
// do to its size (a label fitting its caption) is not undone.
void reshape(QWidget &widget, const std::function<void(QRect &)> &change)
{
    QRect place = widget.geometry();
    change(place);
    widget.setGeometry(place);
}

// Applies a property that the layout gives controls of every kind; false when name is none of them.
bool applyControlProperty(QWidget &widget, const TLayoutProperty &property)
{
    const std::string_view name = property.name;
    if (name == "Left")
        reshape(widget, [&](QRect &place) { place.moveLeft(number(widget, property)); });
    else if (name == "Top")
        reshape(widget, [&](QRect &place) { place.moveTop(number(widget, property)); });
    else if (name == "Width" || name == "ClientWidth")
        reshape(widget, [&](QRect &place) { place.setWidth(number(widget, property)); });
    else if (name == "Height" || name == "ClientHeight")
        reshape(widget, [&](QRect &place) { place.setHeight(number(widget, property)); });
    else if (name == "Visible")
        widget.setVisible(property.Value() == "True");
    else if (name == "Align")
        widget.setProperty("Align", text(property.Value()));
    else if (name == "Font.Name")
        setFontFamily(widget, text(property.Value()));
    else if (name == "Font.Height")
        setFontHeight(widget, number(widget, property));
    else if (name == "Font.Color")
        setFontColor(widget, text(property.Value()));
    else if (name == "Cursor" && property.Value() == "crHandPoint")
        widget.setCursor(Qt::PointingHandCursor);
    else if (auto *list = qobject_cast<TListBox *>(&widget); list && name == "Items")
        list->addItems(text(property.Value()).split(u'\n', Qt::SkipEmptyParts));
    else
        return false;
    return true;
}

void applyQtProperty(QObject &object, const TLayoutProperty &property)
{
    const int index = object.metaObject()->indexOfProperty(std::string(property.name).c_str());
    if (index < 0)
        badProperty(object, property.name);
    const QMetaProperty target = object.metaObject()->property(index);
    if (!target.write(&object, propertyValue(object, target, property)))
        badProperty(object, property.name);
}

// A new component of the stored class, a QObject and a TComponent at once.
struct Created
{
    QObject *object;
    TComponent *component;
};

template <class Control>
Created make(QWidget &parent)
{
    auto *control = new Control(&parent);
    return {control, control};
}

Created create(std::string_view className, QWidget &parent, QWidget &form)
{
    static const std::map<std::string_view, std::function<Created(QWidget &)>> classes{
        {"TButton", make<TButton>},         {"TEdit", make<TEdit>},         {"TLabel", make<TLabel>},
        {"TListBox", make<TListBox>},       {"TMemo", make<TMemo>},         {"TPageControl", make<TPageControl>},
        {"TStatusBar", make<TStatusBar>},   {"TTabSheet", make<TTabSheet>}, {"TWebBrowser", make<TWebBrowser>},
    };
    if (className == "TSkinData") {
        auto *skin = new TSkinData(&form);
        return {skin, skin};
    }
    const auto found = classes.find(className);
    if (found == classes.end())
        throw EPropertyError(u"Class " + Utf8Decode(className) + u" not found");
    return found->second(parent);
}

} // namespace

void ApplyProperties(QObject &object, const TLayoutList<TLayoutProperty> &properties)
{
    auto *widget = qobject_cast<QWidget *>(&object);
    for (const TLayoutProperty &property : properties) {
        if (!widget || !applyControlProperty(*widget, property))
            applyQtProperty(object, property);
    }
}

std::vector<TComponent *> LoadComponents(QWidget &form, TComponent &formComponent, const TFormLayout &layout,
                                         const TPublished &published)
{
    std::vector<Created> created;
    for (const TLayoutComponent &stored : layout.components) {
        QWidget *parent = stored.parent < 0 ? &form : qobject_cast<QWidget *>(created.at(size_t(stored.parent)).object);
        if (!parent)
            throw EPropertyError(u"Invalid parent of " + Utf8Decode(stored.name));
        const Created component = create(stored.className, *parent, form);
        component.object->setObjectName(text(stored.name));
        ApplyProperties(*component.object, stored.properties);
        published.BindField(formComponent, stored.name, *component.component);
        created.push_back(component);
    }
    std::vector<TComponent *> components;
    for (size_t i = 0; i < created.size(); ++i) {
        WireEvents(*created[i].component, formComponent, layout.components.items[i].events, published);
        components.push_back(created[i].component);
    }
    return components;
}

void WireEvents(TComponent &component, TObject &form, const TLayoutList<TLayoutEvent> &events, const TPublished &published)
{
    for (const TLayoutEvent &event : events)
        component.SetEvent(event.event, published.MethodOf(form, event.handler));
}
