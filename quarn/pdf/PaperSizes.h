#pragma once
// Paper sizes and the page-type codes the reports choose from the business's paper option.

enum : int { kPaperGroupNone = 0, kPaperIsoA = 1, kPaperIsoB = 2, kPaperUs = 3, kPaperOther = 4 };

struct PaperSize {
    int id;
    double widthMm;
    double heightMm;
    int group;
    const char* key;
    const wchar_t* displayName;
};

// 24 rows, ids 0 ("invalid") to 23 ("max"); only 1 to 22 are papers.
extern const PaperSize kPaperSizeTable[24];
// A paper by id 1 to 22, else null.
const PaperSize* FindPaperSize(int id);

struct PageType {
    int paperId;
    bool landscape;
    int dpi;
};

// Page-type codes 0 to 15.
extern const PageType kPageTypes[16];

struct PageGeometry {
    int width; // device units
    int height;
    int dpi;
};

// The paper of a page-type code in millimetres, turned for landscape; codes outside 0-15 give
// A4 portrait.
void GetPageTypePaperMm(int code, double* widthMm, double* heightMm);
// A paper length in units of a resolution, rounded to the nearest unit: the PDF page and the
// preview's page use it both, so they agree with each other and with the sheet.
int PaperMmToUnits(double mm, int unitsPerInch);
// The page size in device units of a page-type code; codes outside 0-15 give 595 x 842 at 72.
PageGeometry PageGeometryForCode(int code);
