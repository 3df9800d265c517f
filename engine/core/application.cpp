/*
 * Hands web addresses that pass IsWebAddress to the platform's opener; a refused one only logs an
 * error, and with no opener set the address is just logged.
 */
#include "engine/core/application.h"

#include "engine/core/log.h"
#include "engine/core/web_address.h"

namespace engine {

void Application::OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        log_.Error("refused to open '" + url +
                   "': only http and https addresses with a sound host "
                   "and no spaces, quotes or shell characters are opened");
        return;
    }
    if (opener_) {
        opener_(url);
    } else {
        log_.Info("open address " + url);
    }
}

} // namespace engine
