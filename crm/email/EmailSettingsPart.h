#pragma once
// The options sheet's "Email Settings..." button opens the e-mail settings dialog.

// Makes the dialog the desktop's e-mail settings part.
void AttachEmailSettings();
