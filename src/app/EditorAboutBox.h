#pragma once

#include "widgets/AboutBoxOverlay.h"

class SkinManager;
class TrevDeviceManager;

/** The editor's About record: the program's name and version, the logo of
    the skin's `GenericDialog` (`imageLogo`, drawn inverted), the notice and
    the product link of the build (the CMake cache variables
    TQ5_ABOUT_NOTICE, TQ5_PRODUCT_LINK_TEXT and TQ5_PRODUCT_LINK_URL; a
    "%YEAR%" in the notice becomes the current year) and, while a unit is
    connected, its model and firmware. Either manager may be absent.
    Message thread only. */
AboutBoxInfo makeEditorAboutBoxInfo (const TrevDeviceManager* deviceManager, const SkinManager* skinManager);

/** The notice with its year filled in. */
juce::String editorAboutNotice (int year);
