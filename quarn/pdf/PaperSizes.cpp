#include "quarn/pdf/PaperSizes.h"

#include <cmath>

const PaperSize kPaperSizeTable[24] = {
    {0, 0, 0, kPaperGroupNone, "invalid", L"Invalid"},
    {1, 841, 1189, kPaperIsoA, "a0", L"A0"},
    {2, 594, 841, kPaperIsoA, "a1", L"A1"},
    {3, 420, 594, kPaperIsoA, "a2", L"A2"},
    {4, 297, 420, kPaperIsoA, "a3", L"A3"},
    {5, 210, 297, kPaperIsoA, "a4", L"A4"},
    {6, 148, 210, kPaperIsoA, "a5", L"A5"},
    {7, 105, 148, kPaperIsoA, "a6", L"A6"},
    {8, 75, 105, kPaperIsoA, "a7", L"A7"},
    {9, 1000, 1414, kPaperIsoB, "b0", L"B0"},
    {10, 707, 1000, kPaperIsoB, "b1", L"B1"},
    {11, 500, 707, kPaperIsoB, "b2", L"B2"},
    {12, 353, 500, kPaperIsoB, "b3", L"B3"},
    {13, 250, 353, kPaperIsoB, "b4", L"B4"},
    {14, 176, 250, kPaperIsoB, "b5", L"B5"},
    {15, 125, 176, kPaperIsoB, "b6", L"B6"},
    {16, 88, 125, kPaperIsoB, "b7", L"B7"},
    // US papers are defined in inches: their exact millimetres, so that a page is as large as
    // the sheet (Legal 8.5 x 14 in. is 612 x 1008 pt, not the 1009 that 356 mm would give).
    {17, 139.7, 215.9, kPaperUs, "usstatement", L"Statement"},
    {18, 215.9, 279.4, kPaperUs, "usletter", L"Letter"},
    {19, 215.9, 355.6, kPaperUs, "uslegal", L"Legal"},
    {20, 279.4, 431.8, kPaperUs, "usledger", L"Ledger"},
    {21, 279.4, 431.8, kPaperUs, "ustabloid", L"Tabloid"},
    {22, 127.54, 178.54, kPaperOther, "vantormanual", L"Manual"},
    {23, 0, 0, kPaperGroupNone, "max", L"Max"},
};

const PageType kPageTypes[16] = {
    {5, false, 72},  {18, false, 72},  {19, false, 72}, {18, false, 150},
    {18, true, 150}, {18, false, 600}, {18, true, 600}, {15, false, 72},
    {22, false, 72}, {5, false, 96},   {18, false, 96}, {19, false, 96},
    {5, true, 72},   {18, true, 72},   {19, true, 72},  {8, false, 72},
};

const PaperSize* FindPaperSize(int id) {
    return id >= 1 && id <= 22 ? &kPaperSizeTable[id] : nullptr;
}

void GetPageTypePaperMm(int code, double* widthMm, double* heightMm) {
    const PageType& type = kPageTypes[code >= 0 && code <= 15 ? code : 0];
    const PaperSize* paper = FindPaperSize(type.paperId);
    *widthMm = type.landscape ? paper->heightMm : paper->widthMm;
    *heightMm = type.landscape ? paper->widthMm : paper->heightMm;
}

int PaperMmToUnits(double mm, int unitsPerInch) {
    // round() rounds halves away from zero.
    return int(std::round(mm * 0.03937007874015748 * unitsPerInch));
}

PageGeometry PageGeometryForCode(int code) {
    if (code < 0 || code > 15)
        return {595, 842, 72};
    const PageType& type = kPageTypes[code];
    double width = 0, height = 0;
    GetPageTypePaperMm(code, &width, &height);
    return {PaperMmToUnits(width, type.dpi), PaperMmToUnits(height, type.dpi), type.dpi};
}
