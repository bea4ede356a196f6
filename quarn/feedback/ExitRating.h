#pragma once
// The exit rating: a choice dialog shown after the main window has closed on the run that
// asked for it (the eleventh counted run).

class LString;

enum {
    kRatingLoveIt = 5000,
    kRatingOk = 5001,
    kRatingNeedsWork = 5002,
    kRatingHateIt = 5003,
    kRatingNotTelling = 5004,
};

// The address the choice opens (ratings 1 to 4); false for "I don't want to tell you" and
// anything else.
bool BuildExitRatingUrl(int choice, LString& out);
// While it is open the dialog owns a hidden chain window, so that an installer closes it as it
// closes a running copy.
void ShowExitRatingDialog();
