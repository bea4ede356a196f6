#include "quarn/base/LLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int liveNodes = 0;

struct CountedNode {
    CountedNode* next;
    int* block;
    CountedNode(CountedNode* after) : next(after), block(new int[4]) { ++liveNodes; }
    ~CountedNode() {
        delete[] block;
        --liveNodes;
    }
};

} // namespace

TEST(LLists, FreeNodeListFreesEveryNodeAndClearsTheHead) {
    CountedNode* head = nullptr;
    for (int i = 0; i < 5; ++i)
        head = new CountedNode(head);
    EXPECT_EQ(liveNodes, 5);
    FreeOwningNodeList(head);
    EXPECT_EQ(liveNodes, 0);
    EXPECT_EQ(head, nullptr);
    FreeNodeList(head);
    EXPECT_EQ(head, nullptr);
}

TEST(LLists, CursorVisitsEveryNodeInOrder) {
    CountedNode* head = nullptr;
    for (int i = 0; i < 3; ++i) {
        head = new CountedNode(head);
        head->block[0] = i;
    }
    LListCursor<CountedNode> cursor(head);
    std::vector<int> seen{cursor.current->block[0]};
    while (cursor.Next())
        seen.push_back(cursor.current->block[0]);
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(cursor.Next());
    FreeNodeList(head);
}

TEST(LLists, IntMapFindAnswersTheDefaultPointerForAbsentKeys) {
    LIntMap map;
    int fallback = -1;
    EXPECT_EQ(map.Find(3, &fallback), &fallback);
    map.Set(3, 30);
    map.Set(4, 40);
    ASSERT_NE(map.Find(3, &fallback), &fallback);
    EXPECT_EQ(*map.Find(3, &fallback), 30);
    *map.Find(4, nullptr) = 41;
    EXPECT_EQ(*map.Find(4, nullptr), 41);
    EXPECT_EQ(map.Find(5, nullptr), nullptr);
}

TEST(LLists, AllocIntArrayHoldsCountInts) {
    int* values = AllocIntArray(1000);
    for (int i = 0; i < 1000; ++i)
        values[i] = i;
    EXPECT_EQ(values[999], 999);
    delete[] values;
}
