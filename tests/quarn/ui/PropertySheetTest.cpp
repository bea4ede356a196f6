// Property-sheet and wizard pages in real sheets, and the sheet font rewrite.

#include "support/WindowTestSupport.h"
#include "support/WindowTestSupport.h"

#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/pages/LWizardPage.h"
#include "quarn/ui/pages/PropertySheetFont.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

const int kNameEdit = 1001;

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// A page with one labelled edit that must not be empty.
template <typename Base> class NamePage : public Base {
public:
    explicit NamePage(const wchar_t* label) : m_label(label) {}
    void OnInitDialog() override {
        this->CreateStatic(1000, m_label);
        this->MoveControl(1000, 12, 14, 120, 18);
        this->CreateChildControl(kNameEdit, L"Edit", initial.c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0);
        this->MoveControl(kNameEdit, 130, 12, 160, 22);
    }
    bool ValidateOk() override {
        ++validations;
        wchar_t text[64] = L"";
        GetWindowTextW(this->Item(kNameEdit), text, 64);
        if (text[0])
            return true;
        LPropertyPage::ShowValidationError(this, kNameEdit, L"Enter a name.", L"Name");
        return false;
    }
    std::wstring initial;
    int validations = 0;

private:
    const wchar_t* m_label;
};

// A movable block with an empty page template, kept for the sheet's life.
struct PageTemplate {
    PageTemplate() {
        BuildDialogTemplate(WS_CHILD | WS_CAPTION | DS_SETFONT, &block, 220, 120, L"Page", 0);
        dialog = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    }
    ~PageTemplate() {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    HGLOBAL block = nullptr;
    DLGTEMPLATE* dialog = nullptr;
};

PROPSHEETPAGEW Descriptor(LPropertyPage* page, const DLGTEMPLATE* dialog, const wchar_t* title) {
    PROPSHEETPAGEW descriptor = {};
    descriptor.dwSize = sizeof descriptor;
    descriptor.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    descriptor.hInstance = GetModuleHandleW(nullptr);
    descriptor.pResource = dialog;
    descriptor.pszTitle = title;
    descriptor.pfnDlgProc = LPropertyPage::DialogProc;
    descriptor.lParam = reinterpret_cast<LPARAM>(page);
    return descriptor;
}

HWND OpenSheet(PROPSHEETPAGEW* pages, int count, DWORD flags, const wchar_t* caption) {
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK | flags;
    header.hInstance = GetModuleHandleW(nullptr);
    header.pszCaption = caption;
    header.nPages = count;
    header.ppsp = pages;
    header.pfnCallback = PropertySheetCallback;
    return reinterpret_cast<HWND>(PropertySheetW(&header));
}

HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::wstring FaceOf(HWND window) {
    wchar_t face[LF_FACESIZE] = L"";
    GetFontFaceName(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), face);
    return face;
}

} // namespace

TEST(PropertyPages, ApplyWithAnInvalidFieldKeepsTheSheetOnThatPageWithTheBalloonOnTheField) {
    PageTemplate templ;
    NamePage<LPropertyPage> general(L"Company name:");
    NamePage<LPropertyPage> contact(L"Contact name:");
    general.initial = L"Acme Tools";
    PROPSHEETPAGEW pages[] = {Descriptor(&general, templ.dialog, L"General"),
                              Descriptor(&contact, templ.dialog, L"Contact")};
    HWND sheet = OpenSheet(pages, 2, 0, L"Options");
    ASSERT_NE(sheet, nullptr);
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0); // create the second page
    SendMessageW(sheet, PSM_SETCURSEL, 0, 0);
    ASSERT_EQ(CurrentPage(sheet), general.Handle());

    // The balloon runs a loop of its own while it shows; look at it from inside.
    bool checked = false;
    RunSoon(
        [&] {
            checked = true;
            EXPECT_GE(contact.validations, 1);
            EXPECT_EQ(CurrentPage(sheet), contact.Handle());
            ASSERT_NE(contact.BalloonTip(), nullptr);
            EXPECT_TRUE(IsWindowVisible(contact.BalloonTip()));
            RECT tip, field;
            GetWindowRect(contact.BalloonTip(), &tip);
            GetWindowRect(contact.Item(kNameEdit), &field);
            EXPECT_LT(abs((tip.left + tip.right) / 2 - (field.left + field.right) / 2), 400);
            EXPECT_LT(abs(tip.top - field.bottom), 120);
            EXPECT_TRUE(SaveWindowScreenshot(sheet, "property-sheet"));
            contact.CloseBalloonTip();
        },
        300);
    SendMessageW(sheet, PSM_APPLY, 0, 0);
    PumpUntil([&] { return checked; }, 20000);
    EXPECT_TRUE(checked);
    EXPECT_EQ(CurrentPage(sheet), contact.Handle());
    EXPECT_EQ(FaceOf(sheet), L"MS Shell Dlg 2");

    SetWindowTextW(contact.Item(kNameEdit), L"Jane Doe");
    contact.CloseBalloonTip();
    SendMessageW(sheet, PSM_APPLY, 0, 0);
    PumpFor(100);
    EXPECT_EQ(contact.BalloonTip(), nullptr);
    DestroyWindow(sheet);
}

TEST(PropertyPages, EnterAndEscapeInsideAPageEndNothingAndEndDialogPressesTheSheetButton) {
    PageTemplate templ;
    NamePage<LPropertyPage> general(L"Company name:");
    general.initial = L"Acme";
    PROPSHEETPAGEW pages[] = {Descriptor(&general, templ.dialog, L"General")};
    HWND sheet = OpenSheet(pages, 1, 0, L"Options");
    SendMessageW(general.Handle(), WM_COMMAND, IDOK, 0);
    SendMessageW(general.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindow(sheet));
    EXPECT_EQ(general.validations, 0);
    general.EndDialog(IDCANCEL);
    PumpFor(100);
    // A modeless sheet that was cancelled has no current page any more.
    EXPECT_EQ(CurrentPage(sheet), nullptr);
    DestroyWindow(sheet);
}

TEST(Wizard, NextWithValidateOkFalseStaysAndBackIsNeverValidated) {
    NamePage<LWizardPage> first(L"Your name:");
    NamePage<LWizardPage> second(L"Business name:");
    LPageDescriptors descriptors;
    ASSERT_TRUE(AddWizardPage(&first, &descriptors, L"Welcome", L"Tell us who you are.", 300, 140));
    ASSERT_TRUE(
        AddWizardPage(&second, &descriptors, L"Business", L"Name your business.", 300, 140));
    EXPECT_EQ(first.AllowedButtons(), DWORD(PSWIZB_BACK | PSWIZB_NEXT));
    EXPECT_FALSE(first.IsHelpAllowed());
    HWND sheet = OpenSheet(descriptors.pages, descriptors.count, PSH_WIZARD, L"Quick Start");
    ASSERT_NE(sheet, nullptr);
    PumpFor(100);
    EXPECT_EQ(GetWizardFrameWindow(&first), sheet);

    bool shown = false;
    RunSoon(
        [&] {
            shown = true;
            EXPECT_TRUE(SaveWindowScreenshot(sheet, "wizard-page"));
            first.CloseBalloonTip();
        },
        300);
    SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    PumpUntil([&] { return shown; }, 20000);
    EXPECT_EQ(first.validations, 1);
    EXPECT_EQ(CurrentPage(sheet), first.Handle());

    SetWindowTextW(first.Item(kNameEdit), L"Jane");
    SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    PumpFor(100);
    EXPECT_EQ(CurrentPage(sheet), second.Handle());

    SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_BACK, 0); // second is empty, but Back goes
    PumpFor(100);
    EXPECT_EQ(CurrentPage(sheet), first.Handle());
    EXPECT_EQ(second.validations, 0);

    SetWizardCancelText(&first, L"Close");
    EXPECT_EQ(TextOf(GetDlgItem(sheet, IDCANCEL)), L"Close");
    DestroyWindow(sheet);
}

namespace {

// Writes a classic DLGTEMPLATE without a font: a static and an edit.
std::vector<BYTE> TemplateWithoutFont() {
    std::vector<BYTE> bytes;
    auto word = [&](WORD w) { bytes.insert(bytes.end(), (BYTE*)&w, (BYTE*)&w + 2); };
    auto dword = [&](DWORD d) { bytes.insert(bytes.end(), (BYTE*)&d, (BYTE*)&d + 4); };
    auto text = [&](const wchar_t* s) {
        do
            word(*s);
        while (*s++);
    };
    auto align = [&] {
        while (bytes.size() % 4)
            bytes.push_back(0);
    };
    dword(WS_POPUP | WS_CAPTION);
    dword(0);
    word(2);
    word(0), word(0), word(200), word(80);
    word(0), word(0), text(L"No font");
    const struct {
        WORD classOrdinal;
        WORD id;
        const wchar_t* title;
        short x;
    } items[] = {{0x0082, 10, L"Hello", 5}, {0x0081, 11, L"", 60}};
    for (const auto& item : items) {
        align();
        dword(WS_CHILD | WS_VISIBLE);
        dword(0);
        word(item.x), word(5), word(50), word(12), word(item.id);
        word(0xFFFF), word(item.classOrdinal);
        text(item.title);
        word(0);
    }
    return bytes;
}

} // namespace

TEST(SheetFont, ATemplateWithoutAFontGetsMsShellDlg2AndItsControlsStayAligned) {
    std::vector<BYTE> original = TemplateWithoutFont();
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, original.size() + 64);
    memcpy(block, original.data(), original.size());
    PropertySheetCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(block));
    auto* dialog = static_cast<DLGTEMPLATE*>(block);
    EXPECT_TRUE(dialog->style & DS_SETFONT);
    // After "No font": point size 8, then the face.
    const BYTE* font = static_cast<BYTE*>(block) + 18 + 4 + sizeof L"No font";
    EXPECT_EQ(*reinterpret_cast<const WORD*>(font), 8);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(font + 2)), L"MS Shell Dlg 2");

    HWND window =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog, nullptr, PlainDialogProc, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FaceOf(window), L"MS Shell Dlg 2");
    EXPECT_EQ(TextOf(GetDlgItem(window, 10)), L"Hello");
    wchar_t className[32];
    GetClassNameW(GetDlgItem(window, 11), className, 32);
    EXPECT_EQ(_wcsicmp(className, L"Edit"), 0);
    DestroyWindow(window);
    GlobalFree(block);
}

TEST(SheetFont, ABlockTooSmallOrNotVerifiableIsLeftAloneAndTheFontIsSetAfterwards) {
    std::vector<BYTE> original = TemplateWithoutFont();
    // Exactly the template: no room for the font.
    HGLOBAL tight = GlobalAlloc(GMEM_FIXED, original.size());
    memcpy(tight, original.data(), original.size());
    EXPECT_FALSE(RewriteDialogTemplateFont(tight, original.size()));
    EXPECT_EQ(memcmp(tight, original.data(), original.size()), 0);
    GlobalFree(tight);

    // Memory the callback cannot measure is never written.
    std::vector<BYTE> unmeasured = original;
    unmeasured.resize(original.size() + 64);
    PropertySheetCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(unmeasured.data()) + 0);
    EXPECT_EQ(memcmp(unmeasured.data(), original.data(), original.size()), 0);
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<DLGTEMPLATE*>(unmeasured.data()),
                                             nullptr, PlainDialogProc, 0);
    ASSERT_NE(window, nullptr);
    PropertySheetCallback(window, PSCB_INITIALIZED, 0);
    // The controls show the font (a dialog without DS_SETFONT keeps no font of its own).
    EXPECT_EQ(FaceOf(GetDlgItem(window, 10)), L"MS Shell Dlg 2");
    EXPECT_EQ(FaceOf(GetDlgItem(window, 11)), L"MS Shell Dlg 2");
    DestroyWindow(window);
}
