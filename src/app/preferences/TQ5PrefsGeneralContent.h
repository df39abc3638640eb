#pragma once

#include "app/preferences/PrefsGeneralContent.h"

/** This unit's General page: its one port chooser sets the input and the
    output port together (the shipped skin has no output chooser), so both
    ports are reopened. */
class TQ5PrefsGeneralContent : public PrefsGeneralContent
{
public:
    using PrefsGeneralContent::PrefsGeneralContent;

    void chooseInputPort() override;
};
