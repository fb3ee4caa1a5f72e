#pragma once
// Which pages may call native commands. Origins are compared exactly after
// parsing: never by prefix or suffix of the URL text.
#include <string>
#include <string_view>

namespace korvant {

struct AccessRule {
    std::string company_host;     // HTTPS and HTTP, default ports only
    std::string private_ip;       // HTTP, default port only
    std::string embedded_scheme;  // pages served from the built-in files

    bool admits(std::string_view page_uri) const;
};

}  // namespace korvant
