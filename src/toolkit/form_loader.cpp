/*
 * Turns the text of a window description into settings, controls and event bindings on a form,
 * checking each part as it goes. The window's own settings come first, then the controls one by
 * one, and after them the steps that need the whole set: missing fields, tab order, references
 * between controls, measuring and layout. Errors found here are thrown as DescriptionError through
 * Fail, which puts the source's name in front. The names collected while loading controls serve to
 * refuse duplicates and to find fields left empty.
 */
#include "toolkit/form_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace toolkit {

namespace {

using Json = nlohmann::ordered_json;  // settings apply in the order they are stored

class Loader {
public:
    // Holds references and a view, not copies, so the form, its class table and the source text
    // must outlive the loader.
    Loader(TForm& form, std::string_view source) : form_(form), class_(form.ClassInfo()), source_(source) {}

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
        if (formClass != class_.name) Fail("describes a " + formClass + ", not a " + std::string(class_.name));
        if (document.contains("name")) form_.SetName(Text(document, "name", "the form"));
        ApplyProperties(document, "the form", [&](std::string_view name, const PropertyValue& value) {
            return form_.SetProperty(name, value);
        });

        // The reference keeps a temporary alive, either a copy of the list or an empty array, so a
        // description without controls passes this step.
        const Json& controls = document.contains("controls") ? document["controls"] : Json::array();
        if (!controls.is_array()) Fail("\"controls\" is not a list");
        std::vector<TControl*> created;
        for (const Json& entry : controls) created.push_back(&LoadControl(entry));

        // LoadControl refuses a control without a field, and this refuses a field without a
        // control, so the two match one to one. With fields Edit1 and Button1 and only Edit1
        // described, the message names Button1.
        for (const TFormField& field : class_.fields) {
            if (!stored_.contains(field.name)) Fail("the control \"" + std::string(field.name) + "\" is missing");
        }
        SetTabOrder(created);
        // A second pass, because a control may refer to one listed after it: a label's LabelledBy
        // can name an edit that was created later.
        for (TControl* control : created) {
            try {
                control->Loaded();
            } catch (const DescriptionError& error) {
                Fail("control \"" + control->Name() + "\", " + error.what());
            }
        }
        // Every control measured in the back end's fonts, then placed.
        form_.TextMetricsChanged();
        // On a form not laid out before, the call above only measures, so the first placing
        // happens here.
        form_.LayOut();
    }

private:
    // Each message begins with the source, which ApplyProperties relies on to recognise an error
    // that is already complete.
    [[noreturn]] void Fail(const std::string& what) const { throw DescriptionError(std::string(source_) + ": " + what); }

    // Refuses entries it does not know, so that a misspelt "propertys" is reported instead of
    // being passed over.
    void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& what) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fail(what + " has an unknown entry \"" + key + "\"");
            }
        }
    }

    std::string Text(const Json& object, const char* key, const std::string& what) const {
        // The key is looked for first because indexing a constant JSON object by a key it lacks is
        // undefined.
        if (!object.contains(key) || !object[key].is_string()) Fail(what + " has no \"" + key + "\" text");
        return object[key].get<std::string>();
    }

    // 12 becomes a whole number, while 12.5, null, a list or an object is refused.
    PropertyValue ValueOf(const Json& value, const std::string& what) const {
        if (value.is_boolean()) return value.get<bool>();
        if (value.is_number_integer()) return value.get<std::int64_t>();
        if (value.is_string()) return value.get<std::string>();
        Fail(what + " has a value that is neither a whole number, true or false, nor a text");
    }

    // `apply` returns false for a name it does not know and throws for a bad value; both end as an
    // error that names the property.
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
                // An error from ValueOf already has the source in front and goes on unchanged. One
                // from the setter, such as an unknown colour, has neither source nor property yet,
                // so both are added: TFORM1: control "Label1", property Color: unknown colour
                // "clRed".
                if (std::string_view(error.what()).starts_with(source_)) throw;
                Fail(property + ": " + error.what());
            }
            if (!known) Fail(what + " has no property \"" + name + "\"");
        }
    }

    // Creates the control, stores it in its field, then applies settings and events. A control
    // with no "properties" or "events" is accepted.
    TControl& LoadControl(const Json& entry) {
        if (!entry.is_object()) Fail("a control is not an object");
        const std::string name = Text(entry, "name", "a control");
        const std::string what = "control \"" + name + "\"";
        CheckKeys(entry, {"class", "name", "properties", "events"}, what);
        const std::string className = Text(entry, "class", what);
        const TFormField* field = class_.FindField(name);
        // insert reports false when the name is already in the set, which catches a duplicate
        // before a second control is created.
        if (!stored_.insert(name).second) Fail(what + " is there twice");

        // The control belongs to the form from here on, so an error below leaves nothing behind.
        TControl* control = form_.CreateControl(className, name);
        if (control == nullptr) Fail(what + " has an unknown class \"" + className + "\"");
        if (field == nullptr) Fail(std::string(class_.name) + " has no field \"" + name + "\" for the " + what);
        // The field checks the control's real class: a field declared as a TLabel pointer refuses
        // a TEdit of the same name.
        if (!field->store(form_, *control)) {
            Fail("the field \"" + name + "\" of " + std::string(class_.name) + " does not hold a " + className);
        }
        ApplyProperties(entry, what, [&](std::string_view property, const PropertyValue& value) {
            return control->SetProperty(property, value);
        });
        if (entry.contains("events")) {
            const Json& events = entry["events"];
            if (!events.is_object()) Fail(what + ": \"events\" is not an object");
            for (const auto& [event, method] : events.items()) {
                if (!method.is_string()) Fail(what + ", event " + event + ": the method name is not a text");
                // The method is looked up before SetEvent runs, so when both names are wrong the
                // missing method is the one reported.
                if (!control->SetEvent(event, NamedMethod(method.get<std::string>()))) {
                    Fail(what + " has no event \"" + event + "\"");
                }
            }
        }
        return *control;
    }

    // The form's method of that name, which takes one Sender.
    TNotifyEvent NamedMethod(const std::string& name) const {
        const TFormMethod* method = class_.FindMethod(name);
        if (method == nullptr) Fail(std::string(class_.name) + " has no method \"" + name + "\"");
        TForm* form = &form_;
        auto call = method->call;
        // Captures the form's address and a copy of the function, not the loader, which is gone by
        // the time an event arrives. The handler must not be called after the form is destroyed.
        return [form, call](TObject* sender) { call(*form, sender); };
    }

    // Controls without a tab order are left out, and equal numbers keep the order of the
    // description: 2, none, 0, 2 gives the third, the first, then the fourth.
    void SetTabOrder(const std::vector<TControl*>& controls) const {
        std::vector<TControl*> ordered;
        std::copy_if(controls.begin(), controls.end(), std::back_inserter(ordered),
                     [](TControl* c) { return c->TabOrder().has_value(); });
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](TControl* a, TControl* b) { return *a->TabOrder() < *b->TabOrder(); });
        std::vector<native::Control*> natives;
        for (TControl* control : ordered) natives.push_back(&control->Native());
        form_.NativeWindow().SetTabOrder(natives);
    }

    TForm& form_;
    const TFormClass& class_;
    std::string_view source_;
    // std::less<> lets a string_view be looked up directly, as the check for missing fields does.
    std::set<std::string, std::less<>> stored_;
};

}  // namespace

void LoadForm(TForm& form, std::string_view description, std::string_view source) {
    Loader(form, source).Load(description);
}

}  // namespace toolkit
