/*
 * Adds a framed search row to the browser list and lets it follow the pane's width. The base class
 * is constructed first, then readOwnSkin walks the same skin section for the frame, the clear
 * button and the empty text. It records how far the search field and the button lie from the
 * frame's edges, and resized applies these offsets to a frame fitted to the current width. paint
 * then draws the frame from the bounds that resized stored.
 */
#include "manager/browser/QvBrowserList.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/list/VyxScrollableListCtrl.h"

QvBrowserList::QvBrowserList (LanguageFile* language, GlobalConfiguration* configuration, const SkinManager* skin)
    : BrowserListComponent (language, configuration, skin)
{
    readOwnSkin (skin);
}

QvBrowserList::~QvBrowserList() = default;

void QvBrowserList::readOwnSkin (const SkinManager* skin)
{
    const auto* section = skinSection (skin);
    if (section == nullptr)
        return;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");
        if (name == "fieldSearch")
        {
            readPanelSkinSettings (w, fieldFrame);
            sideMargin = skinInteger (*w, "sideMargin", 0);
        }
        else if (name == "btnSearchClear")
        {
            if (clearButton != nullptr)
                removeChildComponent (clearButton.get());
            // Takes over the base's clearButton member, so a button the base made is replaced and
            // buttonClicked serves the new one unchanged.
            clearButton = createDrawableButtonFromSkin (skin, w, name, this, false);
            if (clearButton != nullptr)
            {
                clearButton->setComponentID (name);
                applyDefaultAccessibilityLabel (clearButton.get(), w, "Clear browser search");
                addAndMakeVisible (*clearButton);
            }
            hideClearWhenEmpty = skinFlag (*w, "hideWhenEmpty", false);
            updateClearButton (false);
        }
        else if (name == "emptyListText")
        {
            LabelProperties label;
            VYXLabelComponent::readSkinSettings (skin, w, label);
            // A font size of 0 or less becomes 14, and a justification of 0 becomes centred.
            setEmptyListText (label.text, label.font.withHeight (label.fontSize > 0.0f ? label.fontSize : 14.0f),
                              juce::Colour (label.fontColour),
                              label.justification != 0 ? juce::Justification (label.justification) : juce::Justification::centred,
                              { label.x, label.y, label.width, label.height });
        }
    }
    // Measured after the loop, because the widgets may come in any order. With a frame from x 10
    // to 210, a field from 16 to 180 and a button at 186, the offsets are 6, 30 and 24.
    if (sideMargin > 0 && searchField != nullptr)
    {
        const auto frame = fieldFrame.bounds.toNearestInt();
        fieldLeftOffset = searchField->getX() - frame.getX();
        fieldRightOffset = frame.getRight() - searchField->getRight();
        if (clearButton != nullptr)
            clearRightOffset = frame.getRight() - clearButton->getX();
    }
}

void QvBrowserList::paint (juce::Graphics& g)
{
    BrowserListComponent::paint (g);
    paintSkinPanel (g, fieldFrame);
}

void QvBrowserList::resized()
{
    if (listCtrl != nullptr)
    {
        // New bounds can show or hide the scroll bar, which changes the width left for the cells,
        // so they are laid out again only in that case.
        const bool hadBar = listCtrl->getViewport().isVerticalScrollBarShown();
        listCtrl->setBounds (listCtrl->getX(), listCtrl->getY(), getWidth() - listCtrl->getX(),
                             juce::jmax (0, getHeight() - listCtrl->getY()));
        if (hadBar != listCtrl->getViewport().isVerticalScrollBarShown())
            listCtrl->layoutCells();
    }
    if (sideMargin > 0)
    {
        // Only x and width change. With the offsets 6, 30 and 24, a margin of 8 and a pane 316
        // wide, the frame runs from 8 to 308, the field from 14 to 278, and the button starts at
        // 284.
        auto frame = fieldFrame.bounds;
        frame.setX ((float) sideMargin);
        frame.setWidth ((float) juce::jmax (0, getWidth() - 2 * sideMargin));
        fieldFrame.bounds = frame;
        const auto f = frame.toNearestInt();
        if (searchField != nullptr)
            searchField->setBounds (f.getX() + fieldLeftOffset, searchField->getY(),
                                    juce::jmax (0, f.getWidth() - fieldLeftOffset - fieldRightOffset), searchField->getHeight());
        if (clearButton != nullptr)
            clearButton->setTopLeftPosition (f.getRight() - clearRightOffset, clearButton->getY());
    }
}
