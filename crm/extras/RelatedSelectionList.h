#pragma once
// The list of related programs to choose from, shared by the wizard's selection page and the
// one-time offer: a check box, the name in bold with "by Vantor Software" beside it and the
// description below, for each offered row (up to 4), under an explanation, with "Select all"
// when there is more than one. A click on a name or a description toggles its box. The window
// it lives in paints everything white (WhiteDialogColors).

#include "quarn/ui/GdiHolders.h"

#include <windows.h>

class LWindow;

constexpr int kSelectAllId = 103;
constexpr int kRelatedIntroId = 300;
constexpr int kRelatedCheckBase = 310;
constexpr int kRelatedNameBase = 330;
constexpr int kRelatedDescriptionBase = 340;
constexpr int kRelatedMakerBase = 390;
constexpr int kRelatedListRows = 4;

class RelatedSelectionList {
public:
    // Clears the shown and chosen flags of every row, then marks and lays out the rows to
    // offer, starting at the top (dialog units) across the width. Answers the y (dialog units)
    // below the list.
    int Create(LWindow* window, int top, int width);
    int ShownCount() const { return m_shownCount; }
    // The table row of a shown line.
    int RowOf(int line) const { return m_rows[line]; }
    int CheckedCount() const;
    bool IsChecked(int line) const;
    // True when the command was one of the list's (a box, a name, a description, Select all).
    bool OnCommand(int id, UINT notification);
    // Sets the chosen flag and the mask bit of every checked row.
    void RecordChosenRows();

private:
    void UpdateSelectAll();

    LWindow* m_window = nullptr;
    int m_rows[kRelatedListRows] = {};
    int m_shownCount = 0;
    LFont m_boldFont;
};

// WM_CTLCOLOR* answers that paint the dialog and its controls white; false for other messages.
bool WhiteDialogColors(UINT message, WPARAM wParam, INT_PTR* result);
