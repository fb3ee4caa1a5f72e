/*
 * Checks the policy string that pagePolicy builds from a page's HTML. A table of pages is run
 * through scriptSources, which cuts out the script sources, and each result must match exactly, so
 * an extra, missing or reordered source fails.
 */
#include "http/page_policy.h"

#include <gtest/gtest.h>

namespace korvant::http {
namespace {

// The script-src part of the policy for a page.
std::string scriptSources(const std::string& html) {
  // The directive's name and its space are 11 characters, so the cut starts at the first source
  // and ends before the next semicolon.
  std::string policy = pagePolicy(html);
  auto start = policy.find("script-src ");
  return policy.substr(start + 11, policy.find(';', start) - start - 11);
}

TEST(PagePolicyTest, AdmitsExactlyThePagesOwnInlineScriptsAndHandlersByHash) {
  struct Case {
    const char* name;
    std::string html;
    std::string scripts;
  };
  // Shared by two cases whose only live script text is a(), so the surrounding markup must not
  // change the hash.
  const std::string aHash = "'sha256-qVpDBgj7bpq5hMAcGp3AOc79J3Y1Z4HvySTwKrWDoy4='";
  for (const Case& c : {
           Case{"no scripts", "<!doctype html><p>x</p>", "'self'"},
           Case{"inline script", "<script>a()</script>", "'self' " + aHash},
           Case{"text kept exactly", "<SCRIPT type=\"text/javascript\">\n  x()\n</Script>",
                "'self' 'sha256-U+xbgVKp3q7OBI9O/odm2n7BIVYA/A2BRaUzCPzBKmY='"},
           Case{"script with a source", "<script type=\"module\" src=\"/a.js\"></script>", "'self'"},
           Case{"event handler", "<link rel=stylesheet onload=\"this.media='all'\" media=print>",
                "'self' 'unsafe-hashes' 'sha256-MhtPZXr7+LpJUY5qtMutB+qWfQtMaPccfe7QXtCcEYc='"},
           Case{"markup inside a comment, style or script is not markup",
                "<!-- <script>a()</script> --><style>p::before{content:'<b onclick=\"z\">'}</style>"
                "<script>a()</script>",
                "'self' " + aHash},
       }) {
    EXPECT_EQ(scriptSources(c.html), c.scripts) << c.name;
  }
  // Framing is refused even for an empty page.
  EXPECT_NE(pagePolicy("").find("frame-ancestors 'none'"), std::string::npos);
}

}  // namespace
}  // namespace korvant::http
