#pragma once
// The one-time offer of the related programs after a few runs, and the counting that leads to
// it.

#include <windows.h>

enum class RelatedOfferAnswer { AskLater, NoThanks, Accepted };

// The offer dialog: OK (with boxes checked) never offers again and installs the checked rows
// in a wizard; "No Thanks" never offers again; "Ask Me Later" and closing start the count
// anew, so the offer returns after four more counted runs.
RelatedOfferAnswer ShowRelatedProgramsOffer(HWND owner);
