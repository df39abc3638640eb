/*
 * Hosts the exchange window in the main content: a lost connection and a general close both go
 * through its own close button's handler, and only while it shows.
 */
#include "app/ExchangeWindowPanel.h"

#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/PanelContext.h"
#include "settings/TrevGlobalConfiguration.h"

void ExchangeWindowPanel::connectionChanged (bool connected)
{
    if (! connected && isVisible())
        closeButtonPressed();
}

bool ExchangeWindowPanel::closeFromContent()
{
    if (isVisible())
        closeButtonPressed();
    // True even when already hidden, so this window never holds up the content's closing.
    return true;
}

void installExchangeWindow (MainAppWindow& window, const PanelContext& context)
{
    auto* content = window.getMainContent();
    if (content == nullptr)
        return;
    QvTolmChangeDlg::Managers managers;
    managers.deviceManager = context.deviceManager;
    managers.controlManager = context.controls;
    auto exchange = std::make_unique<ExchangeWindowPanel> (context.skin, context.settings, 0, managers);
    exchange->setVisible (false);
    // The panel table is read again only once the slot has taken the window.
    if (content->fillSlot (MainContentComponent::Slot::exchangeWindow, std::move (exchange)))
        window.readPanels();
}
