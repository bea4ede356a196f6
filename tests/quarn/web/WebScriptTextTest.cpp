// Script-string escaping, local navigation targets and list tables.

#include "quarn/base/LByteBuffer.h"
#include "quarn/web/LListTable.h"
#include "quarn/web/WebScriptText.h"

#include <gtest/gtest.h>

#include <string>

TEST(WebScriptText, EscapesEverythingThatCouldEndTheStringOrTheScript) {
    struct Case {
        const wchar_t* text;
        const char* escaped;
    } cases[] = {
        {L"plain", "plain"},
        {L"it's", "it\\'s"},
        {L"say \"hi\"", "say \\\"hi\\\""},
        {L"a\\b", "a\\\\b"},
        {L"line\nbreak\r", "line\\nbreak\\r"},
        {L"</script><b>", "\\u003c/script\\u003e\\u003cb\\u003e"},
        {L"x\x2028y", "x\\u2028y"},
        {L"caf\xe9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        LByteBuffer out;
        AppendScriptString(out, c.text);
        EXPECT_STREQ(out.Text(), c.escaped);
    }
}

TEST(WebScriptText, OnlyPagesOfThisServerAreLocalTargets) {
    for (const wchar_t* good : {L"main", L"main?type=2", L"changepassword?id=5", L"/main",
                                L"chooseprofile?onok=main&oncancel=main"})
        EXPECT_TRUE(IsLocalPageTarget(good)) << good;
    for (const wchar_t* bad :
         {L"", L"http://evil.example/", L"//evil.example", L"javascript:alert(1)", L"\\\\evil\\x",
          L"/\\evil.example", L"main\r\nX: y", L"JaVaScRiPt:x"})
        EXPECT_FALSE(IsLocalPageTarget(bad)) << bad;
    EXPECT_STREQ(LocalPageTargetOr(L"javascript:x", L"main"), L"main");
}

namespace {

LListRow* PriorityRow(const wchar_t* name, int priority) {
    auto* row = new LListRow();
    row->AddTextCell(name);
    wchar_t text[16];
    swprintf(text, 16, L"%d", priority);
    row->AddNumberCell(priority, text);
    return row;
}

std::wstring FirstCells(const LListTable& table) {
    std::wstring out;
    for (LListRow* row = table.Rows(); row; row = row->next)
        out += row->CellAt(0)->html.Text() + std::wstring(L" ");
    return out;
}

} // namespace

TEST(ListTable, NumberCellsSortAsNumbersAndTextIgnoringCase) {
    LListTable table;
    table.AddColumn(L"Task", 50, kAlignLeft, true);
    table.AddColumn(L"Priority", 50, kAlignLeft, true);
    table.AddRow(PriorityRow(L"b", 10));
    table.AddRow(PriorityRow(L"A", 2));
    table.AddRow(PriorityRow(L"c", -1));
    table.SetSort(1, false);
    table.Sort();
    EXPECT_EQ(FirstCells(table), L"b A c ");
    table.SetSort(0, true);
    table.Sort();
    EXPECT_EQ(FirstCells(table), L"A b c ");
}

TEST(ListTable, LowerGroupsSortFirstAndTheSortIsStable) {
    LListTable table;
    table.AddColumn(L"Name", 100, kAlignLeft, true);
    auto add = [&](const wchar_t* name, int group) {
        auto* row = new LListRow(group);
        row->AddTextCell(name);
        table.AddRow(row);
    };
    add(L"z", 0);
    add(L"same", 1);
    add(L"a", 1);
    add(L"SAME", 1);
    table.SetSort(0, true);
    table.Sort();
    EXPECT_EQ(FirstCells(table), L"z a same SAME ");
}
