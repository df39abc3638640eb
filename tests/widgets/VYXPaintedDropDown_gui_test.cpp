/*
 * Opens the real popup menu of a VYXPaintedDropDown in a desktop window and checks what choosing,
 * dismissing, typing and focus changes report to the owner. The menu appears as a modal component
 * once the message loop runs, so openMenu() waits for it and choose() steers it with key presses.
 * A choice is a request: code 4 arrives and the requested index and value change, while the shown
 * item stays until the owner moves it.
 */
#include "widgets/VYXPaintedDropDown.h"

#include "widgets/VYXLabelComponent.h"

#include "WidgetTestSupport.h"
#include "WidgetWindowFixture.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
/** A drop-down in a window on the display, so that its menu really opens. */
struct DropDownWindow : public widgettest::WindowFixture
{
    std::unique_ptr<VYXPaintedDropDown> dd;

    void SetUp() override
    {
        DropDownProperties p;
        VYXPaintedDropDown::readSkinSettings (&t.skin, t.parse (
            "<Widget bounds=\"10,10,160,24\">"
            "<Widget name=\"field\" bounds=\"0,0,160,24\" fillColor=\"ff303136\"/>"
            "<Widget name=\"labelValue\" bounds=\"4,0,152,24\" font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"13\" fontColor=\"ffe8e8ea\"/>"
            "</Widget>").get(), p);
        dd = VYXPaintedDropDown::createFromSettings (p);
        dd->addChangeListener (&recorder);
        dd->setItemsFromArrays ({}, { "Low", "Mid", "High" }, { 10, 20, 30 }, {}, 0);
        // The drop-down is already a child of the window when the base SetUp runs.
        window.addAndMakeVisible (*dd);
        WindowFixture::SetUp();
    }

    static juce::Component* openMenu()
    {
        // Pumps until a modal component exists and returns null if none turns up, so callers
        // assert on the result before using it. Index 0 is the frontmost one.
        auto* modal = juce::ModalComponentManager::getInstance();
        testsupport::pumpUntil ([modal] { return modal->getNumModalComponents() > 0; });
        return modal->getNumModalComponents() > 0 ? modal->getModalComponent (0) : nullptr;
    }

    /** Walks the open menu's highlight down to the entry and chooses it. */
    static void choose (juce::Component& menu, int entry)
    {
        // A new menu has nothing highlighted, so the first Down reaches entry 0; entry 2 takes
        // three presses.
        for (int i = 0; i <= entry; ++i)
            menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }
};
} // namespace

TEST_F (DropDownWindow, PopupChoiceRequestsItsItem)
{
    dd->showPopup();
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    choose (*menu, 2);
    EXPECT_EQ (codes(), (std::vector<int> { 4 }));
    EXPECT_EQ (dd->getRequestedIndex(), 2);
    EXPECT_EQ (dd->getRequestedValue(), 30);
    EXPECT_EQ (dd->getValue(), 10);        // the shown item has not moved
    EXPECT_EQ (dd->getShownIndex(), 0);
}

TEST_F (DropDownWindow, DismissingTheMenuSendsNothing)
{
    dd->showPopup();
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (codes().empty());
    // -1 means that nothing has been requested.
    EXPECT_EQ (dd->getRequestedIndex(), -1);
}

TEST_F (DropDownWindow, DeletedWhileItsMenuIsOpen)
{
    dd->showPopup();
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    dd.reset();
    // The menu may close together with its drop-down or outlive it. The pointer is used only while
    // something is still modal; choosing then runs the menu's callback after its owner is gone,
    // which must not send a code.
    if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
        choose (*menu, 1);
    testsupport::pumpFor (50);
    EXPECT_TRUE (recorder.codes.empty());
}

TEST_F (DropDownWindow, ReturnAndAPressOnTheValueOpenTheMenuOrTheEditor)
{
    // Return opens the menu although the call answers false, so the result does not tell whether
    // the menu opened.
    EXPECT_FALSE (dd->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    ASSERT_NE (openMenu(), nullptr);
    // Dismissal completes through the message loop; without the pumping the next openMenu() could
    // find the old menu and pass wrongly.
    juce::PopupMenu::dismissAllActiveMenus();
    testsupport::pumpFor (50);

    auto* value = dd->getValueLabel();
    // The event starts in the value label but goes to the drop-down's handler, as a press on the
    // text would.
    const auto e = widgettest::mouseEventAt (*value, { 8.0f, 8.0f });
    dd->mouseDown (e);
    ASSERT_NE (openMenu(), nullptr);
    juce::PopupMenu::dismissAllActiveMenus();
    testsupport::pumpFor (50);

    // In entry mode the same press opens the label's editor instead of the menu.
    dd->setEntryMode (1);
    dd->mouseDown (e);
    ASSERT_TRUE (testsupport::pumpUntil ([value] { return value->isBeingEdited(); }));
    auto* editor = value->getCurrentTextEditor();
    editor->setText ("12abc");
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (codes(), (std::vector<int> { 4 }));
    // The number is read from the leading digits, so "12abc" requests 12.
    EXPECT_EQ (dd->getRequestedValue(), 12);

    // Disabled, nothing opens.
    dd->setEntryMode (0);
    dd->setEnabled (false);
    dd->activate();
    testsupport::pumpFor (30);
    EXPECT_EQ (modalCount(), 0);
}

TEST_F (DropDownWindow, FocusByTabOrClickIsReported)
{
    dd->grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return dd->hasKeyboardFocus (true); }));
    // Taking the real focus may have sent codes of its own; they are cleared so that just the two
    // direct calls below count. Tab sends 1 and focus set by code sends nothing.
    recorder.codes.clear();
    dd->focusGained (juce::Component::focusChangedByTabKey);
    dd->focusGained (juce::Component::focusChangedDirectly);
    EXPECT_EQ (codes(), (std::vector<int> { 1 }));
    // The focus is visible: the accent frame over the field.
    const auto accentOnTopEdge = [this]
    {
        const auto image = widgettest::snapshot (*dd);
        // One amber pixel in the top two rows is enough: strong red and green with little blue.
        // The field's fill ff303136 has a red of 48 and cannot match.
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < 2; ++y)
                if (const auto c = image.getPixelAt (x, y); c.getRed() > 200 && c.getGreen() > 120 && c.getBlue() < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE (accentOnTopEdge());
    // Another component takes the focus, and the frame must go once the loss has arrived.
    other.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! dd->hasKeyboardFocus (true); }));
    EXPECT_FALSE (accentOnTopEdge());
}
