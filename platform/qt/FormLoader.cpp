#include "FormLoader.h"

#include "ComCtrls.h"
#include "ComponentClasses.h"
#include "LayoutLoader.h"
#include "QtString.h"
#include "StdCtrls.h"
#include "WebBrowser.h"

#include <QMetaProperty>

#include <cstdlib>
#include <memory>

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

[[noreturn]] void badProperty(const QObject &object, std::string_view name)
{
    throw EPropertyError(u"Invalid property " + Utf8Decode(name) + u" of " + ToString(object.objectName()));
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
        return StoredNumber(property);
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

// The place a control has, as the layout describes it.
TControlPlace placeOf(const QWidget &widget)
{
    const QRect place = widget.geometry();
    return {{place.left(), place.top(), place.left() + place.width(), place.top() + place.height()},
            !widget.isHidden(),
            TAlign(widget.property("Align").toInt())};
}

// Applies a property that the layout gives controls of every kind; false when name is none of them.
bool applyControlProperty(QWidget &widget, const TLayoutProperty &property)
{
    const std::string_view name = property.name;
    if (TControlPlace place = placeOf(widget); TakePlaceProperty(place, property)) {
        if (name == "Visible")
            widget.setVisible(place.visible);
        else if (name == "Align")
            widget.setProperty("Align", int(place.align));
        else
            widget.setGeometry(place.bounds.left, place.bounds.top, place.bounds.Width(), place.bounds.Height());
    } else if (name == "Font.Name")
        setFontFamily(widget, text(property.Value()));
    else if (name == "Font.Height")
        setFontHeight(widget, StoredNumber(property));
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

void applyProperty(QObject &object, const TLayoutProperty &property)
{
    auto *widget = qobject_cast<QWidget *>(&object);
    if (!widget || !applyControlProperty(*widget, property))
        applyQtProperty(object, property);
}

// The controls of this window system, made on the control of their parent row.
template <class Control>
std::unique_ptr<TComponent> makeOn(TComponent &parent)
{
    auto *widget = dynamic_cast<QWidget *>(&parent);
    if (!widget)
        throw EPropertyError(u"A control needs a control to stand on");
    return std::make_unique<Control>(widget);
}

const TRegisteredClass controlClasses[] = {
    {"TButton", makeOn<TButton>},         {"TEdit", makeOn<TEdit>},         {"TLabel", makeOn<TLabel>},
    {"TListBox", makeOn<TListBox>},       {"TMemo", makeOn<TMemo>},         {"TPageControl", makeOn<TPageControl>},
    {"TStatusBar", makeOn<TStatusBar>},   {"TTabSheet", makeOn<TTabSheet>}, {"TWebBrowser", makeOn<TWebBrowser>},
};

QObject &asObject(TComponent &component)
{
    auto *object = dynamic_cast<QObject *>(&component);
    if (!object)
        throw EPropertyError(u"A component of this window system is a QObject");
    return *object;
}

// The components are Qt objects: each is owned by the widget it stands on, named by its
// object name and given its properties through Qt's property system where the layout's
// names are Qt's own.
class WidgetBuilder final : public TLayoutBuilder
{
public:
    WidgetBuilder(TComponent &form, const std::function<void(const TFormSettings &)> &applySettings)
        : form_(form), applySettings_(applySettings)
    {
    }

    TComponent &Form() override { return form_; }
    void SetFormProperty(const TLayoutProperty &property) override { TakeFormProperty(settings_, property); }
    void FormPropertiesSet() override { applySettings_(settings_); }
    void SetName(TComponent &component, std::string_view name) override { asObject(component).setObjectName(text(name)); }
    void SetProperty(TComponent &component, const TLayoutProperty &property) override
    {
        applyProperty(asObject(component), property);
    }
    TComponent &Adopt(std::unique_ptr<TComponent> component, size_t, int) override
    {
        // Its Qt parent holds it from now on: a control's is the widget it stands on, and a
        // component that is no control, made without a parent, is given the form.
        QObject &object = asObject(*component);
        if (!object.parent() && !object.isWidgetType())
            object.setParent(&asObject(form_));
        return *component.release();
    }

private:
    TComponent &form_;
    const std::function<void(const TFormSettings &)> &applySettings_;
    TFormSettings settings_;
};

} // namespace

std::vector<TComponent *> LoadWidgets(TComponent &form, const TFormLayout &layout,
                                      const TPublished &published,
                                      const std::function<void(const TFormSettings &)> &applySettings)
{
    WidgetBuilder builder(form, applySettings);
    return LoadLayout(layout, published, builder);
}
