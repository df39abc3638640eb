#pragma once

// The tool's status texts live with the headless descriptor, which the
// dialog's tick reads them from: programmingText and deviceFamilyName.
#include "firmware_tool/vqDevice.h"
