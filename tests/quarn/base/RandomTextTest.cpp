#include "quarn/base/RandomText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

TEST(RandomText, RandomIdIsEightLowercaseLetters) {
    std::set<std::wstring> seen;
    int letters[26] = {};
    const int ids = 5000;
    for (int i = 0; i < ids; ++i) {
        wchar_t id[9];
        ASSERT_TRUE(MakeRandomId8(id));
        ASSERT_EQ(wcslen(id), 8u);
        for (int k = 0; k < 8; ++k) {
            ASSERT_TRUE(id[k] >= L'a' && id[k] <= L'z');
            ++letters[id[k] - L'a'];
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), size_t(ids));
    // 40,000 letters: about 1,538 of each; a biased draw (modulo without rejection, a weak
    // generator) would leave letters far outside this band.
    for (int count : letters) {
        EXPECT_GT(count, 1300);
        EXPECT_LT(count, 1780);
    }
}

TEST(RandomText, SeedRandomMovesTheRuntimeGeneratorOffItsDefaultSeed) {
    srand(1);
    int first[4];
    for (int& value : first)
        value = rand();
    SeedRandom();
    int same = 0;
    for (int value : first)
        same += rand() == value;
    EXPECT_LT(same, 4);
}
