// The exchange's result tables as the browser places them from the skin:
// the presets table with 7 results (the rest of its 15 rows empty) and row 2
// selected, with the keyboard focus, the cabs table with its "Y"/"N"
// columns sorted by Date backwards, and a disabled table.

#include "ShotSheet.h"
#include "online/exchange/ExchangeReply.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "skin/SkinAttributes.h"

namespace
{
// Saves four pictures of the exchange's tables, each built from its skin element and filled from
// JSON written here. The text goes through ExchangeReply, and placedTable gives back a table of
// the skin's size, or null after recording a failure, in which case that table's pictures are left
// out. Panel then becomes the table's parent and is what gets drawn. The presets pictures share
// one table, so each carries on from the state the one before it left: selected, then focused,
// then disabled.
juce::var resultsOf (const juce::String& json)
{
    // The length is the UTF-8 byte count, which is larger than the character count once a name
    // holds a non-ASCII letter.
    return ExchangeReply::read (json.toRawUTF8(), json.getNumBytesAsUTF8()).results;
}

juce::var presetPage()
{
    return resultsOf (R"({"totalResults":7,"results":[
        {"id":48211,"name":"Plexi Crunch 1968","genre":"Classic Rock","artist":"Various","fw":"9.01","date":"2026-11-02","author":"amy_r","vosmer":1,"downloads":1234},
        {"id":48207,"name":"Ambient Swells","genre":"Ambient","artist":"","fw":"9.01","date":"2026-10-30","author":"drone.lab","vosmer":0,"downloads":87},
        {"id":48190,"name":"Texas Blues Lead","genre":"Blues","artist":"Trio Night","fw":"8.02","date":"2026-10-21","author":"slowhand","vosmer":1,"downloads":5302},
        {"id":48188,"name":"Djent Rhythm Tight and Very Long Name That Does Not Fit","genre":"Metal","artist":"Low Tuned","fw":"9.00","date":"2026-10-20","author":"eightstring","vosmer":0,"downloads":412},
        {"id":48102,"name":"Funk Clean","genre":"Funk","artist":"","fw":"8.02","date":"2026-09-14","author":"wahwah","vosmer":0,"downloads":19},
        {"id":47999,"name":"Shoegaze Wall","genre":"Alternative","artist":"Fuzz Garden","fw":"9.01","date":"2026-08-30","author":"reverb_queen","vosmer":1,"downloads":260},
        {"id":47950,"name":"Country Chicken Pickin","genre":"Country","artist":"","fw":"8.01","date":"2026-08-11","author":"telecaster","vosmer":0,"downloads":731}]})");
}

// Four rows give densiq as a JSON boolean, and the Bass Fridge row has neither densiq nor live, so
// the table also meets absent keys. The dates already fall from the first row to the last, so
// sorting them backwards keeps this order.
juce::var cabPage()
{
    return resultsOf (R"({"totalResults":5,"results":[
        {"id":9120,"name":"4x12 Greenback SM57 Edge","cabtype":"4x12","densiq":true,"vosmer":0,"live":false,"date":"2026-11-01","author":"capture_co","downloads":2201},
        {"id":9101,"name":"2x12 Open Back Blend","cabtype":"2x12","densiq":false,"vosmer":1,"live":true,"date":"2026-10-12","author":"amy_r","downloads":640},
        {"id":9088,"name":"1x12 Alnico Ribbon","cabtype":"1x12","densiq":true,"vosmer":1,"live":false,"date":"2026-09-28","author":"ribbonhead","downloads":95},
        {"id":9050,"name":"8x10 Bass Fridge","cabtype":"8x10","vosmer":0,"date":"2026-09-03","author":"lowend","downloads":311},
        {"id":9002,"name":"4x10 Tweed Room","cabtype":"4x10","densiq":false,"vosmer":0,"date":"2026-08-19","author":"tweedy","downloads":78}]})");
}

/** A table made from its skin element and placed as the browser places it. */
std::unique_ptr<TolmChangeTableListBox> placedTable (ShotContext& shots, const char* name)
{
    auto* section = shots.skin().getSkinXml()->getChildByName ("TolmChangeDlg");
    // A missing section leaves element null as well, so the single test below covers both cases.
    auto* element = section != nullptr ? section->getChildByAttribute ("name", name) : nullptr;
    if (element == nullptr)
    {
        shots.fail (juce::String ("no skin element ") + name);
        return nullptr;
    }
    auto table = std::make_unique<TolmChangeTableListBox> (element, &shots.skin());
    // Only the size is taken from the skin's bounds; the position is left at 0, 0 because Panel
    // sets it.
    table->setBounds (0, 0, skinRectangle (*element, "bounds").getWidth(), skinRectangle (*element, "bounds").getHeight());
    table->setScrollBarThickness (skinInteger (*element, "scrollbarThickness"));
    table->setScrollStepSizes (skinInteger (*element, "scrollbarStepSizeX"), skinInteger (*element, "scrollbarStepSizeY"));
    table->setBackgroundColour (juce::Colour (parseSkinColour (skinText (*element, "backgroundColor"))));
    return table;
}

/** The browser's panel the table sits in (a parent, so that a disabled
    table's dimming shows as it does in the window). */
struct Panel : juce::Component
{
    // The table needs its size before this runs. A table of 400 by 300 gives a panel of 416 by
    // 316, with 8 pixels free on each side. The panel does not own the table.
    explicit Panel (juce::Component& table)
    {
        setSize (table.getWidth() + 16, table.getHeight() + 16);
        table.setTopLeftPosition (8, 8);
        addAndMakeVisible (table);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff25262a)); }
};

ShotSheet sheet ("exchange_tables", [] (ShotContext& shots)
{
    if (auto presets = placedTable (shots, "tableListBoxPresets"))
    {
        // Declared after the table's pointer, so the panel is destroyed while its child still
        // exists.
        Panel panel (*presets);
        presets->setResults (presetPage(), false);
        presets->selectRow (2);
        shots.save ("exchange_tables-presets-row2-selected", panel,
                    "Exchange presets: 7 results, rows 8 to 15 empty, row 3 selected");
        // With the keyboard focus: the look's outline around the table.
        panel.addToDesktop (0);
        // JUCE gives the keyboard focus only to a component that is showing, hence the desktop
        // window and the visible flag before the grab.
        panel.setVisible (true);
        presets->grabKeyboardFocus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        shots.save ("exchange_tables-presets-focused", panel, "Exchange presets with the keyboard focus");
        presets->setTableEnabled (false);
        shots.save ("exchange_tables-presets-disabled", panel, "Exchange presets while an audition runs: disabled");
    }
    if (auto cabs = placedTable (shots, "tableListBoxCabs"))
    {
        Panel panel (*cabs);
        cabs->setResults (cabPage(), true);
        // 7 is the header's column id, not a position, and false asks for backwards order.
        cabs->getHeader().setSortColumnId (7, false);
        shots.save ("exchange_tables-cabs-sorted", panel, "Exchange cabs: Densiq and VSA as Y/N, sorted by Date backwards");
    }
});
} // namespace
