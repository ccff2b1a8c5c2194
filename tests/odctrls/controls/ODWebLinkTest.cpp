/*
 * Checks that ODIsWebLink accepts http, https and www addresses in either case and refuses paths,
 * other schemes, bare prefixes and null.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODWebLink.h"

TEST(WebLink, OnlyWebAddressesAreOpened)
{
    for (const char* link : {"http://a.cn", "HTTPS://a.cn/x", "www.a.cn", "WWW.A.CN"})
        EXPECT_TRUE(ODIsWebLink(link)) << link;
    for (const char* link : {"", "c:\\windows\\notepad.exe", "file:///c:/x.exe", "http:", "ww.a.cn", "mailto:a@b"})
        EXPECT_FALSE(ODIsWebLink(link)) << link;
    EXPECT_FALSE(ODIsWebLink(nullptr));
}
