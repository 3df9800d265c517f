#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// Opens web addresses with the desktop's handler (xdg-open), started directly with the address
// as its only argument, never through a shell; anything but a web address (IsWebAddress) never
// reaches the handler. Children are reaped as they finish.
class UrlOpener {
public:
    ~UrlOpener();

    // False when the address is not a web address or the handler could not be started.
    bool Open(const std::string& url);
    // Collects finished handlers; cheap, called once a frame.
    void Reap();

private:
    std::vector<pid_t> children_;
};

} // namespace engine
