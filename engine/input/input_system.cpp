/*
 * Turns queued key, mouse and touch events into the input state of one frame. ReadInput first
 * clears what was true only for the last frame, then applies the queue in order, so queries
 * between two calls see a stable state. Named buttons are resolved through the settings to keys,
 * which are tested against the same key sets as direct key queries.
 */
#include "engine/input/input_system.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/engine_error.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Scenes that name no settings use these, when the game has them.
constexpr const char* kDefaultSettings = "input/Default";

} // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    world.assets.RegisterKind("InputSettings", ReadInputSettings);
    // The callback captures this, so the system must stay alive and in place for as long as the
    // world may read scene settings.
    world.RegisterSceneSetting(
        "inputSettings", [this](const nlohmann::json& value, FieldReader& references) {
            FieldTraits<Ref<InputSettings>>::Read(settings_, value, references);
        });
}

// Throws instead of returning null, so callers can use the result directly once the system has
// been added to the world.
InputSystem& InputSystem::Of(World& world) {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (input == nullptr) {
        throw EngineError("this world has no input system");
    }
    return *input;
}

// Relies on the mouse keys being consecutive: button 2 gives MouseLeft + 2, which is MouseMiddle.
// Other numbers give None, which reads as up and is dropped when queued.
Key InputSystem::MouseKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) {
        return Key::None;
    }
    return static_cast<Key>(static_cast<int>(Key::MouseLeft) + button);
}

bool InputSystem::Test(const KeySet& keys, Key key) {
    const int index = static_cast<int>(key);
    // None and numbers outside the enumeration (scene data may hold any) read as up.
    return index > 0 && index < kKeyCount && keys[index];
}

const InputSettings* InputSystem::Settings() {
    if (settings_ == nullptr && !triedDefaultSettings_) {
        // Set before loading, so a failed load is logged once and not tried again at the next
        // button query. SetSettings can still supply settings later.
        triedDefaultSettings_ = true;
        try {
            settings_ = world_.assets.Load<InputSettings>(kDefaultSettings);
        } catch (const std::exception& error) {
            world_.log.Error(error.what());
        }
    }
    return settings_.Get();
}

bool InputSystem::AnyKey(const std::string& button, const KeySet& keys) {
    const InputSettings* settings = Settings();
    const std::vector<Key>* bound = settings != nullptr ? settings->Find(button) : nullptr;
    if (bound == nullptr) {
        // insert reports whether the name was new, which limits the error to one a frame until
        // StartFrame empties the set.
        if (reportedThisFrame_.insert(button).second) {
            world_.log.Error("input button '" + button + "' is not defined in the input settings");
        }
        return false;
    }
    for (const Key key : *bound) {
        if (Test(keys, key)) {
            return true;
        }
    }
    return false;
}

void InputSystem::StartFrame() {
    // Visits just the keys that changed, not the whole set. held_ is left alone, because a key
    // stays down until its up event arrives.
    for (const Key key : changed_) {
        pressed_[static_cast<int>(key)] = false;
        released_[static_cast<int>(key)] = false;
    }
    changed_.clear();
    reportedThisFrame_.clear();

    // Touches that ended last frame are gone; the rest start the frame unchanged.
    std::erase_if(pointers_, [](const PointerState& pointer) {
        // The mouse entry is kept even when no button is down. A touch that ended stays for the
        // frame of its release, so that its releasedThisFrame can be seen.
        return pointer.id != kMousePointer && !pointer.held;
    });
    for (PointerState& pointer : pointers_) {
        pointer.pressedThisFrame = false;
        pointer.releasedThisFrame = false;
        pointer.delta = {};
    }
}

void InputSystem::ReadInput() {
    StartFrame();
    for (const Event& event : queue_) {
        std::visit([this](const auto& happened) { Apply(happened); }, event);
    }
    queue_.clear();
}

void InputSystem::Apply(const KeyEvent& event) {
    const int index = static_cast<int>(event.key);
    // The range test must come before held_ is indexed. An event that repeats the current state is
    // dropped, so a second down without an up does not count as a new press. Down and up in one
    // queue set both pressed_ and released_ and leave the key not held.
    if (index <= 0 || index >= kKeyCount || held_[index] == event.down) {
        return;
    }
    held_[index] = event.down;
    (event.down ? pressed_ : released_)[index] = true;
    changed_.push_back(event.key);

    // Mouse buttons are the last members of Key, so this one comparison finds them. All of them
    // create the mouse pointer, but the left button alone presses it.
    if (event.key >= Key::MouseLeft) {
        PointerState& mouse = Pointer(kMousePointer);
        if (event.key == Key::MouseLeft) {
            mouse.held = event.down;
            (event.down ? mouse.pressedThisFrame : mouse.releasedThisFrame) = true;
        }
    }
}

void InputSystem::Apply(const MouseMove& event) {
    PointerState& mouse = Pointer(kMousePointer);
    // Adds up the moves of the frame: from x 10 to 15 and then to 12 gives 5 - 3 = 2. The old
    // position must be read before it is overwritten.
    mouse.delta = mouse.delta + (event.position - mouse.position);
    mouse.position = event.position;
    pointerPosition_ = event.position;
}

void InputSystem::Apply(const TouchEvent& event) {
    if (event.id <= kMousePointer) {
        world_.log.Error("touch ids start at 1; touch " + std::to_string(event.id) + " ignored");
        return;
    }
    PointerState& touch = Pointer(event.id);
    touch.delta = touch.delta + (event.position - touch.position);
    touch.position = event.position;
    switch (event.stage) {
    case TouchStage::Down:
        touch.held = true;
        touch.pressedThisFrame = true;
        // A touch that begins has not moved, so the difference from the entry's earlier position
        // is dropped.
        touch.delta = {};
        break;
    case TouchStage::Move:
    case TouchStage::Hold:
        touch.held = true;
        break;
    case TouchStage::Up:
    case TouchStage::Cancel:
        touch.held = false;
        touch.releasedThisFrame = true;
        break;
    }
}

// Finds the pointer or adds it. The reference points into the vector, so a later call that adds a
// pointer may invalidate it.
PointerState& InputSystem::Pointer(int id) {
    for (PointerState& pointer : pointers_) {
        if (pointer.id == id) {
            return pointer;
        }
    }
    PointerState added;
    added.id = id;
    if (id == kMousePointer) {
        added.position = pointerPosition_;
    }
    pointers_.push_back(added);
    return pointers_.back();
}

} // namespace engine
