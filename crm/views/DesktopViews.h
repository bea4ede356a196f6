#pragma once
// The record views of this build, attached to the main window before it starts.

class MainWindow;

void AttachDesktopViews(MainWindow& window);
