/*
 * Checks a text panel that takes keys and reports to a listener without being modal, and that
 * places its buttons, its read-only text area and its painted field. Both panel tests register a
 * host and the tool's skin first and clear them at the end, since the registration points at their
 * locals.
 */
#include "ToolSkinFixture.h"

#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/vqPanelText.h"
#include "firmware_tool/ui/vqTextPanel.h"

namespace
{
// Writes one letter per call, so a string comparison shows which button was reported and how
// often.
struct Calls : public vqPanel::Listener
{
    juce::String calls;
    void primaryClicked() override { calls << "P"; }
    void secondaryClicked() override { calls << "S"; }
};
} // namespace

TEST (vqTextPanel, ReturnAndEscapeReachTheListenerWhenNotModal)
{
    ToolSkin tool;
    juce::Component host;
    setSheetHost (&host, &tool.skin, nullptr);

    struct Case
    {
        bool withCancel;
        int key;
        const char* calls;
    };
    // Escape is reported as the secondary button when there is a Cancel, otherwise as the primary
    // one.
    const Case cases[] = {
        { true, juce::KeyPress::returnKey, "P" },
        { true, juce::KeyPress::escapeKey, "S" },
        { false, juce::KeyPress::escapeKey, "P" },
        { false, juce::KeyPress::returnKey, "P" },
    };

    for (const auto& c : cases)
    {
        vqTextPanel panel;
        panel.setButtons ("Close", c.withCancel ? "Cancel" : "", ! c.withCancel);
        Calls listener;
        EXPECT_TRUE (panel.keyPressed (juce::KeyPress (c.key)));   // consumed without a listener too
        panel.setListener (&listener);
        EXPECT_TRUE (panel.keyPressed (juce::KeyPress (c.key)));
        EXPECT_FALSE (panel.keyPressed (juce::KeyPress ('x')));
        // One letter also proves that the key pressed before the listener was set isn't delivered
        // late.
        EXPECT_EQ (listener.calls, c.calls) << c.withCancel << " " << c.key;
    }

    clearSheetHost (&host);
}

TEST (vqTextPanel, PlacesItsButtonsAndPaintsItsFieldRounded)
{
    ToolSkin tool;
    juce::Component host;
    setSheetHost (&host, &tool.skin, nullptr);

    vqTextPanel panel;
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (229, 8, 610, 502));
    panel.setButtons ("Install", "Cancel", false);
    ASSERT_NE (panel.getCancelButton(), nullptr);
    // Pair: (610 - 174) / 2 = 218, and the second face 94 further on at 312. A single face lands
    // at (610 - 80) / 2 = 265.
    EXPECT_EQ (panel.getCancelButton()->getPosition() + juce::Point<int> (3, 3), juce::Point<int> (218, 456));
    EXPECT_EQ (panel.getPrimaryButton()->getPosition() + juce::Point<int> (3, 3), juce::Point<int> (312, 456));
    panel.setButtons ("Close", {}, true);
    // A second setButtons replaces the first set, so the earlier Cancel is gone.
    EXPECT_EQ (panel.getCancelButton(), nullptr);
    EXPECT_EQ (panel.getPrimaryButton()->getPosition() + juce::Point<int> (3, 3), juce::Point<int> (265, 456));

    panel.showText ("Notes", { 25, 94, 560, 346 });
    auto* area = panel.getTextArea();
    ASSERT_NE (area, nullptr);
    EXPECT_TRUE (area->isReadOnly());
    // The radius travels as a component property, and the look's background painting below must
    // round the corners for it.
    EXPECT_EQ ((int) area->getProperties()["vqFieldRadius"], 3);
    area->setLookAndFeel (tool.look.get());
    juce::Image image (juce::Image::ARGB, 560, 346, true);
    {
        juce::Graphics g (image);
        tool.look->fillTextEditorBackground (g, 560, 346, *area);
    }
    // The image starts out transparent, so a low alpha here means the fill left the corner out.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0x20);   // the rounded corner
    EXPECT_EQ (argbAt (image, 280, 170), 0xff0c0c0cu);
    area->setLookAndFeel (nullptr);

    // Without a registered runner the panel is not shown and answers 0.
    clearSheetHost (&host);
    EXPECT_EQ (panel.runModal(), 0);

    vqPanelText text ("one\ntwo\nthree", juce::Font (14.0f), juce::Colours::white);
    EXPECT_EQ (text.getLines(), juce::StringArray ("one", "two", "three"));
    // Both start as true, so false proves that the call wrote them. Clicks pass through the text
    // to what lies behind it.
    bool self = true, children = true;
    text.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}
