#pragma once
// The like-it survey: a two-page wizard shown once, at the next close of the main window when
// Software\ShowSurvey asks for it, or by the scheduled task "LikeSurvey" ("-surveysched").

#include <windows.h>

#include <ctime>

class LTaskScheduler;

extern const wchar_t kLikeSurveyTask[];

// Creates the task that starts "<install folder>\Corvane.exe -surveysched": 45 seconds from
// the clock when now (Software\ShowSurveyNow is then set), else in two days. Only on Windows
// Vista and later and when Settings\InstallerPath is known; false when nothing was scheduled.
bool ScheduleLikeSurvey(LTaskScheduler& scheduler, bool now, time_t clock = time(nullptr));
// The uninstaller's window (kUninstallInstanceClass, titled "Corvane") exists.
bool IsUninstallUnderWay();
// Deletes the task; unless an uninstall is under way runs the wizard. True when the user asked
// to start the program now.
bool RunLikeSurvey(LTaskScheduler& scheduler);
