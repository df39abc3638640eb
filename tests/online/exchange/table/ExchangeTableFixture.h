#pragma once

#include "online/exchange/table/TolmChangeTableListBox.h"
#include "online/exchange/ExchangeReply.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

/*  The result tables' tests: the shipped skin and look loaded, tables made
    from its elements, their change messages noted, mouse events made. */
namespace exchangetable
{
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> at, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, at, now, clicks, false);
}

inline void click (juce::Component& component, juce::Point<float> at)
{
    component.mouseEnter (mouseAt (component, at));
    component.mouseDown (mouseAt (component, at));
    component.mouseUp (mouseAt (component, at));
}

/** The page of a search reply as the client stores it: read by the reply reader. */
inline juce::var resultsOf (const juce::String& json)
{
    return ExchangeReply::read (json.toRawUTF8(), json.getNumBytesAsUTF8()).results;
}

inline juce::var presetResults (int count)
{
    juce::StringArray items;
    for (int i = 0; i < count; ++i)
        items.add ("{\"id\":" + juce::String (100 + i) + ",\"name\":\"Preset " + juce::String (i) + "\",\"downloads\":1234}");
    return resultsOf ("{\"totalResults\":" + juce::String (count) + ",\"results\":[" + items.joinIntoString (",") + "]}");
}

/** Notes every change message's event and row. */
struct EventLog : juce::ChangeListener
{
    std::vector<std::pair<int, int>> events;
    std::vector<std::pair<juce::String, bool>> sorts;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        auto& table = *static_cast<TolmChangeTableListBox*> (source);
        events.emplace_back (table.getLastEvent(), table.getLastEventRow());
        juce::String id;
        bool forwards = false;
        table.getSortKey (id, forwards);
        sorts.emplace_back (id, forwards);
    }
};

class ExchangeTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto loaded = readApplicationResources (skin, juce::MemoryBlock (skinArchiveData(), skinArchiveSize()),
                                                      "__components.xml", 2.0);
        ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
        look.loadSkin (&skin);
    }

    const juce::XmlElement* element (const char* name) const
    {
        auto* section = skin.getSkinXml()->getChildByName ("TolmChangeDlg");
        return section == nullptr ? nullptr : section->getChildByAttribute ("name", name);
    }

    std::unique_ptr<TolmChangeTableListBox> makeTable (const juce::XmlElement* from)
    {
        auto table = std::make_unique<TolmChangeTableListBox> (from, &skin);
        table->setLookAndFeel (&look);
        table->setBounds (0, 0, 1248, 352);
        table->setVisible (true);
        table->addChangeListener (&log);
        return table;
    }

    juce::Rectangle<int> rowArea (TolmChangeTableListBox& table, int row) const
    {
        return { 0, table.getHeaderHeight() + row * table.getRowHeight(), 990, table.getRowHeight() };
    }

    /** Waits for the change message that tells the n-th event. */
    bool waitForEvents (size_t n)
    {
        return testsupport::pumpUntil ([&] { return log.events.size() >= n; });
    }

    SkinManager skin;
    VyxLookAndFeel look;
    EventLog log;
};

inline juce::Colour authoredColour (const juce::XmlElement* table, const char* key)
{
    return juce::Colour (parseSkinColour (table->getChildByAttribute ("name", "tableModel")->getStringAttribute (key)));
}

inline bool rowHasText (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != background)
                return true;
    return false;
}

} // namespace exchangetable
