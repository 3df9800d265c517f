#pragma once

#include "engine/core/callback.h"
#include "engine/core/fields.h"
#include "engine/core/message.h"
#include "engine/core/type_name.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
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

// A numeric field the editor's inspector draws as a bar, up to the value of another field.
struct FieldBar {
    std::string maxField;
    bool onlyWhilePlaying = false; // while editing it is a plain number field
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
    // What the component is doing now, for the dump and the inspector; empty for types whose
    // fields say it all.
    std::function<nlohmann::json(const Component&, FieldWriter&)> state;
    std::unordered_map<std::string, FieldBar> bars; // by field name
    std::uint32_t callbacks = 0;
    bool isBehaviour = false;
    bool runsWhileEditing = false; // its frame callbacks run while the world is being edited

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

class Behaviour;
class StateBehaviour;

template <class T, class B = Behaviour> const TypeInfo& TypeInfoOf();

// What a component type's static Describe(TypeBuilder<T>&) uses to describe itself:
//   t.Extends<Behaviour>(); t.Field("speed", &T::speed); t.Private("_isMoving", &T::_isMoving);
//   t.Method("Attack", &T::Attack);
template <class T> class TypeBuilder : public FieldListBuilder<Component, T> {
public:
    explicit TypeBuilder(TypeInfo& info)
        : FieldListBuilder<Component, T>(info.fields), info_(info) {}

    template <class Base> void Extends() {
        const TypeInfo& base = TypeInfoOf<Base>();
        info_.base = &base;
        info_.fields = base.fields;
        info_.methods = base.methods;
        info_.requirements = base.requirements;
        info_.state = base.state;
        info_.bars = base.bars;
        info_.runsWhileEditing = base.runsWhileEditing;
    }

    // A level-building aid: also steps while the world is being edited.
    void RunsWhileEditing() { info_.runsWhileEditing = true; }
    void Bar(const std::string& field, FieldBar bar) { info_.bars[field] = std::move(bar); }

    // The run-time state beside the fields: t.State(&T::DescribeState).
    void State(nlohmann::json (*describe)(const T&, FieldWriter&)) {
        info_.state = [describe](const Component& component, FieldWriter& writer) {
            return describe(static_cast<const T&>(component), writer);
        };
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

// B and S are parameters only so that the behaviour bases need to be complete where T is
// described, not here.
template <class T, class B = Behaviour, class S = StateBehaviour>
std::uint32_t OverriddenCallbacks() {
    std::uint32_t bits = 0;
    if constexpr (std::is_base_of_v<B, T>) {
        const auto check = [&bits](bool overridden, Callback callback) {
            if (overridden) {
                bits |= CallbackBit(callback);
            }
        };
        check(!std::is_same_v<decltype(&T::OnCreate), decltype(&B::OnCreate)>, Callback::OnCreate);
        check(!std::is_same_v<decltype(&T::OnActivate), decltype(&B::OnActivate)>,
              Callback::OnActivate);
        check(!std::is_same_v<decltype(&T::OnBegin), decltype(&B::OnBegin)>, Callback::OnBegin);
        check(!std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&B::OnPhysicsStep)>,
              Callback::OnPhysicsStep);
        check(!std::is_same_v<decltype(&T::OnFrame), decltype(&B::OnFrame)>, Callback::OnFrame);
        check(!std::is_same_v<decltype(&T::OnAfterAnimation), decltype(&B::OnAfterAnimation)>,
              Callback::OnAfterAnimation);
        check(!std::is_same_v<decltype(&T::OnDeactivate), decltype(&B::OnDeactivate)>,
              Callback::OnDeactivate);
        check(!std::is_same_v<decltype(&T::OnRemove), decltype(&B::OnRemove)>, Callback::OnRemove);
        check(!std::is_same_v<decltype(&T::OnOverlapEnter), decltype(&B::OnOverlapEnter)>,
              Callback::OnOverlapEnter);
        check(!std::is_same_v<decltype(&T::OnOverlapStay), decltype(&B::OnOverlapStay)>,
              Callback::OnOverlapStay);
        check(!std::is_same_v<decltype(&T::OnOverlapLeave), decltype(&B::OnOverlapLeave)>,
              Callback::OnOverlapLeave);
        check(!std::is_same_v<decltype(&T::OnContactEnter), decltype(&B::OnContactEnter)>,
              Callback::OnContactEnter);
        check(!std::is_same_v<decltype(&T::OnContactStay), decltype(&B::OnContactStay)>,
              Callback::OnContactStay);
        check(!std::is_same_v<decltype(&T::OnContactLeave), decltype(&B::OnContactLeave)>,
              Callback::OnContactLeave);
        check(!std::is_same_v<decltype(&T::OnControllerHit), decltype(&B::OnControllerHit)>,
              Callback::OnControllerHit);
        check(!std::is_same_v<decltype(&T::OnPointerEnter), decltype(&B::OnPointerEnter)>,
              Callback::OnPointerEnter);
        check(!std::is_same_v<decltype(&T::OnPointerLeave), decltype(&B::OnPointerLeave)>,
              Callback::OnPointerLeave);
        check(!std::is_same_v<decltype(&T::OnPointerDown), decltype(&B::OnPointerDown)>,
              Callback::OnPointerDown);
        check(!std::is_same_v<decltype(&T::OnPointerUp), decltype(&B::OnPointerUp)>,
              Callback::OnPointerUp);
        check(!std::is_same_v<decltype(&T::OnPointerClick), decltype(&B::OnPointerClick)>,
              Callback::OnPointerClick);
        check(!std::is_same_v<decltype(&T::OnPointerDrag), decltype(&B::OnPointerDrag)>,
              Callback::OnPointerDrag);
        check(!std::is_same_v<decltype(&T::OnImmediateUi), decltype(&B::OnImmediateUi)>,
              Callback::OnImmediateUi);
        check(!std::is_same_v<decltype(&T::OnGizmos), decltype(&B::OnGizmos)>, Callback::OnGizmos);
    }
    if constexpr (std::is_base_of_v<S, T>) {
        if (!std::is_same_v<decltype(&T::OnStateLeave), decltype(&S::OnStateLeave)>) {
            bits |= CallbackBit(Callback::OnStateLeave);
        }
    }
    return bits;
}

// The description of T, built once from T::Describe.
template <class T, class B> const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo built;
        built.name = TypeNameOf<T>();
        built.cppType = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            built.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        TypeBuilder<T> builder(built);
        T::Describe(builder);
        built.callbacks = OverriddenCallbacks<T, B>();
        built.isBehaviour = std::is_base_of_v<B, T>;
        return built;
    }();
    return info;
}

} // namespace engine
