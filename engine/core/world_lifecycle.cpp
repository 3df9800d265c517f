#include "engine/core/world.h"

#include <algorithm>

namespace engine {

World::World() : templates_(std::make_unique<Scene>("templates", false)) {
    activeScene_ = &CreateScene("Untitled");
}

World::~World() {
    // Objects go before the systems that track their components.
    for (auto& scene : scenes_) {
        DestroyRoots(*scene);
    }
    DestroyRoots(*templates_);
}

// ---- scenes ----

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, true));
    return *scenes_.back();
}

Scene* World::FindScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    DestroyRoots(scene);
    const auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& candidate) {
        return candidate.get() == &scene;
    });
    if (found == scenes_.end()) {
        return;
    }
    const bool wasActive = activeScene_ == &scene;
    scenes_.erase(found);
    if (scenes_.empty()) {
        CreateScene("Untitled");
    }
    if (wasActive) {
        activeScene_ = scenes_.front().get();
    }
}

SceneObject* World::FindTemplate(const std::string& name) {
    for (SceneObject* root : templates_->roots_) {
        if (root->name == name) {
            return root;
        }
    }
    return templateLoader_ ? templateLoader_(name) : nullptr;
}

// ---- objects ----

SceneObject& World::NewObject(Scene& scene, const std::string& name, Transform* parent,
                              const TypeInfo& transformType) {
    auto object = std::make_unique<SceneObject>();
    SceneObject& created = *object;
    created.name = name;
    created.world_ = this;
    created.scene_ = &scene;
    created.slot_ = objects_.size();
    created.Register(handles_);
    objects_.push_back(std::move(object));

    types.Add(transformType);
    AttachComponent(created, transformType.create(), transformType);
    scene.roots_.push_back(&created);
    if (parent != nullptr) {
        created.transform().SetParent(parent, false);
    }
    return created;
}

SceneObject& World::CreateObject(const std::string& name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->object().scene() : *activeScene_;
    SceneObject& object = NewObject(scene, name, parent, TypeInfoOf<Transform>());
    if (scene.runs()) {
        BringToLife(object);
    }
    return object;
}

SceneObject& World::CreateDormantObject(Scene& scene, const std::string& name, Transform* parent,
                                        const TypeInfo& transformType) {
    return NewObject(scene, name, parent, transformType);
}

void World::BringToLife(SceneObject& root) {
    if (!root.scene().runs()) {
        return;
    }
    const std::vector<SceneObject*> subtree = root.Subtree();
    for (SceneObject* object : subtree) {
        object->live_ = true;
    }
    for (SceneObject* object : subtree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            Guard(component, "OnLive", [&] { component.OnLive(); });
        }
    }
    Refresh(root);
}

void World::AttachComponent(SceneObject& object, std::unique_ptr<Component> component,
                            const TypeInfo& type) {
    component->object_ = &object;
    component->type_ = &type;
    component->Register(handles_);
    if (type.isBehaviour) {
        object.behaviours_.push_back(static_cast<Behaviour*>(component.get()));
        object.receivedCallbacks_ |= type.callbacks;
    }
    object.components_.push_back(std::move(component));
}

Component& SceneObject::Add(const TypeInfo& type) {
    if (!type.create) {
        throw EngineError("cannot add the abstract component type " + type.name);
    }
    world_->types.Add(type);
    for (const auto& require : type.requirements) {
        require(*this);
    }
    world_->AttachComponent(*this, type.create(), type);
    Component& added = *components_.back();
    if (live_) {
        world_->Guard(added, "OnLive", [&] { added.OnLive(); });
        world_->Wake(added);
    }
    return added;
}

// OnCreate once the object is active, then enable or disable as the switches say.
void World::Wake(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr || !component.object().live_ || !component.object().activeInTree()) {
        return;
    }
    if (!behaviour->created_) {
        behaviour->created_ = true;
        if (behaviour->type().Overrides(Callback::OnCreate)) {
            Guard(*behaviour, "OnCreate", [&] { behaviour->OnCreate(); });
        }
    }
    RefreshBehaviour(*behaviour);
}

void World::Refresh(SceneObject& root) {
    const bool active = root.live_ && root.activeInTree();
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& component = *root.components_[i];
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            if (active) {
                Wake(*behaviour);
            } else {
                RefreshBehaviour(*behaviour);
                routines.StopAll(*behaviour);
            }
        }
    }
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) {
        Refresh(child->object());
    }
}

void World::RefreshBehaviour(Behaviour& behaviour) {
    const SceneObject& object = behaviour.object();
    const bool shouldRun = object.live_ && !object.destroyed_ && behaviour.created_ &&
                           behaviour.enabled() && object.activeInTree();
    if (shouldRun == behaviour.running_) {
        return;
    }
    behaviour.running_ = shouldRun;
    const TypeInfo& type = behaviour.type();
    if (shouldRun) {
        for (const Callback callback :
             {Callback::OnPhysicsStep, Callback::OnFrame, Callback::OnAfterAnimation}) {
            if (type.Overrides(callback)) {
                const int list = FrameListOf(callback);
                behaviour.listSlots_[list] = static_cast<int>(frameLists_[list].size());
                frameLists_[list].push_back(&behaviour);
            }
        }
        if (!behaviour.begun_ && !behaviour.beginQueued_) {
            behaviour.beginQueued_ = true;
            pendingBegins_.emplace_back(&behaviour);
        }
        if (type.Overrides(Callback::OnActivate)) {
            Guard(behaviour, "OnActivate", [&] { behaviour.OnActivate(); });
        }
    } else {
        RemoveFromFrameLists(behaviour);
        if (type.Overrides(Callback::OnDeactivate)) {
            Guard(behaviour, "OnDeactivate", [&] { behaviour.OnDeactivate(); });
        }
    }
}

int World::FrameListOf(Callback callback) {
    switch (callback) {
    case Callback::OnPhysicsStep:
        return 0;
    case Callback::OnFrame:
        return 1;
    default:
        return 2;
    }
}

void World::RemoveFromFrameLists(Behaviour& behaviour) {
    for (int list = 0; list < Behaviour::kFrameLists; ++list) {
        int& slot = behaviour.listSlots_[list];
        if (slot >= 0) {
            frameLists_[list][slot] = nullptr;
            slot = -1;
            frameListsDirty_ = true;
        }
    }
}

void World::CompactFrameLists() {
    if (!frameListsDirty_) {
        return;
    }
    frameListsDirty_ = false;
    for (int list = 0; list < Behaviour::kFrameLists; ++list) {
        auto& entries = frameLists_[list];
        entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i]->listSlots_[list] = static_cast<int>(i);
        }
    }
}

// ---- instantiation ----

SceneObject& World::Clone(const SceneObject& original, Scene& scene, Transform* parent,
                          CloneMap& clones) {
    SceneObject& copy = NewObject(scene, original.name, parent, original.transform().type());
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.active_ = original.active_;
    copy.RefreshActiveInTree();
    clones[&original] = &copy;
    clones[&original.transform()] = &copy.transform();
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& component = *original.components_[i];
        AttachComponent(copy, component.type().create(), component.type());
        clones[&component] = copy.components_.back().get();
    }
    for (const Transform* child : original.transform().children()) {
        Clone(child->object(), scene, &copy.transform(), clones);
    }
    return copy;
}

namespace {

void CopyFields(const CloneMap& clones) {
    for (const auto& [original, copy] : clones) {
        const auto* component = dynamic_cast<const Component*>(original);
        if (component == nullptr) {
            continue;
        }
        for (const FieldInfo<Component>& field : component->type().fields) {
            field.copy(static_cast<Component&>(*copy), *component, clones);
        }
    }
}

} // namespace

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->object().scene() : *activeScene_;
    CloneMap clones;
    SceneObject& copy = Clone(original, scene, parent, clones);
    CopyFields(clones);
    BringToLife(copy);
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original) {
    Scene& scene = *activeScene_;
    CloneMap clones;
    SceneObject& copy = Clone(original, scene, nullptr, clones);
    CopyFields(clones);
    copy.transform().SetPlacement(original.transform().position(), original.transform().rotation());
    BringToLife(copy);
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Vector3 position,
                                Quaternion rotation) {
    Scene& scene = *activeScene_;
    CloneMap clones;
    SceneObject& copy = Clone(original, scene, nullptr, clones);
    CopyFields(clones);
    copy.transform().SetPlacement(position, rotation);
    BringToLife(copy);
    return copy;
}

// ---- destruction ----

void World::Destroy(Entity* target, float delaySeconds) {
    if (target == nullptr) {
        return;
    }
    pendingDestroys_.push_back({Ref<Entity>(target), clock.preciseGameTime() + delaySeconds});
}

void World::DestroyDue() {
    const double now = clock.preciseGameTime();
    std::vector<Ref<Entity>> due;
    auto pending = pendingDestroys_.begin();
    while (pending != pendingDestroys_.end()) {
        if (pending->dueTime <= now || pending->target == nullptr) {
            due.push_back(pending->target);
            pending = pendingDestroys_.erase(pending);
        } else {
            ++pending;
        }
    }
    for (const Ref<Entity>& target : due) {
        DestroyNow(target.Get());
    }
}

// Last root first, so that each leaves from the end of the list.
void World::DestroyRoots(Scene& scene) {
    const std::vector<SceneObject*> roots(scene.roots_.rbegin(), scene.roots_.rend());
    for (SceneObject* root : roots) {
        DestroyNow(root);
    }
}

void World::DestroyNow(Entity* target) {
    if (target == nullptr) {
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        DestroyObject(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponent(*component);
    }
}

void World::DestroyObject(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    const std::vector<SceneObject*> subtree = object.Subtree();

    for (SceneObject* at : subtree) {
        at->destroyed_ = true;
    }
    for (SceneObject* at : subtree) {
        for (auto& component : at->components_) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                RefreshBehaviour(*behaviour);
                routines.StopAll(*behaviour);
            }
        }
    }
    for (SceneObject* at : subtree) {
        for (auto& component : at->components_) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour != nullptr && behaviour->created_ &&
                behaviour->type().Overrides(Callback::OnRemove)) {
                Guard(*behaviour, "OnRemove", [&] { behaviour->OnRemove(); });
            }
            if (at->live_) {
                Guard(*component, "OnRetire", [&] { component->OnRetire(); });
            }
        }
    }

    object.transform().Unlink();

    // Children first, so no parent is freed under a child still being walked.
    for (auto at = subtree.rbegin(); at != subtree.rend(); ++at) {
        const std::size_t slot = (*at)->slot_;
        std::unique_ptr<SceneObject> owned = std::move(objects_[slot]);
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
        owned->behaviours_.clear();
        owned->components_.clear();
    }
}

void World::DestroyComponent(Component& component) {
    SceneObject& object = component.object();
    if (&component == &object.transform()) {
        log.Error("a Transform cannot be destroyed apart from its object '" + object.Path() + "'");
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->SetEnabled(false);
        RemoveFromFrameLists(*behaviour);
        routines.StopAll(*behaviour);
        if (behaviour->created_ && behaviour->type().Overrides(Callback::OnRemove)) {
            Guard(*behaviour, "OnRemove", [&] { behaviour->OnRemove(); });
        }
    }
    if (object.live_) {
        Guard(component, "OnRetire", [&] { component.OnRetire(); });
    }
    auto& components = object.components_;
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [&](const auto& owned) { return owned.get() == &component; }),
                     components.end());
    auto& behaviours = object.behaviours_;
    behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), &component),
                     behaviours.end());
    object.receivedCallbacks_ = 0;
    for (const Behaviour* left : behaviours) {
        object.receivedCallbacks_ |= left->type().callbacks;
    }
}

// ---- look-up ----

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
        visit(object);
        for (Transform* child : object.transform().children()) {
            walk(child->object());
        }
    };
    for (const auto& scene : scenes_) {
        for (SceneObject* root : std::vector<SceneObject*>(scene->roots_)) {
            walk(*root);
        }
    }
}

SceneObject* World::FindByName(const std::string& name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (found == nullptr && object.name == name && object.activeInTree()) {
            found = &object;
        }
    });
    return found;
}

SceneObject* World::FindByTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (found == nullptr && object.tag == tag && object.activeInTree()) {
            found = &object;
        }
    });
    return found;
}

std::vector<SceneObject*> World::FindAllByTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& object) {
        if (object.tag == tag && object.activeInTree()) {
            found.push_back(&object);
        }
    });
    return found;
}

// ---- the frame ----

void World::RunPendingBegins() {
    // OnBegin may create objects whose own OnBegin is then due as well.
    for (std::size_t i = 0; i < pendingBegins_.size(); ++i) {
        Behaviour* behaviour = pendingBegins_[i].Get();
        if (behaviour == nullptr) {
            continue;
        }
        if (!behaviour->running_) {
            behaviour->beginQueued_ = false; // queued again when it is next enabled
            continue;
        }
        behaviour->beginQueued_ = false;
        behaviour->begun_ = true;
        if (behaviour->type().Overrides(Callback::OnBegin)) {
            Guard(*behaviour, "OnBegin", [&] { behaviour->OnBegin(); });
        }
    }
    pendingBegins_.clear();
}

void World::RunFrameList(int list, Callback callback, void (Behaviour::*method)()) {
    RunPendingBegins();
    const char* name = CallbackName(callback);
    auto& entries = frameLists_[list];
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = entries[i];
        if (behaviour != nullptr && behaviour->begun_) {
            Guard(*behaviour, name, [&] { (behaviour->*method)(); });
        }
    }
    CompactFrameLists();
}

// By index: a system's turn may add systems (a scene loaded in EndFrame whose OnCreate adds one).
void World::ForEachSystem(const std::function<void(WorldSystem&)>& turn) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        turn(*systems_[i]);
    }
}

void World::Frame(float realDeltaSeconds) {
    ++clock.frameCount_;
    log.SetFrame(clock.frameCount_);
    clock.realFrameTime_ = realDeltaSeconds;
    clock.realTime_ += realDeltaSeconds;
    const float scaled = std::min(realDeltaSeconds * clock.timeScale_, Clock::kMaxCatchUp);
    clock.frameTime_ = scaled;
    clock.gameTime_ += scaled;

    ForEachSystem([](WorldSystem& system) { system.ReadInput(); });

    clock.accumulator_ += scaled;
    // A tiny tolerance keeps steps from slipping a frame through rounding of the sums.
    while (clock.accumulator_ >= Clock::kPhysicsStep - 1e-7) {
        clock.accumulator_ -= Clock::kPhysicsStep;
        clock.physicsTime_ += Clock::kPhysicsStep;
        clock.inPhysicsStep_ = true;
        RunFrameList(0, Callback::OnPhysicsStep, &Behaviour::OnPhysicsStep);
        ForEachSystem([](WorldSystem& system) { system.FixedStep(Clock::kPhysicsStep); });
        clock.inPhysicsStep_ = false;
    }

    ForEachSystem([](WorldSystem& system) { system.DeliverPointerEvents(); });
    RunFrameList(1, Callback::OnFrame, &Behaviour::OnFrame);
    routines.ResumeDue();
    ForEachSystem([this](WorldSystem& system) { system.Animate(clock.frameTime()); });
    RunFrameList(2, Callback::OnAfterAnimation, &Behaviour::OnAfterAnimation);
    ForEachSystem([](WorldSystem& system) { system.Draw(); });

    DestroyDue();
    ForEachSystem([](WorldSystem& system) { system.EndFrame(); });
}

void World::ReportError(const Component* component, const std::string& callback,
                        const std::string& what) {
    std::string where;
    if (component != nullptr) {
        where = " in " + component->type().name + "." + callback + " of '" +
                component->object().Path() + "'";
    } else {
        where = " in " + callback;
    }
    log.Error(what + where);
}

} // namespace engine
