#pragma once

#include "common/math.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/input/input_settings.h"
#include "engine/input/key.h"

#include <array>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class World;

enum class TouchStage { Down, Move, Hold, Up, Cancel };

template <> struct EnumNames<TouchStage> {
    static constexpr std::array entries{
        EnumEntry<TouchStage>{TouchStage::Down, "down"},
        EnumEntry<TouchStage>{TouchStage::Move, "move"},
        EnumEntry<TouchStage>{TouchStage::Hold, "hold"},
        EnumEntry<TouchStage>{TouchStage::Up, "up"},
        EnumEntry<TouchStage>{TouchStage::Cancel, "cancel"},
    };
};

// One pointer of the screen interface: id 0 is the mouse, touches count from 1.
// Positions are screen pixels with the origin at the bottom left.
struct PointerState {
    int id = 0;
    Vector2 position;
    Vector2 delta; // movement since the last frame
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

inline constexpr int kMousePointer = 0;

// Keys, mouse and touches as they are this frame. The platform and input scripts queue
// events; they take effect together at the start of the next frame, so "pressed this frame"
// holds for the whole frame, fixed steps included.
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world);

    static InputSystem& Of(World& world);

    bool KeyHeld(Key key) const { return Test(held_, key); }
    bool KeyPressed(Key key) const { return Test(pressed_, key); }
    bool KeyReleased(Key key) const { return Test(released_, key); }
    bool MouseHeld(int button) const { return KeyHeld(MouseKey(button)); }
    bool MousePressed(int button) const { return KeyPressed(MouseKey(button)); }
    bool MouseReleased(int button) const { return KeyReleased(MouseKey(button)); }
    Vector2 pointerPosition() const { return pointerPosition_; }

    // Named buttons of the input settings; an undefined name is an error in the log
    // (once a frame) and reads as not pressed.
    bool ButtonHeld(const std::string& button) { return AnyKey(button, held_); }
    bool ButtonPressed(const std::string& button) { return AnyKey(button, pressed_); }
    bool ButtonReleased(const std::string& button) { return AnyKey(button, released_); }
    void SetSettings(Ref<InputSettings> settings) { settings_ = settings; }

    // The mouse (once it has been seen) and every touch of this frame.
    const std::vector<PointerState>& pointers() const { return pointers_; }

    void QueueKey(Key key, bool down) { queue_.push_back(KeyEvent{key, down}); }
    void QueueMouseButton(int button, bool down) { QueueKey(MouseKey(button), down); }
    void QueueMousePosition(Vector2 position) { queue_.push_back(MouseMove{position}); }
    void QueueTouch(int id, TouchStage stage, Vector2 position) {
        queue_.push_back(TouchEvent{id, stage, position});
    }

    void ReadInput() override;

private:
    using KeySet = std::array<bool, kKeyCount>;
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct MouseMove {
        Vector2 position;
    };
    struct TouchEvent {
        int id;
        TouchStage stage;
        Vector2 position;
    };
    using Event = std::variant<KeyEvent, MouseMove, TouchEvent>;

    static Key MouseKey(int button);
    static bool Test(const KeySet& keys, Key key);
    bool AnyKey(const std::string& button, const KeySet& keys);
    const InputSettings* Settings();
    void Apply(const KeyEvent& event);
    void Apply(const MouseMove& event);
    void Apply(const TouchEvent& event);
    PointerState& Pointer(int id);
    void StartFrame();

    World& world_;
    KeySet held_{};
    KeySet pressed_{};
    KeySet released_{};
    std::vector<Key> changed_; // keys pressed or released last frame, to clear cheaply
    Vector2 pointerPosition_;
    std::vector<PointerState> pointers_;
    std::vector<Event> queue_;
    Ref<InputSettings> settings_;
    bool triedDefaultSettings_ = false;
    std::set<std::string> reportedThisFrame_;
};

} // namespace engine
