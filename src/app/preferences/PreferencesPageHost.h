#pragma once

#include "app/preferences/PreferencesServices.h"

#include <functional>

struct PreferenceChoice;
class VYXDrawableButton;

/** What the dialog announces to its change listeners (read back with
    getChangeCode): the three settings that controls made earlier must be
    given again. */
enum PreferencesChangeCode : int
{
    PREFS_CHANGE_NONE = 0,
    PREFS_CHANGE_KNOB_TRACKING = 1,
    PREFS_CHANGE_KNOB_CONTRAST = 2,
    PREFS_CHANGE_MOUSE_SCROLLING = 3,
};

/** What a Preferences page asks of the dialog that holds it: the shared
    collaborators, a choice menu at one of its buttons, and the change codes
    it announces to the dialog's listeners. The pages know the dialog only
    through this, so a page can be built and driven over any host.
    Message thread only.
*/
class PreferencesPageHost
{
public:
    virtual ~PreferencesPageHost() = default;

    virtual const PreferencesServices& getServices() const noexcept = 0;
    /** Shows the table as a menu at the button; a choice other than 0 shows
        its text on the button and is handed to the callback. */
    virtual void showChoiceMenu (VYXDrawableButton* button, const PreferenceChoice* table,
                                 std::function<void (int)> chosen) = 0;
    /** Stores the code and tells the change listeners (asynchronously). */
    virtual void notifyChange (int code) = 0;
};
