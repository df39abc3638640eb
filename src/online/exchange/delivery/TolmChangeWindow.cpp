#include "online/exchange/delivery/TolmChangeWindow.h"

#include "settings/GlobalConfiguration.h"

TolmChangeWindow::TolmChangeWindow (SkinManager* skin, GlobalConfiguration* settingsToUse, juce::int32 argument,
                                    const QvTolmChangeDlg::Managers& managers)
    : juce::DocumentWindow ("Tolm-Change", juce::Colour (0xff000000), juce::DocumentWindow::closeButton, true),
      dialog (skin, settingsToUse, argument, managers),
      settings (settingsToUse)
{
    // The window's close button closes the browser; its own would close it twice.
    if (auto* ownClose = dialog.findWidget ("closeSmallX"))
    {
        ownClose->setVisible (false);
        ownClose->setEnabled (false);
    }
    setUsingNativeTitleBar (false);
    setResizable (false, false);
    // The content area is the browser's size, and the window keeps it.
    setContentNonOwned (&dialog, true);
    constrainer.setSizeLimits (getWidth(), getHeight(), getWidth(), getHeight());
    setConstrainer (&constrainer);
    if (settings != nullptr && settings->tolmchangeWindowState.isNotEmpty())
        restoreWindowStateFromString (settings->tolmchangeWindowState);
}

TolmChangeWindow::~TolmChangeWindow()
{
    // The window and its peer keep pointers to both members, which go first.
    setConstrainer (nullptr);
    clearContentComponent();
}

void TolmChangeWindow::closeButtonPressed()
{
    if (settings != nullptr)
        settings->tolmchangeWindowState = getWindowStateAsString();
    dialog.close();
    setVisible (false);
}
