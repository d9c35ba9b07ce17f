/*
 * Checks isOpenableLink against a table: lower-case https with a host and no blank or control
 * character opens, and the rest is refused.
 */
#include "platform/services/system_links.h"

#include <gtest/gtest.h>

using namespace sidethink;

namespace {

TEST(OpenableLinks, AreOnlyPlainHttpsLinksWithAHost)
{
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        { "https://example.com/sidethink", true },
        { "https://example.com/rate?id=1&from=game", true },
        { "https://example.com", true },
        { "https://example.com:8443/more", true },
        { "https://player@example.com/", true },
        { "https://[2001:db8::1]/games", true },
        { "http://example.com/", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://example.com/", false },
        { "HTTPS://example.com/", false },
        { "https://", false },
        { "https:///etc/passwd", false },
        { "https://?q=1", false },
        { "https://#top", false },
        { "https://:443/", false },
        { "https://player@/", false },
        { "https://[]/", false },
        { "https://[2001:db8::1/", false },
        { " https://example.com/", false },
        { "https://example.com/a b", false },
        { "https://example.com/\nrm", false },
        { "https://example.com/\x7f", false },
        { "", false },
    };
    // The quotes in the message make an empty link or a leading blank visible.
    for (const Case& c : cases)
        EXPECT_EQ(isOpenableLink(c.url), c.opens) << '"' << c.url << '"';
}

}
