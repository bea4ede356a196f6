#pragma once
// The "-installrelated <hex mask>" mode: installs the chosen related programs in the
// background from a tray icon while the user works, reminds the user with a balloon when they
// are ready and then offers to start them.

// Ends at once when the mask (leading hexadecimal digits; bits past the table dropped) names
// no row.
void RunRelatedProgramsInstall(const wchar_t* maskText);
// The mode itself: the same with COM and the common controls set up.
void RunRelatedInstallMode(const wchar_t* maskText);

// The tray icon's menu commands and callback message.
constexpr int kTrayInstallToolsCommand = 1007;
constexpr int kTrayExitCommand = 801;
constexpr unsigned kRelatedTrayCallback = 32871;
