#include "toolkit/form_loader.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/control.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

namespace toolkit {

namespace {

using Json = nlohmann::ordered_json;  // settings apply in the order they are stored

struct ControlClass {
    std::string_view name;
    std::function<TControl*(QWidget* parent)> create;
};

const std::array<ControlClass, 3>& ControlClasses() {
    static const std::array<ControlClass, 3> classes = {{
        {"TButton", [](QWidget* parent) -> TControl* { return new TButton(parent); }},
        {"TEdit", [](QWidget* parent) -> TControl* { return new TEdit(parent); }},
        {"TLabel", [](QWidget* parent) -> TControl* { return new TLabel(parent); }},
    }};
    return classes;
}

class Loader {
public:
    Loader(TForm& form, std::string_view source) : form_(form), source_(source) {}

    void Load(std::string_view description) {
        Json document;
        try {
            document = Json::parse(description.begin(), description.end());
        } catch (const Json::exception& error) {
            Fail(std::string("not a valid description: ") + error.what());
        }
        if (!document.is_object()) Fail("the description is not an object");
        CheckKeys(document, {"class", "name", "properties", "controls"}, "the form");

        const std::string formClass = Text(document, "class", "the form");
        if (formClass != ClassName(*form_.metaObject())) {
            Fail("describes a " + formClass + ", not a " + ClassName(*form_.metaObject()));
        }
        if (document.contains("name")) form_.setObjectName(QString::fromStdString(Text(document, "name", "the form")));
        ApplyProperties(document, "the form", [&](std::string_view name, const PropertyValue& value) {
            return form_.SetProperty(name, value);
        });

        const Json& controls = document.contains("controls") ? document["controls"] : Json::array();
        if (!controls.is_array()) Fail("\"controls\" is not a list");
        std::vector<TControl*> created;
        for (const Json& entry : controls) created.push_back(&LoadControl(entry));

        for (int i = FirstOwnProperty(); i < form_.metaObject()->propertyCount(); ++i) {
            const QMetaProperty field = form_.metaObject()->property(i);
            if (!stored_.contains(field.name())) Fail(std::string("the control \"") + field.name() + "\" is missing");
        }
        SetTabOrder(created);
        for (TControl* control : created) {
            try {
                control->Loaded();
            } catch (const DescriptionError& error) {
                Fail("control \"" + control->Widget().objectName().toStdString() + "\", " + error.what());
            }
        }
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw DescriptionError(std::string(source_) + ": " + what); }

    void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& what) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fail(what + " has an unknown entry \"" + key + "\"");
            }
        }
    }

    std::string Text(const Json& object, const char* key, const std::string& what) const {
        if (!object.contains(key) || !object[key].is_string()) Fail(what + " has no \"" + key + "\" text");
        return object[key].get<std::string>();
    }

    PropertyValue ValueOf(const Json& value, const std::string& what) const {
        if (value.is_boolean()) return value.get<bool>();
        if (value.is_number_integer()) return value.get<std::int64_t>();
        if (value.is_string()) return value.get<std::string>();
        Fail(what + " has a value that is neither a whole number, true or false, nor a text");
    }

    template <typename Apply>
    void ApplyProperties(const Json& object, const std::string& what, Apply apply) const {
        if (!object.contains("properties")) return;
        const Json& properties = object["properties"];
        if (!properties.is_object()) Fail(what + ": \"properties\" is not an object");
        for (const auto& [name, value] : properties.items()) {
            const std::string property = what + ", property " + name;
            bool known = false;
            try {
                known = apply(name, ValueOf(value, property));
            } catch (const DescriptionError& error) {
                if (std::string_view(error.what()).starts_with(source_)) throw;
                Fail(property + ": " + error.what());
            }
            if (!known) Fail(what + " has no property \"" + name + "\"");
        }
    }

    int FirstOwnProperty() const { return TForm::staticMetaObject.propertyCount(); }

    TControl& LoadControl(const Json& entry) {
        if (!entry.is_object()) Fail("a control is not an object");
        const std::string name = Text(entry, "name", "a control");
        const std::string what = "control \"" + name + "\"";
        CheckKeys(entry, {"class", "name", "properties", "events"}, what);
        const std::string className = Text(entry, "class", what);

        const auto& classes = ControlClasses();
        const auto* cls = std::find_if(classes.begin(), classes.end(), [&](const ControlClass& c) { return c.name == className; });
        if (cls == classes.end()) Fail(what + " has an unknown class \"" + className + "\"");
        if (!stored_.insert(name).second) Fail(what + " is there twice");

        // The control belongs to the form from here on, so an error below leaves nothing behind.
        TControl& control = *cls->create(&form_);
        control.Widget().setObjectName(QString::fromStdString(name));
        StoreField(name, what, control);
        ApplyProperties(entry, what, [&](std::string_view property, const PropertyValue& value) {
            return control.SetProperty(property, value);
        });
        if (entry.contains("events")) {
            const Json& events = entry["events"];
            if (!events.is_object()) Fail(what + ": \"events\" is not an object");
            for (const auto& [event, method] : events.items()) {
                if (!method.is_string()) Fail(what + ", event " + event + ": the method name is not a text");
                if (!control.SetEvent(event, NamedMethod(method.get<std::string>()))) {
                    Fail(what + " has no event \"" + event + "\"");
                }
            }
        }
        return control;
    }

    // Stores the control into the form's field of its name, which must
    // refer to the control's class.
    void StoreField(const std::string& name, const std::string& what, TControl& control) {
        const QMetaObject& meta = *form_.metaObject();
        const int index = meta.indexOfProperty(name.c_str());
        if (index < FirstOwnProperty()) Fail(ClassName(meta) + " has no field \"" + name + "\" for the " + what);
        const QMetaProperty field = meta.property(index);
        const QMetaObject* fieldClass = field.metaType().metaObject();
        QObject* object = &control.Widget();
        if (fieldClass == nullptr || !object->metaObject()->inherits(fieldClass)) {
            Fail("the field \"" + name + "\" of " + ClassName(meta) + " does not hold a " +
                 ClassName(*object->metaObject()));
        }
        if (!field.write(&form_, QVariant(field.metaType(), &object))) Fail("the field \"" + name + "\" cannot be set");
    }

    // The form's method of that name, taking one TObject* Sender.
    TNotifyEvent NamedMethod(const std::string& name) const {
        const QMetaObject& meta = *form_.metaObject();
        for (int i = TForm::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.name() != name.c_str()) continue;
            if (method.parameterCount() != 1 || method.parameterType(0) != QMetaType::QObjectStar) {
                Fail("the method \"" + name + "\" does not take one Sender");
            }
            // Called through the class's own generated dispatcher, so that an
            // error raised by the handler reaches the layer's guard without
            // passing through the toolkit's frames.
            const QMetaObject* owner = method.enclosingMetaObject();
            const int local = method.methodIndex() - owner->methodOffset();
            TForm* form = &form_;
            return [form, owner, local](TObject* sender) {
                void* arguments[] = {nullptr, &sender};
                owner->d.static_metacall(form, QMetaObject::InvokeMetaMethod, local, arguments);
            };
        }
        Fail(ClassName(meta) + " has no method \"" + name + "\"");
    }

    static void SetTabOrder(const std::vector<TControl*>& controls) {
        std::vector<TControl*> ordered;
        std::copy_if(controls.begin(), controls.end(), std::back_inserter(ordered),
                     [](TControl* c) { return c->TabOrder().has_value(); });
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](TControl* a, TControl* b) { return *a->TabOrder() < *b->TabOrder(); });
        for (std::size_t i = 1; i < ordered.size(); ++i) {
            QWidget::setTabOrder(&ordered[i - 1]->Widget(), &ordered[i]->Widget());
        }
    }

    TForm& form_;
    std::string_view source_;
    std::set<std::string, std::less<>> stored_;
};

}  // namespace

void LoadForm(TForm& form, std::string_view description, std::string_view source) {
    Loader(form, source).Load(description);
}

}  // namespace toolkit
