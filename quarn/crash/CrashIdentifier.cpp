#include "quarn/crash/CrashIdentifier.h"

#include "quarn/base/TextConvert.h"
#include "quarn/system/WindowsVersion.h"

#include <cwchar>

namespace {

struct ExceptionNameEntry {
    DWORD code;
    const wchar_t* name;
};

constexpr ExceptionNameEntry kExceptionNames[] = {
    {0xC0000005, L"AccessViolation"},  {0xC000001D, L"IllegalInstruction"},
    {0xC000008E, L"FltDivideByZero"},  {0xC0000094, L"IntDivideByZero"},
    {0xC00000FD, L"StackOverflow"},    {0xC0000194, L"PossibleDeadlock"},
};

bool IsNumber(const char* text) {
    if (!*text)
        return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

void StageContext(wchar_t* out, int capacity, const LProcessStage& process) {
    switch (process.stage) {
    case 0:
        FormatStringW(out, capacity, L"Ukn0(Msg%dLstCmd%d)", int(process.message),
                      int(process.lastCommand));
        break;
    case 1:
        CopyStringW(L"GloIni1", out, size_t(capacity));
        break;
    case 2:
        CopyStringW(L"GuiIni2", out, size_t(capacity));
        break;
    case 3:
        CopyStringW(L"GuiDes3", out, size_t(capacity));
        break;
    case 4:
        CopyStringW(L"GloDes4", out, size_t(capacity));
        break;
    default:
        FormatStringW(out, capacity, L"(Cmd%d)", int(process.stage));
        break;
    }
}

} // namespace

const wchar_t* CrashExceptionName(DWORD code) {
    for (const ExceptionNameEntry& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}

void BuildCrashIdentifier(wchar_t* out, int capacity, const LCrashFacts& facts,
                          LThreadBreadcrumbTable& table) {
    wchar_t tag[8] = {};
    wchar_t stage[40] = {};
    LBreadcrumbEntry entry;
    if (!table.Find(facts.threadId, &entry)) {
        CopyStringW(L"Unknown", tag, 8);
    } else {
        if (!IsNumber(entry.tag))
            swprintf(tag, 8, L"%hs", entry.tag);
        swprintf(stage, 40, L"%hs", entry.stage);
    }
    wchar_t context[300] = {};
    if (facts.context.threadId && facts.context.threadId == facts.threadId)
        CopyStringW(facts.context.text, context, 300);
    else if (facts.threadId == facts.process.mainThreadId)
        StageContext(context, 300, facts.process);

    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    FormatStringW(out, capacity, L"%s-Win%u%u-%s-%s%s%s", facts.exceptionName, major, minor,
                  facts.moduleFileName, tag, stage, context);
}
