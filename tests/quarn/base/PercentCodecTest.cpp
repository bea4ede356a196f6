#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringMap.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// U+1F600, a character outside the Basic Multilingual Plane, as a surrogate pair.
const wchar_t Emoji[] = L"\xD83D\xDE00";

std::string EncodeWide(const wchar_t* text) {
    LByteBuffer b;
    b.AppendUrlEncodedWide(text);
    return b.Text();
}

std::wstring Decode(const wchar_t* text) {
    wchar_t out[260];
    DecodeUrlText(out, text);
    return out;
}

} // namespace

TEST(PercentCodec, EncodesUtf8BytesAndKeepsUnreservedCharacters) {
    struct Case {
        const wchar_t* text;
        const char* encoded;
    } cases[] = {
        {L"\xE9", "%C3%A9"},      {L"~.-_!", "~.-_!"}, {L"*", "%2A"},
        {L"a b", "a%20b"},        {L"Az09", "Az09"},   {L"&=+%/", "%26%3D%2B%25%2F"},
        {L"\x20AC", "%E2%82%AC"}, {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeWide(c.text), c.encoded);
        LByteBuffer form;
        form.AppendFormEncoded(c.text);
        EXPECT_STREQ(form.Text(), c.encoded);
        LString s;
        s.AppendUrlEncoded(c.text);
        EXPECT_EQ(LWideTemp(c.encoded).Text(), std::wstring(s.Text()));
    }
}

TEST(PercentCodec, SurrogatePairEncodesAsOneFourByteSequence) {
    std::wstring text = std::wstring(L"a") + Emoji + L"b";
    EXPECT_EQ(EncodeWide(text.c_str()), "a%F0%9F%98%80b");
    wchar_t out[260];
    UrlEncodeInto(out, text.c_str());
    EXPECT_STREQ(out, L"a%F0%9F%98%80b");
    LString s;
    s.FormatEscaped(L"%U", text.c_str());
    EXPECT_STREQ(s.Text(), L"a%F0%9F%98%80b");
}

TEST(PercentCodec, LoneSurrogateEncodesAsReplacementCharacter) {
    EXPECT_EQ(EncodeWide(L"\xD83Dx"), "%EF%BF%BDx");
    EXPECT_EQ(EncodeWide(L"x\xDE00"), "x%EF%BF%BD");
    EXPECT_EQ(EncodeWide(L"\xDE00\xD83D"), "%EF%BF%BD%EF%BF%BD");
}

TEST(PercentCodec, NarrowEncoderEscapesByteByByte) {
    LByteBuffer b;
    b.AppendUrlEncoded("\xC3\xA9 *~");
    EXPECT_STREQ(b.Text(), "%C3%A9%20%2A~");
}

TEST(PercentCodec, DecodesEscapesPlusAndUtf8Runs) {
    struct Case {
        const wchar_t* text;
        const wchar_t* decoded;
    } cases[] = {
        {L"%E2%82%AC", L"\x20AC"},
        {L"a+b%2Bc", L"a b+c"},
        {L"abc%4", L"abc"},
        {L"abc%", L"abc"},
        {L"x%zzy", L"xy"},
        {L"%c3%a9", L"\xE9"},
        {L"%C3%A9%41%E2%82%AC", L"\xE9"
                                L"A\x20AC"},
        {L"\xE9%20", L"\xE9 "},
        {L"%F0%9F%98%80", Emoji},
        {L"%FF", L"\xFFFD"},
        {L"%E2%82", L"\xFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.text), c.decoded) << "for " << testing::PrintToString(c.text);
}

TEST(PercentCodec, DecodingStopsAtTheBufferCapacity) {
    wchar_t storage[4] = {L'#', L'#', L'#', L'#'};
    LTextBuffer buffer(storage, 3);
    buffer.AppendUrlDecoded(L"%41%42%43%44");
    EXPECT_EQ(buffer.Count(), 3u);
    buffer.Terminate();
    EXPECT_STREQ(storage, L"ABC");
}

TEST(PercentCodec, CharacterOutsideTheBasicPlaneSurvivesEveryRoundTrip) {
    std::wstring name = std::wstring(L"Zo\xEB ") + Emoji + L" & co";
    wchar_t encoded[260], decoded[260];
    UrlEncodeInto(encoded, name.c_str());
    DecodeUrlText(decoded, encoded);
    EXPECT_EQ(name, decoded);

    LStringMap map;
    map.Set(L"name", name.c_str());
    LByteBuffer form;
    map.SerializeForm(form);
    LStringMap back;
    back.ParseForm(form.Text());
    EXPECT_EQ(name, back.Get(L"name", L""));

    LByteBuffer formatted;
    formatted.AppendFormatWide(L"%U", name.c_str());
    LStringMap fromFormat;
    fromFormat.ParseForm(("v=" + std::string(formatted.Text())).c_str());
    EXPECT_EQ(name, fromFormat.Get(L"v", L""));
}
