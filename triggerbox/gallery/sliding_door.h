#pragma once

#include "engine/core/behaviour.h"

namespace Quillon::Demo {

// A door that slides up when told to: Open() by `lift`, OpenBy(height) by a height of the
// caller's. It moves at `speed` and stays open.
class SlidingDoor : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SlidingDoor>& t);

    float lift = 3.0f;  // units
    float speed = 2.0f; // units a second

    void OnBegin() override;
    void OnFrame() override;
    void Open();
    void OpenBy(float height);

private:
    engine::Vector3 closedAt;
    float openedBy = 0.0f; // where it is going, above closedAt
};

// A board that shows what it was told: Write(text) replaces its line, Add(points) counts up.
class MessageBoard : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MessageBoard>& t);

    std::string prefix; // before the points
    int points = 0;

    void Write(std::string text);
    void Add(int more);

private:
    void Show(const std::string& text);
};

} // namespace Quillon::Demo
