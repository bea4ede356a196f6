#pragma once
// Attaches the feedback parts of the program at its start: the split test and exit rating of
// the desktop's start and end, and the anti-virus product's name for the installer and the
// uninstaller.

void AttachFeedbackParts();
