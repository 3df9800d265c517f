#pragma once

#include "engine/core/behaviour.h"

// Scrolls the main texture of its object's own material, on either axis or both. The offset is
// never wrapped back into the unit range.
class ScrollTexture : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ScrollTexture>& t);

    float scrollSpeed = 0.05f; // texture-space units per second
    bool scrollHorizontally = true;
    bool scrollVertically = true;

    void OnBegin() override;
    void OnFrame() override;

private:
    engine::Vector2 value; // the offset last read
};
