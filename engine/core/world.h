#pragma once

// The world and what game code asks of it:
//   scenes and templates, creating and copying objects, destroying, look-ups, systems,
//   the frame, and guarded callbacks.
// What only the engine calls (loaders, the scene manager, systems) is in detail/world_hooks.h.

#include "engine/core/application.h"
#include "engine/core/asset.h"
#include "engine/core/clock.h"
#include "engine/core/event_list.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world_system.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {
class WorldHooks;
}

// Owns everything of one running game: scenes, objects, templates, assets, clocks, the log,
// the systems, and the frame loop that calls them in order.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

private:
    HandleTable handles_; // first, so it outlives every entity

public:
    Log log;
    Random random;
    Clock clock;
    TypeRegistry types;
    AssetStore assets{handles_};
    RoutineScheduler routines{*this};
    Application application{log};
    // While the world is being edited game time stands still, and of the frame callbacks only
    // those of behaviours that run while editing are made.
    bool editing = false;

    // Scenes. The active scene receives objects created without a parent.
    Scene* FindScene(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene& activeScene() const { return *activeScene_; }
    // Templates live here, outside every running scene.
    Scene& templates() const { return *templates_; }
    SceneObject* FindTemplate(const std::string& name);

    // A new object, alive at once, under the parent or at the root of the active scene.
    SceneObject& CreateObject(const std::string& name, Transform* parent = nullptr);

    // Copies keep the original's own placement, its local placement under a parent, or the
    // given placement. References inside the original point into the copy.
    SceneObject& Instantiate(const SceneObject& original);
    SceneObject& Instantiate(const SceneObject& original, Transform* parent);
    SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation);

    // Counts the changes of screen objects (placement, activation, switches, hierarchy,
    // components) since the world began: a screen layout laid out at the current count holds.
    std::uint64_t screenChanges() const { return screenChanges_; }
    void NoteScreenChange() { ++screenChanges_; }

    // Takes effect at the end of the frame in which the delay (game time) runs out.
    void Destroy(Entity* target, float delaySeconds = 0.0f);
    template <class T> void Destroy(const Ref<T>& target, float delaySeconds = 0.0f) {
        Destroy(target.Get(), delaySeconds);
    }

    // Look-ups over the running scenes, in scene order, parents before children.
    SceneObject* FindByName(const std::string& name) const;
    SceneObject* FindByTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllByTag(const std::string& tag) const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    template <class T> T* FindComponent() const {
        T* found = nullptr;
        ForEachObject([&](SceneObject& object) {
            if (found == nullptr && object.activeInTree()) {
                found = object.Get<T>();
            }
        });
        return found;
    }
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObject([&](SceneObject& object) {
            if (includeInactive || object.activeInTree()) {
                for (T* match : object.GetAll<T>()) {
                    found.push_back(match);
                }
            }
        });
        return found;
    }

    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <class T> T* GetSystem() const {
        // Systems stay until the world goes, so a found one is kept by type. Components ask
        // for their system on hot paths: a few pointer comparisons cost less than hashing
        // the type's name. A type known under a second type_info only costs a second entry.
        const std::type_info* wanted = &typeid(T);
        for (const KnownSystem& known : systemsByType_) {
            if (known.type == wanted) {
                return static_cast<T*>(known.system);
            }
        }
        for (const auto& system : systems_) {
            if (T* match = dynamic_cast<T*>(system.get())) {
                systemsByType_.push_back({wanted, match});
                return match;
            }
        }
        return nullptr;
    }

    // One frame of the loop; realDeltaSeconds is the unscaled length of the frame.
    void Frame(float realDeltaSeconds);
    // The screen interface's immediate-mode pass: OnImmediateUi of every running behaviour
    // that has one, in the order they started running.
    void RunImmediateUi();

    // Runs a callback of a component; an error in it is logged and ends only that call.
    template <class F> bool Guard(const Component& component, const char* callback, F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& error) {
            ReportError(&component, callback, error.what());
        } catch (...) {
            ReportError(&component, callback, "unknown error");
        }
        return false;
    }
    void ReportError(const Component* component, const std::string& callback,
                     const std::string& what);

    // Whether a behaviour that overrides the callback was ever added, here or to a template:
    // lets a system skip whole passes of callbacks that nothing would answer.
    bool EverReceives(Callback callback) const {
        return (everReceived_ & CallbackBit(callback)) != 0;
    }

    // Systems, the engine's and the game's, read their part of a scene file's "settings"
    // through a reader per key.
    using SettingReader = std::function<void(const nlohmann::json& value, FieldReader& references)>;
    void RegisterSceneSetting(const std::string& key, SettingReader reader) {
        sceneSettings_[key] = std::move(reader);
    }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;
    friend class detail::WorldHooks;

    struct PendingDestroy {
        Ref<Entity> target;
        double dueTime;
    };

    // world_scenes.cpp
    Scene& CreateScene(const std::string& name);
    void UnloadScene(Scene& scene);
    // world_create.cpp
    SceneObject& NewObject(Scene& scene, const std::string& name, Transform* parent,
                           const TypeInfo& transformType);
    void BringToLife(SceneObject& root);
    void AttachComponent(SceneObject& object, std::unique_ptr<Component> component,
                         const TypeInfo& type);
    // world_lifecycle.cpp
    void Wake(Component& component);
    void Refresh(SceneObject& root);
    void RefreshBehaviour(Behaviour& behaviour);
    void RunPendingBegins(bool editingOnly = false);
    static int FrameListOf(Callback callback);
    void RemoveFromFrameLists(Behaviour& behaviour);
    void CompactFrameLists();
    // world_clone.cpp
    SceneObject& Clone(const SceneObject& original, Scene& scene, Transform* parent,
                       CloneMap& clones);
    // world_destroy.cpp
    void DestroyDue();
    void DestroyRoots(Scene& scene);
    void DestroyNow(Entity* target);
    void DestroyObject(SceneObject& object);
    void DestroyComponent(Component& component);
    // world_frame.cpp
    void AdvanceClocks(float realDeltaSeconds);
    void EditFrame();
    void RunPhysicsSteps();
    // The method is a template argument so that the call in this loop, made for every
    // running behaviour every frame, is a plain virtual call.
    template <void (Behaviour::*method)()> void RunFrameList(Callback callback);
    // A template, not a std::function: it runs several times for every system every frame.
    template <class Turn> void ForEachSystem(const Turn& turn);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> templates_;
    Scene* activeScene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    struct KnownSystem {
        const std::type_info* type;
        WorldSystem* system;
    };
    mutable std::vector<KnownSystem> systemsByType_;
    std::vector<Ref<Behaviour>> pendingBegins_;
    std::array<std::vector<Behaviour*>, Behaviour::kFrameLists> frameLists_;
    bool frameListsDirty_ = false;
    std::vector<PendingDestroy> pendingDestroys_;
    // The earliest due time among them: the frames before it leave the list unread.
    double nextDestroyDue_ = std::numeric_limits<double>::infinity();
    std::function<SceneObject*(const std::string&)> templateLoader_;
    std::map<std::string, SettingReader> sceneSettings_;
    std::uint32_t everReceived_ = 0; // callbacks of every behaviour type added so far
    std::uint64_t screenChanges_ = 0;
};

} // namespace engine
