#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/RecordFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

class Collect : public LRecordPairSink {
public:
    void OnRecordPair(const wchar_t* name, const LString& value) override {
        pairs.emplace_back(name, value.Text());
    }
    Pairs pairs;
};

Pairs Parse(const char* text) {
    Collect sink;
    ParseRecordText(text, sink);
    return sink.pairs;
}

std::string Serialize(const Pairs& pairs) {
    LRecord record;
    for (const auto& [name, value] : pairs)
        record.SetString(name.c_str(), value.c_str());
    LByteBuffer bytes;
    SerializeRecordFields(record.Fields(), bytes);
    return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Length());
}

} // namespace

TEST(RecordFormat, WritesEachPairEncodedInListOrder) {
    const std::pair<Pairs, std::string> cases[] = {
        {{{L"AccountName", L"Acme Ltd"}, {L"AccountCity", L"Perth"}},
         "AccountName=Acme%20Ltd&AccountCity=Perth"},
        {{{L"v", L"a&b=c%d+e f"}}, "v=a%26b%3Dc%25d%2Be%20f"},
        {{{L"v", L"-!._~AZaz09*"}}, "v=-!._~AZaz09%2A"},
        {{{L"v", L"caf\u00e9"}}, "v=caf%C3%A9"},
        {{{L"v", L"\U0001F600"}}, "v=%F0%9F%98%80"},
        {{{L"empty", L""}}, "empty="},
    };
    for (const auto& [pairs, bytes] : cases)
        EXPECT_EQ(Serialize(pairs), bytes);
}

TEST(RecordFormat, ReadsPairsAsTheFileFormatSays) {
    const std::pair<const char*, Pairs> cases[] = {
        {"AccountName=Acme%20Ltd&AccountCity=Perth",
         {{L"AccountName", L"Acme Ltd"}, {L"AccountCity", L"Perth"}}},
        {"a&b=1", {{L"a", L""}, {L"b", L"1"}}},
        {"n=a+b%2Bc", {{L"n", L"a b+c"}}},
        {"n=x=y", {{L"n", L"x=y"}}},
        {"=lost&k=v", {{L"k", L"v"}}},
        {"n%00ame=va%00lue", {{L"name", L"value"}}},
        {"n=%zzok", {{L"n", L"ok"}}},
        {"n=%c3%a9%C3%A9", {{L"n", L"\u00e9\u00e9"}}},
        {"n=%F0%9F%98%80", {{L"n", L"\U0001F600"}}},
        {"n=ab%4", {{L"n", L"ab"}}},
        {"", {}},
    };
    for (const auto& [text, pairs] : cases)
        EXPECT_EQ(Parse(text), pairs) << text;
}

TEST(RecordFormat, OlderFilesWithEachSurrogateEncodedAloneReadBackAsOneCharacter) {
    // U+1F600 as the two units D83D DE00, each converted to UTF-8 on its own.
    EXPECT_EQ(Parse("n=%ED%A0%BD%ED%B8%80!"), (Pairs{{L"n", L"\U0001F600!"}}));
}

TEST(RecordFormat, NamesAreCutTo63Characters) {
    std::string longName(70, 'n');
    Pairs pairs = Parse((longName + "=v").c_str());
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, std::wstring(63, L'n'));
}
