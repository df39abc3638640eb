#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "online/exchange/delivery/TolmChangeWindow.h"

class MainAppWindow;
struct PanelContext;

/** The exchange window as an entry of the tick's table (a lost connection
    hides and closes it, as its close button does) and as a window the
    content closes with its others before quitting. */
class ExchangeWindowPanel final : public TolmChangeWindow,
                                  public MainPanel,
                                  public ContentPanel
{
public:
    using TolmChangeWindow::TolmChangeWindow;

    void connectionChanged (bool connected) override;
    bool closeFromContent() override;
};

/** Makes the exchange window hidden at start-up in the content's exchange
    slot, with the context's skin, settings and device and control managers
    (any may be absent), and has the window read its panel table again. */
void installExchangeWindow (MainAppWindow& window, const PanelContext& context);
