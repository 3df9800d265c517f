/*
 * Fills in a test advert's card and runs its countdown. Presenting sets the texts and the waiting
 * time, and frames then take real time off it; both end in the same refresh, which writes the
 * countdown line and switches the close button. Closing destroys the card's object.
 */
#include "ads/test_network/test_advert_card.h"

#include "ads/test_network/test_ad_network.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

#include <cmath>

void TestAdvertCard::Describe(engine::TypeBuilder<TestAdvertCard>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("headline", &TestAdvertCard::headline);
    t.Field("message", &TestAdvertCard::message);
    t.Field("countdown", &TestAdvertCard::countdown);
    t.Field("closeButton", &TestAdvertCard::closeButton);
    t.Field("secondsLeft", &TestAdvertCard::secondsLeft);
    t.Method("Close", &TestAdvertCard::Close);
}

void TestAdvertCard::Present(AdFormat format, const TestAdSettings& settings) {
    secondsLeft = settings.closeAfter;
    if (format == AdFormat::Rewarded) {
        headline->text = "Rewarded advert";
        message->text = "Reward earned: " + settings.reward +
                        "\n(a test advert: the game itself grants nothing)";
    } else {
        headline->text = "Advert";
        message->text = "A test advert from the local ad network";
    }
    // Refreshes at once, because a card that starts at zero gets no refresh from its frames and
    // would not have its close button switched on.
    ShowCountdown();
}

void TestAdvertCard::OnFrame() {
    if (secondsLeft > 0.0f) {
        // With 0.01 seconds left and a frame of 0.016, the clamp gives exactly 0, and the refresh
        // that follows offers the button.
        secondsLeft = std::max(secondsLeft - world().clock.realFrameTime(), 0.0f);
        ShowCountdown();
    }
}

void TestAdvertCard::ShowCountdown() {
    const bool waiting = secondsLeft > 0.0f;
    // Rounds up, so 4.2 seconds left reads as 5 and the line does not say 0 while the button is
    // still hidden.
    countdown->text = waiting ? "You can close this in " +
                                    std::to_string(static_cast<int>(std::ceil(secondsLeft)))
                              : "";
    closeButton->SetActive(!waiting);
}

void TestAdvertCard::Close() {
    world().log.Info(std::string(kTestNetworkLog) + "advert closed");
    world().Destroy(&object());
}
