/*
 * Makes the input chooser's choice serve for the output port too.
 */
#include "app/preferences/TQ5PrefsGeneralContent.h"

void TQ5PrefsGeneralContent::chooseInputPort() { choosePort (true, true); }
