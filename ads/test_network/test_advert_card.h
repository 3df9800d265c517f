#pragma once

#include "ads/network/ad_network.h"
#include "engine/core/behaviour.h"

namespace engine {
class Text;
}
struct TestAdSettings;

// The test network's full-screen advert: a card that counts down in real time, so a paused
// game still gets through it, and then offers its close button. A rewarded card says what was
// earned; granting it is up to the game, which grants nothing.
class TestAdvertCard : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TestAdvertCard>& t);

    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::SceneObject> closeButton;
    float secondsLeft = 0.0f; // real seconds until the card can be closed

    void Present(AdFormat format, const TestAdSettings& settings);
    void OnFrame() override;
    // The close button's click action.
    void Close();

private:
    void ShowCountdown();
};
