/*
 * Describes the members of a class at run time, so that code which knows only the owner's type can
 * write, read and copy them by name. A FieldListBuilder pairs each name with three functions that
 * pass the member to the FieldTraits of its type. A record's Describe fills such a list on first
 * use, and the record then serves as a field kind itself, so records can sit in lists, maps and
 * other records.
 */
#pragma once

#include "engine/core/field_traits.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One field of a component or record: its name, its kind and how to write, read and copy it
// on an owner of type Owner.
template <class Owner> struct FieldInfo {
    std::string name;
    std::string kind;
    bool isPublic = true;
    // The three functions cast the owner to the class that declared the field, so they may be
    // called only on an object that really is of that class.
    std::function<nlohmann::json(const Owner&, FieldWriter&)> write;
    std::function<void(Owner&, const nlohmann::json&, FieldReader&)> read;
    std::function<void(Owner&, const Owner&, const CloneMap&)> copy;
};

template <class Owner>
const FieldInfo<Owner>* FindField(const std::vector<FieldInfo<Owner>>& fields,
                                  const std::string& name) {
    // The result points into fields and holds only until that list changes; null means that no
    // field has the name.
    for (const FieldInfo<Owner>& field : fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

// Adds fields declared by T to a list of fields on Owner (T is Owner or derives from it).
template <class Owner, class T> class FieldListBuilder {
public:
    // Keeps a reference, so the list must outlive the builder.
    explicit FieldListBuilder(std::vector<FieldInfo<Owner>>& fields) : fields_(fields) {}

    template <FieldKind V> void Field(const std::string& name, V T::*member) {
        Add(name, member, true);
    }
    template <FieldKind V> void Private(const std::string& name, V T::*member) {
        Add(name, member, false);
    }

    // A public setting read and written through the class's own accessors.
    template <FieldKind V>
    void Property(const std::string& name, V (T::*get)() const, void (T::*set)(V)) {
        // Copying goes through the getter and setter, so whatever the setter does happens on the
        // copy too. The clone map is not used: a reference passes over as it is.
        Replace({name, Kind<V>(), true,
                 [get](const Owner& owner, FieldWriter& writer) {
                     return FieldTraits<V>::Write((static_cast<const T&>(owner).*get)(), writer);
                 },
                 [set](Owner& owner, const nlohmann::json& json, FieldReader& reader) {
                     // Reads into a fresh V and calls the setter only when that succeeds. Record
                     // fields missing from the data therefore take V's defaults, not the current
                     // value.
                     V value{};
                     FieldTraits<V>::Read(value, json, reader);
                     (static_cast<T&>(owner).*set)(value);
                 },
                 [get, set](Owner& destination, const Owner& source, const CloneMap&) {
                     (static_cast<T&>(destination).*set)((static_cast<const T&>(source).*get)());
                 }});
    }

protected:
    std::vector<FieldInfo<Owner>>& fields_;

private:
    template <class V> static std::string Kind() { return FieldTraits<V>::Kind(); }

    template <class V> void Add(const std::string& name, V T::*member, bool isPublic) {
        Replace({name, Kind<V>(), isPublic,
                 [member](const Owner& owner, FieldWriter& writer) {
                     return FieldTraits<V>::Write(static_cast<const T&>(owner).*member, writer);
                 },
                 [member](Owner& owner, const nlohmann::json& json, FieldReader& reader) {
                     // Reads straight into the member, unlike Property, so what remains after an
                     // error depends on the kind: a list is unchanged, a record may be partly
                     // read.
                     FieldTraits<V>::Read(static_cast<T&>(owner).*member, json, reader);
                 },
                 [member](Owner& destination, const Owner& source, const CloneMap& clones) {
                     FieldTraits<V>::Copy(static_cast<T&>(destination).*member,
                                          static_cast<const T&>(source).*member, clones);
                 }});
    }

    // A derived class may describe a field of the same name again; the later one holds.
    void Replace(FieldInfo<Owner> field) {
        for (FieldInfo<Owner>& existing : fields_) {
            if (existing.name == field.name) {
                // The new description takes the old one's place, so redefining the first of three
                // fields leaves it first.
                existing = std::move(field);
                return;
            }
        }
        fields_.push_back(std::move(field));
    }
};

// Plain records serialised inside components describe their fields with
//   static void Describe(RecordBuilder<Record>& r) { r.Field("name", &Record::name); }
template <class R> using RecordBuilder = FieldListBuilder<R, R>;

template <class R>
concept Record = std::is_class_v<R> && requires(RecordBuilder<R>& builder) {
    R::Describe(builder);
};

template <Record R> const std::vector<FieldInfo<R>>& RecordFields() {
    // Built once, on the first call, even if several threads arrive together. The list is never
    // changed afterwards, so references and pointers into it stay good until the program exits.
    static const std::vector<FieldInfo<R>> fields = [] {
        std::vector<FieldInfo<R>> list;
        RecordBuilder<R> builder(list);
        R::Describe(builder);
        return list;
    }();
    return fields;
}

template <Record R> struct FieldTraits<R> {
    static std::string Kind() { return "record " + TypeNameOf<R>(); }
    static nlohmann::json Write(const R& value, FieldWriter& writer) {
        nlohmann::json json = nlohmann::json::object();
        for (const FieldInfo<R>& field : RecordFields<R>()) {
            json[field.name] = field.write(value, writer);
        }
        return json;
    }
    static void Read(R& value, const nlohmann::json& json, FieldReader& reader) {
        if (!json.is_object()) {
            throw FieldError("expected a record of " + TypeNameOf<R>());
        }
        // Fields absent from json keep their values. The others are stored one at a time, so when
        // a good entry is followed by a bad one, the good one is already in value as the error
        // leaves; EditField reads the earlier value back for this reason.
        for (const auto& [key, item] : json.items()) {
            const FieldInfo<R>* field = FindField(RecordFields<R>(), key);
            if (field == nullptr) {
                throw FieldError("unknown field '" + key + "' of " + TypeNameOf<R>());
            }
            try {
                field->read(value, item, reader);
            } catch (const FieldError& error) {
                // Adds the field's name in front, so the text reads as a path, such as "size:
                // entry 1: expected a number".
                throw FieldError(key + ": " + error.what());
            }
        }
    }
    static void Copy(R& destination, const R& source, const CloneMap& clones) {
        // Members that Describe leaves out are not copied. The others follow the rule of their
        // kind: references are redirected, routine handles cleared.
        for (const FieldInfo<R>& field : RecordFields<R>()) {
            field.copy(destination, source, clones);
        }
    }
};

} // namespace engine
