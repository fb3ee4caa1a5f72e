#include "access_rule.h"

#include <gtest/gtest.h>

namespace korvant {
namespace {

struct Case {
  const char* uri;
  bool admitted;
};

class AccessRuleTest : public testing::TestWithParam<Case> {};

TEST_P(AccessRuleTest, DecidesByExactOrigin) {
  const AccessRule rule{"erp.korvant.example", "10.0.0.10", "korvant"};
  EXPECT_EQ(rule.admits(GetParam().uri), GetParam().admitted) << GetParam().uri;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessRuleTest,
    testing::Values(
        // Company server: HTTPS and HTTP, default ports only, any path.
        Case{"https://erp.korvant.example/korvant-web/", true},
        Case{"https://erp.korvant.example:443/any/path?q=1#x", true}, Case{"http://erp.korvant.example/", true},
        Case{"http://erp.korvant.example:80/korvant-web/", true}, Case{"http://erp.korvant.example:8080/", false},
        Case{"https://erp.korvant.example:8443/", false}, Case{"http://erp.korvant.example:443/", false},
        Case{"HTTPS://ERP.Korvant.Example/", true},    // same host: names are case-insensitive
        Case{"https://erp.korvant.example./", false},  // a trailing dot is a different origin
        Case{"https://erp.korvant.example.evil.test/", false}, Case{"https://evil-erp.korvant.example/", false},
        Case{"https://korvant.example/", false},
        Case{"https://user:pw@erp.korvant.example/", true},  // user information is not the origin
        Case{"https://erp.korvant.example@evil.test/", false}, Case{"https://erp.korvant.example%2eevil.test/", false},
        Case{"https://erp.korvant.example\\@evil.test/", false}, Case{"wss://erp.korvant.example/", false},
        // The local machine: any port, HTTP only, by name.
        Case{"http://localhost/", true}, Case{"http://localhost:5173/korvant-web/", true},
        Case{"http://localhost:65535/", true}, Case{"http://LOCALHOST:8080/", true},
        Case{"https://localhost:8080/", false}, Case{"http://localhost.evil.test/", false},
        Case{"http://localhost./", false}, Case{"http://evil-localhost/", false},
        Case{"http://user@localhost@evil.test/", false}, Case{"http://localhost@evil.test/", false},
        Case{"http://localhost:99999/", false}, Case{"http://localhost:80a/", false},
        Case{"http://127.0.0.1:8080/", false},  // the rule names localhost, not its address
        Case{"http://[::1]:8080/", false}, Case{"ws://localhost:8080/", false},
        // The private-network address: HTTP on its default port.
        Case{"http://10.0.0.10/korvant-web/", true}, Case{"http://10.0.0.10:80/", true},
        Case{"http://10.0.0.10:8080/", false}, Case{"https://10.0.0.10/", false}, Case{"http://10.0.0.100/", false},
        Case{"http://10.0.0.1/", false}, Case{"http://010.0.0.10/", false}, Case{"http://167772170/", false},
        Case{"http://10.0.0.10.evil.test/", false},
        // The built-in files.
        Case{"korvant://app/index.html", true}, Case{"KORVANT://app/", true}, Case{"korvant-evil://app/", false},
        // Pages without an admitted origin.
        Case{"file:///tmp/x.html", false}, Case{"data:text/html,<script>1</script>", false},
        Case{"blob:http://localhost:8080/0b6c0e0e-4b2c", false}, Case{"about:blank", false},
        Case{"javascript:alert(1)", false}, Case{"", false}, Case{"localhost:8080", false}, Case{"//localhost/", false},
        Case{"http:///", false}, Case{"http://local host/", false}));

}  // namespace
}  // namespace korvant
