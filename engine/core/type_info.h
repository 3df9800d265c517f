#pragma once

#include "engine/core/callback.h"
#include "engine/core/fields.h"
#include "engine/core/message.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// A method that can be called by name, from a message or a bound listener.
struct MethodInfo {
    std::string name;
    std::string argumentKind; // empty when the method takes no argument
    // Returns false when the argument does not fit the method.
    std::function<bool(Component&, const MessageArg&)> invoke;
};

// The description of one component type: the single source for scene loading, cloning,
// the state dump, messages and bindings.
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    std::vector<FieldInfo<Component>> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::function<void(SceneObject&)>> requirements; // components added with this one
    std::uint32_t callbacks = 0;
    bool isBehaviour = false;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* type = this; type != nullptr; type = type->base) {
            if (type == &other) {
                return true;
            }
        }
        return false;
    }
    bool Overrides(Callback callback) const { return (callbacks & CallbackBit(callback)) != 0; }
    const FieldInfo<Component>* FindField(const std::string& fieldName) const {
        return engine::FindField(fields, fieldName);
    }
    const MethodInfo* FindMethod(const std::string& methodName) const {
        for (const MethodInfo& method : methods) {
            if (method.name == methodName) {
                return &method;
            }
        }
        return nullptr;
    }
};

template <class T> const TypeInfo& TypeInfoOf();

// What a component type's static Describe(TypeBuilder<T>&) uses to describe itself:
//   t.Extends<Behaviour>(); t.Field("speed", &T::speed); t.Private("_isMoving", &T::_isMoving);
//   t.Method("Attack", &T::Attack);
template <class T> class TypeBuilder : public FieldListBuilder<Component, T> {
public:
    explicit TypeBuilder(TypeInfo& info) : FieldListBuilder<Component, T>(info.fields), info_(info) {}

    template <class Base> void Extends() {
        const TypeInfo& base = TypeInfoOf<Base>();
        info_.base = &base;
        info_.fields = base.fields;
        info_.methods = base.methods;
        info_.requirements = base.requirements;
    }

    void Method(const std::string& name, void (T::*method)()) {
        AddMethod({name, "", [method](Component& target, const MessageArg&) {
                       (static_cast<T&>(target).*method)();
                       return true;
                   }});
    }

    template <class Arg> void Method(const std::string& name, void (T::*method)(Arg)) {
        using Value = std::remove_cvref_t<Arg>;
        AddMethod({name, ArgumentKind<Value>(), [method](Component& target, const MessageArg& arg) {
                       if (const Value* value = std::get_if<Value>(&arg)) {
                           (static_cast<T&>(target).*method)(*value);
                           return true;
                       }
                       if constexpr (std::is_same_v<Value, float>) {
                           if (const int* whole = std::get_if<int>(&arg)) {
                               (static_cast<T&>(target).*method)(static_cast<float>(*whole));
                               return true;
                           }
                       }
                       return false;
                   }});
    }

    // Adding T to an object also adds a C when the object has none.
    template <class C> void Requires() {
        info_.requirements.push_back([](auto& object) { object.template Ensure<C>(); });
    }

private:
    template <class Value> static std::string ArgumentKind() {
        if constexpr (std::is_same_v<Value, int>) {
            return "int";
        } else if constexpr (std::is_same_v<Value, float>) {
            return "float";
        } else if constexpr (std::is_same_v<Value, bool>) {
            return "bool";
        } else if constexpr (std::is_same_v<Value, std::string>) {
            return "string";
        } else {
            static_assert(std::is_same_v<Value, Ref<SceneObject>>,
                          "a method takes an int, float, bool, string or object");
            return "object";
        }
    }

    void AddMethod(MethodInfo method) {
        for (MethodInfo& existing : info_.methods) {
            if (existing.name == method.name) {
                existing = std::move(method);
                return;
            }
        }
        info_.methods.push_back(std::move(method));
    }

    TypeInfo& info_;
};

} // namespace engine
