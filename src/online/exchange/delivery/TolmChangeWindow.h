#pragma once

#include "online/exchange/delivery/QvTolmChangeDlg.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The desktop window of the exchange, "Tolm-Change": a black window with
    only a close button, our own title bar, fixed at the size of the browser
    it shows (which it holds as a member, not as owned content). The
    browser's own close widget is hidden; the window's closes it.

    Made hidden once and kept: the opener sets the product list, opens the
    browser for the unit and shows the window. The window state stored in
    TOLMCHANGE_WINDOW_STATE when it was last closed puts it where it was.
    Message thread only.
*/
class TolmChangeWindow : public juce::DocumentWindow
{
public:
    /** The skin and the settings are not owned; familyArgument goes to the browser. */
    TolmChangeWindow (SkinManager* skin, GlobalConfiguration* settings, juce::int32 familyArgument,
                      const QvTolmChangeDlg::Managers& managers);
    ~TolmChangeWindow() override;

    /** Stores the window state, closes the browser and hides the window. */
    void closeButtonPressed() override;

    QvTolmChangeDlg& getDialog() noexcept { return dialog; }

private:
    QvTolmChangeDlg dialog;
    GlobalConfiguration* settings = nullptr;
    juce::ComponentBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE (TolmChangeWindow)
};
