#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/net/MimeWriter.h"
#include "quarn/net/NetAddress.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(NetAddress, ParseIPv4WithPortAcceptsOnlyFourBytesInRange) {
    struct Case {
        const wchar_t* text;
        bool ok;
        uint8_t bytes[4];
        uint16_t port;
    } cases[] = {
        {L"192.168.1.10:8080", true, {192, 168, 1, 10}, 8080},
        {L"10.0.0.1", true, {10, 0, 0, 1}, 0},
        {L"255.255.255.255", true, {255, 255, 255, 255}, 0},
        {L"1.2.3", false, {}, 0},
        {L"1.2.3.", false, {}, 0},
        {L"1..2.3", false, {}, 0},
        {L"256.1.1.1", false, {}, 0},
        {L"1.2.3.300", false, {}, 0},
        {L"1.2:3.4", false, {}, 0},
        {L"1.2.3.4.5", false, {}, 0},
        {L"1.2.3.4:70000", false, {}, 0},
        {L"a.b.c.d", false, {}, 0},
    };
    for (const Case& c : cases) {
        uint8_t bytes[4] = {};
        uint16_t port = 0;
        EXPECT_EQ(ParseIPv4WithPort(c.text, bytes, &port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(memcmp(bytes, c.bytes, 4), 0) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

TEST(NetAddress, PrivateRangesAreRecognised) {
    struct Case {
        uint8_t bytes[4];
        bool isPrivate;
    } cases[] = {
        {{172, 20, 1, 1}, true},  {{172, 48, 1, 1}, false}, {{172, 15, 0, 1}, false},
        {{192, 168, 0, 1}, true}, {{10, 9, 8, 7}, true},    {{169, 254, 3, 4}, true},
        {{127, 0, 0, 1}, true},   {{8, 8, 8, 8}, false},    {{192, 169, 0, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPrivateIPv4Address(c.bytes), c.isPrivate)
            << int(c.bytes[0]) << "." << int(c.bytes[1]);
}

TEST(NetAddress, HostListOfADottedAddressAndPort) {
    AddressList list;
    ResolveHostList("127.0.0.1:2525", list, 587);
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.port, 2525);
    EXPECT_EQ(list.addresses[0][0], 127);
    ResolveHostList("127.0.0.1", list, 587);
    EXPECT_EQ(list.port, 587);
    LString host;
    EXPECT_EQ(SplitHostPort(L"mail.example.com:465", host, 25), 465);
    EXPECT_STREQ(host.Text(), L"mail.example.com");
    EXPECT_EQ(SplitHostPort(L"mail.example.com", host, 25), 25);
}

TEST(EmailAddress, ValidityFollowsTheAddressRules) {
    struct Case {
        const wchar_t* address;
        bool valid;
    } cases[] = {
        {L"jane.doe@example.com", true},
        {L"o'brien+crm@mail.example.co.uk", true},
        {L"a@b.c", true},
        {L".jane@example.com", false},
        {L"jane.@example.com", false},
        {L"ja..ne@example.com", false},
        {L"jane@example", false},
        {L"jane@-example.com", false},
        {L"jane@example..com", false},
        {L"jane@exa_mple.com", false},
        {L"@example.com", false},
        {L"jane", false},
        {L"jane doe@example.com", false},
        {L"jane@example.com\r\nRCPT TO:<x@y.z>", false},
        {L"x@y.z>\r\nDATA", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidEmailAddress(c.address), c.valid) << c.address;
    std::wstring longLocal(65, L'a');
    EXPECT_FALSE(IsValidEmailAddress((longLocal + L"@example.com").c_str()));
    EXPECT_TRUE(IsValidEmailAddressList(L"a@b.com, c@d.org ,\te@f.net"));
    EXPECT_FALSE(IsValidEmailAddressList(L"a@b.com,,c@d.org"));
}

TEST(EmailAddress, FaxNumbersKeepDigitsPlusAndHyphen) {
    LString number;
    CleanFaxNumber(L"+1 (555) 123-45.67,8", number);
    EXPECT_STREQ(number.Text(), L"+1555123-45678");
    CleanFaxNumber(L"555\r\nRCPT TO:<a@b.c>", number);
    EXPECT_STREQ(number.Text(), L"555");
}

TEST(MimeText, SubjectIsQEncodedOnlyWhenNotAscii) {
    char out[260];
    EncodeHeaderQ("Quarterly report", out);
    EXPECT_STREQ(out, "Quarterly report");
    EncodeHeaderQ("R\xC3\xA9sum\xC3\xA9 a_b=?", out);
    EXPECT_STREQ(out, "=?utf-8?q?R=C3=A9sum=C3=A9=20a=5Fb=3D=3F?=");
    std::string longText(300, '\xC3');
    EncodeHeaderQ(longText.c_str(), out);
    EXPECT_LE(strlen(out), 259u);
    EXPECT_EQ(std::string(out).substr(strlen(out) - 2), "?=");
}

TEST(MimeText, Base64BreaksEvery76Characters) {
    uint8_t bytes[120];
    for (int i = 0; i < 120; ++i)
        bytes[i] = uint8_t(i * 7);
    LByteBuffer out;
    Base64Encode(bytes, sizeof(bytes), out);
    std::string text(out.Text(), out.Length());
    ASSERT_EQ(text.find("\r\n"), 76u);
    EXPECT_EQ(text.size(), 76u + 2 + 76 + 2 + 8);
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
    LByteBuffer small;
    Base64Encode(reinterpret_cast<const uint8_t*>("Ma"), 2, small);
    EXPECT_STREQ(small.Text(), "TWE=");
}
