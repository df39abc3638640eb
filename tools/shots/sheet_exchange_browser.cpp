// The exchange's browser as the window shows it, made from the skin: the
// presets tab with results and the details of a selected row, the cabs tab
// with the audition target, the search box being typed into, the three
// chooser menus, the page-size and scratchpad menus, the browser locked while
// an audition runs, the setup help and a search that found nothing. The
// results are read as the service's replies would be; the searches the
// browser makes itself go to a closed local port and find nothing.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "online/exchange/browser/TolmChange.h"
#include "online/exchange/browser/TolmChangeDetailsComponent.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "online/net/OnlineEndpoints.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/VYXCheckBox.h"

namespace
{
// Takes one browser through its states and saves a picture of each, then draws its menus and the
// setup help. feed passes written JSON through the browser's own client and calls its results
// listener, so the tables fill by the usual route; select and shotOf then pick a row and draw the
// whole browser. Each step starts from what the last one left, so the tab, selection, focus and
// enabled state must be put right before the next picture. Short runs of the message loop between
// steps let queued work finish.
const char* presetReply = R"({"totalResults":31,"results":[
    {"id":48211,"name":"Plexi Crunch 1968","genre":"Classic Rock","artist":"Various","song":"Many","instrument":"Strat","fw":"9.01","date":"2026-11-02","author":"amy_r","vosmer":1,"downloads":1234,"description":"A cranked plexi with the bright switch on, for rhythm and lead.","filename":"plexi.syx"},
    {"id":48207,"name":"Ambient Swells","genre":"Ambient","artist":"","fw":"9.01","date":"2026-10-30","author":"drone.lab","vosmer":0,"downloads":87,"filename":"swells.syx"},
    {"id":48190,"name":"Texas Blues Lead","genre":"Blues","artist":"Trio Night","song":"Pride Walk","instrument":"Strat, neck pickup","fw":"8.02","date":"2026-10-21","author":"slowhand","vosmer":1,"downloads":5302,"description":"Two drives stacked into a blackface amp; the second scene adds a slow rotary for the solo.","filename":"texas.syx"},
    {"id":48188,"name":"Djent Rhythm Tight","genre":"Metal","artist":"Low Tuned","fw":"9.00","date":"2026-10-20","author":"eightstring","vosmer":0,"downloads":412,"filename":"djent.syx"},
    {"id":48102,"name":"Funk Clean","genre":"Funk","artist":"","fw":"8.02","date":"2026-09-14","author":"wahwah","vosmer":0,"downloads":19,"filename":"funk.syx"},
    {"id":47999,"name":"Shoegaze Wall","genre":"Alternative","artist":"Fuzz Garden","fw":"9.01","date":"2026-08-30","author":"reverb_queen","vosmer":1,"downloads":260,"filename":"wall.syx"},
    {"id":47950,"name":"Country Chicken Pickin","genre":"Country","artist":"","fw":"8.01","date":"2026-08-11","author":"telecaster","vosmer":0,"downloads":731,"filename":"pickin.syx"},
    {"id":47931,"name":"Jazz Box","genre":"Jazz","artist":"","fw":"8.01","date":"2026-08-02","author":"archtop","vosmer":0,"downloads":55,"filename":"jazz.syx"},
    {"id":47902,"name":"Surf Drip","genre":"Surf","artist":"Wave Riders","fw":"8.00","date":"2026-07-20","author":"spring_tank","vosmer":0,"downloads":148,"filename":"surf.syx"}]})";

const char* cabReply = R"({"totalResults":5,"results":[
    {"id":9120,"name":"4x12 Greenback SM57 Edge","cabtype":"4x12","densiq":true,"vosmer":0,"live":false,"date":"2026-11-01","author":"capture_co","downloads":2201,"description":"Close mic at the cone edge, 1 cm off the grille.","filename":"gb57.syx"},
    {"id":9101,"name":"2x12 Open Back Blend","cabtype":"2x12","densiq":false,"vosmer":1,"live":true,"date":"2026-10-12","author":"amy_r","downloads":640,"description":"A ribbon and a dynamic, blended.","filename":"ob.syx"},
    {"id":9088,"name":"1x12 Alnico Ribbon","cabtype":"1x12","densiq":true,"vosmer":1,"live":false,"date":"2026-09-28","author":"ribbonhead","downloads":95,"filename":"alnico.syx"},
    {"id":9050,"name":"8x10 Bass Fridge","cabtype":"8x10","vosmer":0,"date":"2026-09-03","author":"lowend","downloads":311,"filename":"fridge.syx"},
    {"id":9002,"name":"4x10 Tweed Room","cabtype":"4x10","densiq":false,"vosmer":0,"date":"2026-08-19","author":"tweedy","downloads":78,"filename":"tweed.syx"}]})";

/** The browser with nothing to deliver to: the gallery shows, it sends nothing. */
struct ShownBrowser final : TolmChange
{
    using TolmChange::TolmChange;
    // Takes the preset's bytes and drops them, so no device manager is needed behind the pictures.
    void sendPresetToDevice (const juce::MemoryBlock&, bool) override {}
    void sendCabToDevice (const juce::MemoryBlock&, bool, juce::uint16) override {}
};

// Runs the message loop for a fixed time, not until something is done, so each caller has to allow
// enough for what it has just started.
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** A reply read as a search of the kind would read it, shown as its refresh shows it. */
void feed (TolmChange& browser, ExchangeKind kind, const juce::String& json, bool selectFirst)
{
    // Set before the parse, so that a page number left by an earlier search is not used with this
    // reply.
    browser.getClient().getRequest (kind).pageNumber = 1;
    browser.getClient().parseSearchReply (json.toRawUTF8(), json.getNumBytesAsUTF8(), kind);
    // C++ checks access on the type named in the call, so going through the Listener base works
    // even where the browser's own override is not public. The virtual call still ends in the
    // browser.
    static_cast<ExchangeClient::Listener&> (browser).exchangeResultsChanged (kind, selectFirst);
    pump (30);
}

void select (TolmChange& browser, ExchangeKind kind, int row)
{
    // Rows count from 0, so row 2 is the third one. The table pointer is used as it comes, so the
    // browser must have been built from the skin first.
    browser.getTable (kind)->selectRow (row);
    pump (30);
}

juce::Image shotOf (TolmChange& browser)
{
    browser.addToDesktop (0);
    browser.setVisible (true);
    pump (50);
    return browser.createComponentSnapshot (browser.getLocalBounds());
}

void shootDialogs (ShotContext& shots, TolmChange& browser)
{
    menushots::saveMenu (shots, browser.makeFieldMenu(), "exchange_browser-menu-fields", "Exchange: the field chooser's menu");
    menushots::saveMenu (shots, browser.makeSetupMenu(), "exchange_browser-menu-setups", "Exchange: the setup chooser's menu");
    menushots::saveMenu (shots, browser.makeProductMenu(), "exchange_browser-menu-products",
                         "Exchange: the product chooser's menu (this unit's family)");
    menushots::saveMenu (shots, browser.itemsPerPageMenu(), "exchange_browser-menu-page-size", "Exchange: results per page");
    if (auto* details = browser.getDetails())
    {
        // The menu is built by the next call, so the count has to be in place first.
        details->setScratchpadCount (6);
        menushots::saveMenu (shots, details->makeScratchpadMenu(), "exchange_browser-menu-scratchpads",
                             "Exchange: the audition target's scratchpads");
    }
    // The box as the alert service shows it: made by the look.
    std::unique_ptr<juce::AlertWindow> help (shots.look().createAlertWindow (
        "Determining Your Setup", TolmChange::setupHelpText(), "OK", {}, {}, juce::MessageBoxIconType::InfoIcon, 1, nullptr));
    // The look hands over ownership of the box, and the unique_ptr deletes it on return. The box
    // is drawn but not run as a dialog, so nothing waits for an answer.
    shots.save ("exchange_browser-setup-help", *help, "Exchange: the setup help");
}

ShotSheet sheet ("exchange_browser", [] (ShotContext& shots)
{
    // Nothing listens there: the browser's own searches end at once, empty.
    OnlineEndpoints::setExchangeBaseUrlForTests ("https://127.0.0.1:9/");
    TrevGlobalConfiguration settings { "", "", "" };
    ShownBrowser browser (&shots.skin(), &settings, 0);
    // A width of 0 is taken as the sign that nothing was built from the skin. The steps below use
    // the tables without testing them, so they must not run then.
    if (browser.getWidth() == 0)
    {
        shots.fail ("the browser has no TolmChangeDlg to build from");
        return;
    }
    DeviceInfo unit;
    unit.model = 17;
    SystemInfo system;
    system.value3 = 6;
    browser.setProductList ({ 16, 17, 18 });
    browser.open (unit, system, 0);
    // Lets the searches begun by opening end first; an empty answer coming in later could replace
    // the rows fed below.
    pump (50);

    // The cabs are read now although their tab is opened later. The preset reply that follows
    // states a total of 31 but lists nine rows, as one page of several does.
    feed (browser, exchangeCabs, cabReply, true);
    feed (browser, exchangePresets, presetReply, true);
    select (browser, exchangePresets, 2);
    shots.save ("exchange_browser-presets", shotOf (browser),
                "Exchange presets: 31 results, page 1 of 3, row 3 selected with its details");

    browser.openSearchEditor();
    // The text is set without notification, so the editor's listeners are not told of it. If the
    // widget is missing, the picture is still taken, without the text.
    if (auto* editor = dynamic_cast<juce::TextEditor*> (browser.findWidget ("editSearchTerms")))
        editor->setText ("plexi crunch", false);
    pump (100);
    shots.save ("exchange_browser-search-typing", shotOf (browser), "Exchange: the search box open for typing, the label and its x hidden");
    // Takes the focus out of the search editor, and the wait lets that change be handled before
    // the tab is switched.
    browser.grabKeyboardFocus();
    pump (50);

    browser.switchTab (1);
    select (browser, exchangeCabs, 0);
    // The box shows as ticked without its listeners being told, so setting it does not itself
    // start an audition.
    if (auto* details = browser.getDetails())
        if (auto* autoBox = details->getAutoAuditionCheckbox())
            autoBox->setToggleState (true, juce::dontSendNotification);
    shots.save ("exchange_browser-cabs", shotOf (browser),
                "Exchange cabs: one page, the audition target shown, Auto on");

    browser.setControlsEnabled (false);
    shots.save ("exchange_browser-locked", shotOf (browser),
                "Exchange while an audition reaches the unit: controls disabled, the header overlay over the tables");
    // Must come before the last picture, which would otherwise show the controls disabled.
    browser.setControlsEnabled (true);

    browser.switchTab (0);
    feed (browser, exchangePresets, R"({"totalResults":0,"results":[]})", true);
    browser.updatePageLabel();
    shots.save ("exchange_browser-nothing-found", shotOf (browser), "Exchange: a search that found nothing, (0) and 0 of 0");

    browser.removeFromDesktop();
    shootDialogs (shots, browser);
    OnlineEndpoints::setExchangeBaseUrlForTests ({});
});
} // namespace
