#pragma once
// The installer mode ("-installer <setup file> -instdata <payload> [-instby <code>]"): the
// setup wizard, or with the environment variable LQUIET set no window at all, then the
// installed program started as the console user (not after a quiet install).

// True when every file was installed and every setting written; false when the install was
// declined, cancelled or failed (each failure is in the log).
bool RunInstaller();
