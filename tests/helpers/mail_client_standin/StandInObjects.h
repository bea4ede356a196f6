#pragma once
// The stand-in's automation objects from the application down to the contact items.

#include "StandInObject.h"

// A new application object (one reference).
StandInObject* NewStandInApplication();
