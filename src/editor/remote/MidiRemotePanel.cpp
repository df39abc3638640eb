/*
 * Turns the layout's rows into live controls on six scrolling tabs. The constructor makes all the
 * tabs first, then addControl has the control manager build each row's control, places it in its
 * page's view and enlarges the view when needed. Views and viewports belong to the tabs, while the
 * controls belong to the page records and are deleted by the destructor. A tab change only
 * notifies the listeners, who can then fetch that page's controls.
 */
#include "editor/remote/MidiRemotePanel.h"

#include "controls/QvDropDownCtrl.h"
#include "controls/TrevControlManager.h"
#include "model/layouts/QvEditorControl.h"
#include "widgets/VYXEffectParam.h"
#include "widgets/VYXLabelComponent.h"

const juce::Colour MidiRemotePanel::tabColour (0xff191919);

namespace
{
constexpr int numericEntryMode = 1;
}

MidiRemotePanel::MidiRemotePanel (const Services& s)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop), services (s)
{
    setBounds (0, 0, 425, 360);
    // All pages must exist before buildPages, since addControl uses their views.
    for (int i = 0; i < MidiRemoteLayout::pageCount; ++i)
        addPage (i);
    buildPages();
}

MidiRemotePanel::~MidiRemotePanel()
{
    for (auto& page : pages)
    {
        for (auto* control : page.controls)
        {
            control->refreshReadout();
            // Deleting a component takes it out of its parent, so this happens while the views
            // still exist; clearTabs then deletes the viewports and their views.
            delete control;
        }
        page.controls.clear();
    }
    clearTabs();
}

void MidiRemotePanel::addPage (int index)
{
    if (index < 0 || index >= MidiRemoteLayout::pageCount)
        return;
    auto* viewport = new juce::Viewport();
    // Vertical scrolling only.
    viewport->setScrollBarsShown (true, false, false, false);
    auto& bar = viewport->getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff000000));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff494949));

    auto* view = new juce::Component ("paramView");
    view->setBounds (0, 0, 425, 300);
    // The viewport deletes the view, and the tab deletes the viewport; the page record merely
    // points to both.
    viewport->setViewedComponent (view, true);

    pages[(size_t) index] = { viewport, view, {} };
    addTab (MidiRemoteLayout::tabName (index), tabColour, viewport, true);
}

void MidiRemotePanel::buildPages()
{
    for (int page = 0; page < MidiRemoteLayout::pageCount; ++page)
        for (const auto& row : MidiRemoteLayout::rowsOf (page, services.unit))
            addControl (page, row);
}

void MidiRemotePanel::addControl (int pageIndex, const RemoteRow& row)
{
    if (services.controlManager == nullptr)
        return;

    QvEditorControl entry;
    entry.block = globalBlock;
    entry.type = row.type;
    entry.name = row.name;
    entry.hasParameter = row.parameter >= 0;
    // Headings carry -1: they get id 0, with hasParameter false to mark it as unused.
    entry.parameterId = (juce::int16) (juce::uint16) juce::jmax (0, row.parameter);
    entry.hasExactPosition = true;
    entry.exactX = row.x;
    entry.exactY = row.y;
    entry.sectionLabelPixelCount = row.pixelCount;

    auto made = services.controlManager->createControl (globalBlock, &entry, nullptr, false, services.picker);
    // A row whose control cannot be made is left out, and the others still appear.
    if (made == nullptr)
        return;

    auto& page = pages[(size_t) pageIndex];
    auto* control = made.release();   // the page owns it from here
    // Stored before the component check below, so a control that is no component is still deleted
    // with the panel.
    page.controls.push_back (control);
    if (services.changeListener != nullptr)
        control->addChangeListener (services.changeListener);

    auto* component = dynamic_cast<juce::Component*> (control);
    if (component == nullptr)
        return;
    component->setHasFocusOutline (true);
    page.paramView->addAndMakeVisible (component);

    if (row.numericEntry)
        if (auto* dropDown = dynamic_cast<QvDropDownCtrl*> (control))
        {
            // Typed preset numbers: digits only, at most four.
            dropDown->setEntryMode (numericEntryMode);
            if (auto* label = dropDown->getValueLabel())
                label->setInputRestrictions (4, "0123456789");
        }

    const auto b = component->getBounds();
    auto& view = *page.paramView;
    // The view starts at 425 by 300. A control whose bottom is at 640 makes it 650 high, which
    // gives the viewport something to scroll.
    if (! view.getLocalBounds().contains (b))
    {
        if (b.getRight() > view.getWidth())
            view.setSize (b.getRight() + 10, view.getHeight());
        else
            view.setSize (view.getWidth(), b.getBottom() + 10);
    }
}

void MidiRemotePanel::getCurrentPageControls (std::vector<VYXEffectParam*>& out) const
{
    const auto index = getCurrentTabIndex();
    // The index is -1 when no tab is current; nothing is appended then.
    if (index < 0 || index >= MidiRemoteLayout::pageCount)
        return;
    const auto& controls = pages[(size_t) index].controls;
    // Adds to what the caller already has; the pointers stay the panel's and end with it.
    out.insert (out.end(), controls.begin(), controls.end());
}

void MidiRemotePanel::currentTabChanged (int, const juce::String&)
{
    // A listener may delete the panel; the checker then stops the remaining calls.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [] (Listener& l) { l.remotePageChanged(); });
}
