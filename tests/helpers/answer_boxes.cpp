// Answers the message boxes and wizards of another program of the same Wine prefix as a user
// would:
// answer_boxes <caption> <button> [<caption> <button> ...] waits up to 60 s for each window of
// that caption in turn, prints "<caption> (<file name of the program showing it>): <its
// texts>" and clicks the button. Exits 0 when
// every box was answered, 1 when one did not show or had no such button, 2 on wrong arguments.
#include "support/DialogDriving.h"
#include "support/HelperArgs.h"

#include <cstdio>
#include <string>

namespace {

std::wstring ProgramName(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    wchar_t path[MAX_PATH] = L"";
    DWORD size = MAX_PATH;
    if (process) {
        QueryFullProcessImageNameW(process, 0, path, &size);
        CloseHandle(process);
    }
    const wchar_t* slash = wcsrchr(path, L'\\');
    return slash ? slash + 1 : path;
}

struct ButtonSearch {
    const wchar_t* text;
    HWND found;
};

// Push buttons, radio buttons and check boxes alike: a wizard's page is answered too.
BOOL CALLBACK FindButton(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<ButtonSearch*>(lParam);
    wchar_t name[32];
    GetClassNameW(child, name, 32);
    if (_wcsicmp(name, L"Button") != 0 || !IsWindowVisible(child) || !IsWindowEnabled(child) ||
        TextOf(child) != search->text)
        return TRUE;
    search->found = child;
    return FALSE;
}

bool ClickButtonOf(HWND window, const wchar_t* text) {
    ButtonSearch search = {text, nullptr};
    EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return false;
    ClickButton(search.found);
    return true;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 3 || args.argc % 2 == 0)
        return 2;
    for (int i = 1; i + 1 < args.argc; i += 2) {
        HWND box = nullptr;
        for (int wait = 0; wait < 600 && !box; ++wait) {
            box = FindWindowW(nullptr, args.argv[i]);
            if (!box || !IsWindowVisible(box)) {
                box = nullptr;
                Sleep(100);
            }
        }
        if (!box)
            return 1;
        Sleep(300); // the box's buttons are laid out once it shows
        std::wstring texts;
        for (wchar_t c : StaticTextsOf(box)) {
            if (c != L'\n')
                texts += c;
            else if (!texts.empty() && texts.back() != L' ')
                texts += L' ';
        }
        wprintf(L"%ls (%ls): %ls\n", args.argv[i], ProgramName(box).c_str(), texts.c_str());
        fflush(stdout);
        if (!ClickButtonOf(box, args.argv[i + 1]))
            return 1;
    }
    return 0;
}
