#include "engine/core/web_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {

namespace {

constexpr std::size_t kMaxLabel = 63; // characters of one host-name label
constexpr std::size_t kMaxHost = 253; // characters of a whole host name
constexpr unsigned kMaxPort = 65535;

// ASCII only, whatever the locale says.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    return url.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char wanted, char given) { return wanted == LowerCase(given); });
}

bool IsLiteral(std::string_view text, int family) {
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(family, std::string(text).c_str(), address) == 1;
}

// Labels of letters, digits and inner hyphens; a name whose last label is a number is an IPv4
// address and must be a whole one.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHost) {
        return false;
    }
    std::string_view last;
    for (std::size_t start = 0; start <= host.size();) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, end - start);
        const bool sound = !label.empty() && label.size() <= kMaxLabel && label.front() != '-' &&
                           label.back() != '-' &&
                           std::all_of(label.begin(), label.end(),
                                       [](char c) { return IsLetterOrDigit(c) || c == '-'; });
        if (!sound) {
            return false;
        }
        last = label;
        start = end + 1;
    }
    return !std::all_of(last.begin(), last.end(), IsDigit) || IsLiteral(host, AF_INET);
}

bool IsPort(std::string_view port) {
    unsigned value = 0;
    const char* end = port.data() + port.size();
    const auto [stop, error] = std::from_chars(port.data(), end, value);
    return error == std::errc{} && stop == end && value >= 1 && value <= kMaxPort;
}

// A host name or [IPv6 literal], then an optional ":port"; no user name or password.
bool IsAuthority(std::string_view authority) {
    std::size_t hostEnd = 0;
    if (authority.starts_with('[')) {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos ||
            !IsLiteral(authority.substr(1, hostEnd - 1), AF_INET6)) {
            return false;
        }
        ++hostEnd;
    } else {
        hostEnd = std::min(authority.find(':'), authority.size());
        if (!IsHostName(authority.substr(0, hostEnd))) {
            return false;
        }
    }
    const std::string_view port = authority.substr(hostEnd);
    return port.empty() || (port.front() == ':' && IsPort(port.substr(1)));
}

// Path, query and fragment: letters, digits, the marks an address uses and whole percent
// escapes. Quotes, spaces, ; | ` $ < > \ and the like are never part of it.
bool IsPathAndQuery(std::string_view rest) {
    constexpr std::string_view kMarks = "-._~:/?#@!&()*+,=";
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '%') {
            if (i + 2 >= rest.size() || !IsHexDigit(rest[i + 1]) || !IsHexDigit(rest[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!IsLetterOrDigit(c) && kMarks.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsWebAddress(std::string_view url) {
    std::size_t schemeEnd = 0;
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (HasScheme(url, scheme)) {
            schemeEnd = scheme.size();
            break;
        }
    }
    if (schemeEnd == 0) {
        return false;
    }
    const std::string_view afterScheme = url.substr(schemeEnd);
    const std::size_t authorityEnd = std::min(afterScheme.find_first_of("/?#"), afterScheme.size());
    return IsAuthority(afterScheme.substr(0, authorityEnd)) &&
           IsPathAndQuery(afterScheme.substr(authorityEnd));
}

} // namespace engine
