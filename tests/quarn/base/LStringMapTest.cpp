#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LStringMap.h"
#include "quarn/base/WideText.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the red-black rules below node; returns the black height, or -1 when broken.
int BlackHeight(const LStringMapNode* node, const LStringMapNode* parent) {
    if (!node)
        return 1;
    if (node->parent != parent)
        return -1;
    if (node->colour == LStringMapNode::Red &&
        ((node->left && node->left->colour == LStringMapNode::Red) ||
         (node->right && node->right->colour == LStringMapNode::Red)))
        return -1;
    if (node->left && CompareWide(node->left->key.Text(), node->key.Text()) > 0)
        return -1;
    if (node->right && CompareWide(node->right->key.Text(), node->key.Text()) < 0)
        return -1;
    int left = BlackHeight(node->left, node);
    int right = BlackHeight(node->right, node);
    if (left < 0 || left != right)
        return -1;
    return left + (node->colour == LStringMapNode::Black ? 1 : 0);
}

bool IsRedBlackTree(const LStringMap& map) {
    const LStringMapNode* root = map.Root();
    return !root || (root->colour == LStringMapNode::Black && BlackHeight(root, nullptr) > 0);
}

std::vector<std::wstring> Keys(const LStringMap& map) {
    std::vector<std::wstring> keys;
    LStringMapIterator it;
    for (it.Begin(map); it.current; it.Next())
        keys.push_back(it.Key());
    return keys;
}

std::string Serialize(const LStringMap& map) {
    LByteBuffer out;
    out.AppendText("stale");
    map.SerializeForm(out);
    EXPECT_EQ(out.Length(), strlen(out.Text()));
    return out.Text();
}

} // namespace

TEST(LStringMapForm, ParseKeepsNamedPairsOnly) {
    LStringMap map;
    map.ParseForm("a=1&b=&=x&c");
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_STREQ(map.Get(L"a", L"?"), L"1");
    EXPECT_STREQ(map.Get(L"b", L"?"), L"");
    EXPECT_STREQ(map.Get(L"c", L"?"), L"");
    EXPECT_FALSE(map.Has(L""));
}

TEST(LStringMapForm, ParseDecodesPlusEscapesAndDropsZeroBytes) {
    struct Case {
        const char* form;
        const wchar_t* name;
        const wchar_t* value;
    } cases[] = {
        {"n=a+b%2Bc%zz", L"n", L"a b+c"},
        {"n=%e2%82%ac", L"n", L"\x20AC"},
        {"caf%C3%A9=ok", L"caf\xE9", L"ok"},
        {"n=%F0%9F%98%80", L"n", L"\xD83D\xDE00"},
        {"n=abc%4", L"n", L"abc"},
        {"n==x", L"n", L"=x"},
        {"n=bad%FFbyte", L"n",
         L"bad\xFFFD"
         L"byte"},
    };
    for (const auto& c : cases) {
        LStringMap map;
        map.ParseForm(c.form);
        EXPECT_STREQ(map.Get(c.name, L"<absent>"), c.value) << c.form;
    }
}

TEST(LStringMapForm, RepeatedNamesAreInsertedTwiceInOrder) {
    LStringMap map;
    map.ParseForm("k=first&k=second&j=0");
    EXPECT_EQ(map.Count(), 3u);
    std::vector<std::wstring> values;
    LStringMapIterator it;
    for (it.Begin(map); it.current; it.Next()) {
        if (std::wstring(it.Key()) == L"k")
            values.push_back(it.Value());
    }
    EXPECT_EQ(values, (std::vector<std::wstring>{L"first", L"second"}));
}

TEST(LStringMapForm, SerializeWritesCodeUnitOrderAndEncodes) {
    LStringMap map;
    map.Set(L"a", L"x y&z");
    map.Set(L"B", L"1");
    map.Set(L"\xE9", L"+");
    EXPECT_EQ(Serialize(map), "B=1&a=x%20y%26z&%C3%A9=%2B");
    LStringMap empty;
    EXPECT_EQ(Serialize(empty), "");
}

TEST(LStringMapForm, SerializedFormParsesBackToTheSameMap) {
    LStringMap map;
    map.Set(L"name", L"O'Brien & Sons = 100%");
    map.Set(L"note", L"line one\r\nline two");
    map.Set(L"empty", L"");
    LStringMap back;
    back.ParseForm(Serialize(map).c_str());
    EXPECT_EQ(Serialize(back), Serialize(map));
    EXPECT_STREQ(back.Get(L"note", L""), L"line one\r\nline two");
}

TEST(LStringMapForm, DecodeNameAndValueReportTheBytesConsumed) {
    LByteBuffer out;
    EXPECT_EQ(DecodeFormName("ab%41=1", out), 5u);
    EXPECT_STREQ(out.Text(), "abA");
    EXPECT_EQ(DecodeFormName("x&y", out), 1u);
    EXPECT_EQ(DecodeFormValue("v=w&next", out), 3u);
    EXPECT_STREQ(out.Text(), "v=w");
    EXPECT_EQ(DecodeFormValue("tail%4", out), 6u);
    EXPECT_STREQ(out.Text(), "tail");
    EXPECT_EQ(DecodeFormValue("", out), 0u);
    EXPECT_STREQ(out.Text(), "");
}

TEST(LStringMap, TypedLookups) {
    LStringMap map;
    map.ParseForm("n=42&abc=abc&e=&t=10&f=true&neg=-7");
    EXPECT_EQ(map.GetInt(L"n", -1), 42);
    EXPECT_EQ(map.GetInt(L"abc", -1), 0);
    EXPECT_EQ(map.GetInt(L"e", -1), -1);
    EXPECT_EQ(map.GetInt(L"absent", -1), -1);
    EXPECT_EQ(map.GetInt(L"neg", 0), -7);
    EXPECT_TRUE(map.GetBool(L"t"));
    EXPECT_FALSE(map.GetBool(L"f"));
    EXPECT_FALSE(map.GetBool(L"absent"));
    EXPECT_STREQ(map.Get(L"absent", L"fallback"), L"fallback");
    EXPECT_EQ(map.Get(L"absent", nullptr), nullptr);

    wchar_t out[260];
    map.GetInto(out, L"n", L"d");
    EXPECT_STREQ(out, L"42");
    map.GetInto(out, L"absent", L"d");
    EXPECT_STREQ(out, L"d");
    map.Set(L"long", std::wstring(400, L'z').c_str());
    map.GetInto(out, L"long", L"");
    EXPECT_EQ(wcslen(out), 259u);
}

TEST(LStringMap, KeysAreCaseSensitiveAndNullMeansEmpty) {
    LStringMap map;
    map.Set(L"Key", L"upper");
    map.Set(L"key", L"lower");
    map.Set(nullptr, L"null key");
    EXPECT_STREQ(map.Get(L"Key", L""), L"upper");
    EXPECT_STREQ(map.Get(L"key", L""), L"lower");
    EXPECT_STREQ(map.Get(L"", L"?"), L"null key");
    EXPECT_EQ(Keys(map), (std::vector<std::wstring>{L"", L"Key", L"key"}));
}

TEST(LStringMap, SetReplacesInsertAddsRemoveDeletes) {
    LStringMap map;
    map.Set(L"k", L"1");
    map.Set(L"k", L"2");
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_STREQ(map.Get(L"k", L""), L"2");
    map.Insert(L"k", new LString(L"3"));
    EXPECT_EQ(map.Count(), 2u);
    map.Remove(L"absent");
    EXPECT_EQ(map.Count(), 2u);
    map.Remove(L"k");
    map.Remove(L"k");
    EXPECT_TRUE(map.IsEmpty());
    LStringMapIterator it;
    EXPECT_FALSE(it.Begin(map));
    EXPECT_EQ(it.current, nullptr);
}

TEST(LStringMap, CopyHoldsItsOwnNodes) {
    LStringMap map;
    map.Set(L"a", L"1");
    map.Insert(L"a", new LString(L"2"));
    LStringMap copy(map);
    map.Set(L"a", L"changed");
    map.Remove(L"a");
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(Serialize(copy), "a=1&a=2");
}

TEST(LStringMap, StaysBalancedAndSortedUnderRandomInsertsAndRemoves) {
    std::mt19937 random(7);
    LStringMap map;
    std::multimap<std::wstring, std::wstring> model;
    for (int step = 0; step < 4000; ++step) {
        std::wstring key = L"k" + std::to_wstring(random() % 300);
        if (random() % 3) {
            std::wstring value = std::to_wstring(step);
            map.Insert(key.c_str(), new LString(value.c_str()));
            model.emplace(key, value);
        } else if (model.count(key)) {
            map.Remove(key.c_str());
            model.erase(model.find(key));
        }
        if (step % 97 == 0) {
            ASSERT_TRUE(IsRedBlackTree(map)) << "after step " << step;
        }
    }
    ASSERT_TRUE(IsRedBlackTree(map));
    std::vector<std::wstring> keys;
    for (const auto& pair : model)
        keys.push_back(pair.first);
    EXPECT_EQ(Keys(map), keys);
    while (!model.empty()) {
        map.Remove(model.begin()->first.c_str());
        model.erase(model.begin());
    }
    EXPECT_TRUE(map.IsEmpty());
}

namespace {

// A map that watches its tree operations through the overridable slots.
class CountingMap : public LStringMap {
public:
    int inserts = 0, rotations = 0;

protected:
    void FixAfterInsert(Node* node) override {
        ++inserts;
        LStringMap::FixAfterInsert(node);
    }
    void RotateLeft(Node* node) override {
        ++rotations;
        LStringMap::RotateLeft(node);
    }
    void RotateRight(Node* node) override {
        ++rotations;
        LStringMap::RotateRight(node);
    }
};

} // namespace

TEST(LStringMap, TreeOperationsGoThroughTheOverridableSlots) {
    CountingMap map;
    for (const wchar_t* key : {L"a", L"b", L"c", L"d", L"e"})
        map.Set(key, L"v");
    EXPECT_EQ(map.inserts, 5);
    EXPECT_GE(map.rotations, 2);
    int beforeErase = map.rotations;
    map.Remove(L"a");
    map.Remove(L"b");
    map.Remove(L"c");
    EXPECT_GT(map.rotations, beforeErase);
    EXPECT_TRUE(IsRedBlackTree(map));
    EXPECT_EQ(Keys(map), (std::vector<std::wstring>{L"d", L"e"}));
}
