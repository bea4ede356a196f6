#pragma once
// Wine runs the program on other operating systems; a few places behave differently there
// (the current folder at start, the web server's default port).

// True when kernel32.dll exports "wine_get_unix_file_name"; asked once, then kept.
bool IsRunningUnderWine();
