#include "crm/shell/ShellTables.h"

#include <wchar.h>

// The rows below are data of this build: the maker's programs and their document types.

const ShellUnhandledType kUnhandledTypes[] = {
    {L"Ledgerly", L"ldg", false},
    {L"Ledgerly", L"ldgx", false},
    {L"Tallywick", L"tlw", false},
    {L"Tallywick", L"tlwb", false},
    {L"Quillmark", L"qmk", false},
    {L"Quillmark", L"qmt", false},
    {L"Parcelin", L"pcl", false},
    {L"Parcelin", L"pclz", false},
    {L"Stockfen", L"skf", false},
    {L"Stockfen", L"skfi", false},
    {L"Rotaline", L"rtl", false},
    {L"Rotaline", L"rtlw", false},
    {L"Faxbright", L"fxb", false},
    {L"Diagrist", L"dgr", false},
    {L"Diagrist", L"dgrs", false},
    {L"Invoicery", L"ivy", false},
    // Kept for its place; plain text files have handlers everywhere.
    {L"Quillmark", L"txt", true},
    {nullptr, nullptr, false},
};

const ShellVerb kShellVerbs[] = {
    {L"Convert to PDF", L"Pdfwright", L"Vantorconvert", {L"doc", L"docx", L"rtf", L"odt", L"xls",
     L"xlsx", L"ppt", L"pptx", L"html", L"txt", nullptr}},
    {L"Edit PDF", L"Pdfwright", L"Vantoredit", {L"pdf", nullptr}},
    {L"Edit Image", L"Pixelane", L"Vantorimage", {L"jpg", L"jpeg", L"png", L"gif", L"bmp",
     L"tif", L"tiff", nullptr}},
    {L"Convert Audio", L"Sonara", L"Vantoraudio", {L"mp3", L"wav", L"wma", L"ogg", L"flac",
     L"m4a", L"aac", nullptr}},
    {L"Edit Audio", L"Wavecut", L"Vantorwave", {L"mp3", L"wav", L"ogg", L"flac", nullptr}},
    {L"Convert Video", L"Framewise", L"Vantorvideo", {L"avi", L"mp4", L"wmv", L"mov", L"mkv",
     L"mpg", L"flv", nullptr}},
    {L"Extract Files", L"Zipmoth", L"Vantorextract", {L"zip", L"rar", L"7z", L"cab", L"gz",
     L"tar", nullptr}},
    {L"Burn to Disc", L"Discwell", L"Vantorburn", {L"iso", L"img", nullptr}},
    {L"Dictate Notes", L"Quillmark", L"Vantordictate", {L"wav", L"dct", L"dss", nullptr}},
    {nullptr, nullptr, nullptr, {nullptr}},
};

const QuickInstallEntry kBusinessQuickInstall[] = {
    {L"Corvane", L"Corvane Customer Database"},
    {L"Ledgerly", L"Ledgerly Accounting"},
    {L"Invoicery", L"Invoicery Invoicing"},
    {L"Stockfen", L"Stockfen Inventory"},
    {L"Rotaline", L"Rotaline Staff Rota"},
    {L"Faxbright", L"Faxbright Fax"},
    {nullptr, nullptr},
};

const QuickInstallEntry kSuiteQuickInstall[] = {
    {L"Pdfwright", L"Pdfwright PDF Editor"},
    {L"Pixelane", L"Pixelane Photo Editor"},
    {L"Sonara", L"Sonara Audio Converter"},
    {L"Wavecut", L"Wavecut Audio Editor"},
    {L"Framewise", L"Framewise Video Converter"},
    {L"Zipmoth", L"Zipmoth File Extractor"},
    {L"Discwell", L"Discwell Disc Burner"},
    {L"Quillmark", L"Quillmark Dictation"},
    {nullptr, nullptr},
};

const ExtFindProgram kExtFindPrograms[] = {
    {L"Ledgerly", L"Accounting", L"ledgsetup", L"https://www.vantorsoftware.com/ledgerly/"},
    {L"Tallywick", L"Time Tracking", L"tlwsetup", L"https://www.vantorsoftware.com/tallywick/"},
    {L"Quillmark", L"Dictation", L"qmksetup", L"https://www.vantorsoftware.com/quillmark/"},
    {L"Parcelin", L"Shipping Labels", L"pclsetup", L"https://www.vantorsoftware.com/parcelin/"},
    {L"Stockfen", L"Inventory", L"skfsetup", L"https://www.vantorsoftware.com/stockfen/"},
    {L"Rotaline", L"Staff Rota", L"rtlsetup", L"https://www.vantorsoftware.com/rotaline/"},
    {L"Faxbright", L"Fax", L"fxbsetup", L"https://www.vantorsoftware.com/faxbright/"},
    {L"Diagrist", L"Diagrams", L"dgrsetup", L"https://www.vantorsoftware.com/diagrist/"},
    {L"Invoicery", L"Invoicing", L"ivysetup", L"https://www.vantorsoftware.com/invoicery/"},
    {L"Pdfwright", L"PDF Editor", L"pdfwsetup", L"https://www.vantorsoftware.com/pdfwright/"},
    {L"Pixelane", L"Photo Editor", L"pxlsetup", L"https://www.vantorsoftware.com/pixelane/"},
    {L"Sonara", L"Audio Converter", L"snrsetup", L"https://www.vantorsoftware.com/sonara/"},
    {L"Wavecut", L"Audio Editor", L"wvcsetup", L"https://www.vantorsoftware.com/wavecut/"},
    {L"Framewise", L"Video Converter", L"frwsetup", L"https://www.vantorsoftware.com/framewise/"},
    {L"Zipmoth", L"File Extractor", L"zpmsetup", L"https://www.vantorsoftware.com/zipmoth/"},
    {L"Discwell", L"Disc Burner", L"dswsetup", L"https://www.vantorsoftware.com/discwell/"},
    {nullptr, nullptr, nullptr, nullptr},
};

const ExtFindProgram* FindExtFindProgram(const wchar_t* program) {
    for (const ExtFindProgram* row = kExtFindPrograms; row->program; ++row) {
        if (_wcsicmp(row->program, program) == 0)
            return row;
    }
    return nullptr;
}
