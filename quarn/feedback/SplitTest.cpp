#include "quarn/feedback/SplitTest.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/settings/Settings.h"

#include <windows.h>

#include <cstdint>
#include <ctime>
#include <cwchar>

namespace {

// Touched by the GUI thread only.
uint32_t g_draw = 0;
bool g_seeded = false;

} // namespace

bool DrawSplitTestBit() {
    if (!g_seeded) {
        uint32_t now = uint32_t(time(nullptr));
        g_draw = (now + GetTickCount() * 513u + now / 32) & 0x7FFFFFFFu;
        g_seeded = true;
    }
    bool bit = (g_draw & 1) != 0;
    g_draw >>= 1;
    return bit;
}

bool GetSplitTestVariant(const wchar_t* variantA, const wchar_t* variantB) {
    wchar_t record[kSettingTextSize];
    ReadSetting(L"Software", L"SVar", L"", record);
    if (wcsstr(record, variantA))
        return true;
    if (wcsstr(record, variantB))
        return false;
    bool a = DrawSplitTestBit();
    wchar_t stored[kSettingTextSize];
    FormatEscaped(stored, kSettingTextSize, L"%s%s", record, a ? variantA : variantB);
    WriteSetting(L"Software", L"SVar", stored);
    return a;
}
