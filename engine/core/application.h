#pragma once

#include <functional>
#include <string>

namespace engine {

class Log;

enum class CursorLock { None, Locked, Confined };

// What the game asks of the program around it: the screen size, the cursor, opening web
// addresses and quitting. The platform fills in the screen size and the address opener.
class Application {
public:
    explicit Application(Log& log) : log_(log) {}

    int screenWidth = 1280;
    int screenHeight = 720;
    bool cursorVisible = true;
    CursorLock cursorLock = CursorLock::None;

    // Only web addresses (IsWebAddress) are opened; anything else is refused with an error line.
    void OpenWebAddress(const std::string& url);
    void SetWebAddressOpener(std::function<void(const std::string&)> opener) {
        opener_ = std::move(opener);
    }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    Log& log_;
    std::function<void(const std::string&)> opener_;
    bool quitRequested_ = false;
};

} // namespace engine
