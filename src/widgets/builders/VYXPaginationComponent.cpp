#include "widgets/builders/VYXPaginationComponent.h"

#include "skin/SkinAttributes.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <cmath>

namespace
{
int pageNumberOf (const VYXPaintedButton& button)
{
    return static_cast<const VYXEffectParam&> (button).getName().getIntValue();
}

void setPageNumber (VYXPaintedButton& button, int page)
{
    static_cast<VYXEffectParam&> (button).setName (juce::String (page));
}
} // namespace

VYXPaginationComponent::VYXPaginationComponent (const SkinManager* skinToUse, const juce::XmlElement* elementToUse)
    : skin (skinToUse), element (elementToUse)
{
    buildFromSkin();
    layoutPageButtons();
    updateButtonStates();
    selectPageButton (pageButtons[0].get());
    setBounds (bounds);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

VYXPaginationComponent::~VYXPaginationComponent() = default;

void VYXPaginationComponent::buildFromSkin()
{
    if (skin == nullptr || element == nullptr)
        return;

    bounds = skinRectangle (*element, "bounds");
    buttonSpacing = skinInteger (*element, "pixelBufferBtnBounds");
    dividerSpacing = skinInteger (*element, "pixelBufferDivider");
    nextSpacing = skinInteger (*element, "pixelBufferBtnNext");
    lastSpacing = skinInteger (*element, "pixelBufferBtnLast");

    for (auto* child : element->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = child->getStringAttribute ("name");
        juce::Component* made = nullptr;

        if (name.startsWith ("labelDivider"))
        {
            const auto index = name.getTrailingIntValue() - 1;

            if (! juce::isPositiveAndBelow (index, (int) dividers.size()))
                continue;

            LabelProperties properties;
            VYXLabelComponent::readSkinSettings (skin, child, properties);
            dividers[(size_t) index] = std::make_unique<VYXLabelComponent>();
            VYXLabelComponent::applySettings (*dividers[(size_t) index], properties);
            made = dividers[(size_t) index].get();
        }
        else
        {
            std::unique_ptr<VYXPaintedButton>* slot = nullptr;

            if (name == "btnFirst") slot = &firstButton;
            else if (name == "btnPrev") slot = &prevButton;
            else if (name == "btnNext") slot = &nextButton;
            else if (name == "btnLast") slot = &lastButton;
            else if (name.length() == 4 && name.startsWith ("btn") && juce::isPositiveAndBelow (name.getTrailingIntValue() - 1, 5))
                slot = &pageButtons[(size_t) name.getTrailingIntValue() - 1];

            if (slot == nullptr)
                continue;

            if (*slot != nullptr)
                numberedButtons.removeAllInstancesOf (slot->get());

            *slot = createPaintedButtonFromSkin (skin, child, true);

            if (*slot == nullptr)
                continue;

            static_cast<VYXEffectParam&> (**slot).addChangeListener (this);

            if (slot >= &pageButtons[0] && slot <= &pageButtons[4])
                numberedButtons.add (slot->get());

            made = slot->get();
        }

        made->juce::Component::setName (name);
        addAndMakeVisible (made);
        made->setBounds (made->getBounds());

        if (auto* scalable = dynamic_cast<VYXResizableComponent*> (made))
            scalable->setUnscaledBounds (made->getX(), made->getY(), made->getWidth(), made->getHeight());
    }
}

VYXPaintedButton* VYXPaginationComponent::getPageButton (int index) const
{
    return juce::isPositiveAndBelow (index, 5) ? pageButtons[(size_t) index].get() : nullptr;
}

void VYXPaginationComponent::setItemCount (int total, int perPage)
{
    totalItems = total;
    itemsPerPage = perPage;
    pageCount = perPage == 0 ? 1 : total / perPage + (total % perPage > 0 ? 1 : 0);

    if (pageCount > 1)
        setVisible (true);
    else
    {
        setVisible (false);
        currentPage = 1;
    }

    updateButtonStates();
}

void VYXPaginationComponent::showWindow (int firstNumber, int currentIndex)
{
    for (int i = 0; i < numberedButtons.size(); ++i)
        setPageNumber (*numberedButtons[i], firstNumber + i);

    selectPageButton (numberedButtons[currentIndex]);
}

void VYXPaginationComponent::updatePageButtons()
{
    const auto c = currentPage;
    const auto n = pageCount;

    if (c >= 1 && c <= 5 && n <= 5)
    {
        for (int i = 0; i < numberedButtons.size(); ++i)
            setPageNumber (*numberedButtons[i], i + 1);

        if (c <= numberedButtons.size())
            selectPageButton (numberedButtons[c - 1]);

        return;
    }

    if (numberedButtons.size() < 5)
        return;

    if (c == 1)
        showWindow (c, 0);
    else if (c == 2)
        showWindow (c - 1, 1);
    else if (c >= 3 && c < n - 1)
        showWindow (c - 2, 2);
    else if (c >= 3 && c == n - 1)
        showWindow (c - 3, 3);
    else if (c >= 3 && c == n)
        showWindow (c - 4, 4);
    // Past the count or below 1: the buttons stay as they are.
}

void VYXPaginationComponent::layoutPageButtons()
{
    VYXPaintedButton* previous = nullptr;
    juce::Component* lastPlaced = nullptr;

    for (size_t i = 0; i < pageButtons.size(); ++i)
    {
        auto* button = pageButtons[i].get();

        if (button == nullptr)
        {
            previous = nullptr;
            continue;
        }

        const auto& text = static_cast<const VYXEffectParam&> (*button).getName();

        if (text.isNotEmpty() && (i == 0 || previous != nullptr))
        {
            // The text followed by as many blanks: a margin that grows with it.
            const auto width = (int) std::ceil (button->getLabelFont().getStringWidthFloat (text + juce::String::repeatedString (" ", text.length())));
            const auto x = i == 0 ? button->getX() : previous->getRight() + buttonSpacing;
            button->setBounds (x, button->getY(), width, button->getHeight());

            if (auto* divider = dividers[i + 1].get())
                divider->setTopLeftPosition (button->getRight() + dividerSpacing, divider->getY());
        }

        previous = button;
        lastPlaced = button;
    }

    if (nextButton != nullptr && pageButtons[4] != nullptr)
        nextButton->setTopLeftPosition (pageButtons[4]->getRight() + nextSpacing, nextButton->getY());

    if (lastButton != nullptr && nextButton != nullptr)
        lastButton->setTopLeftPosition (nextButton->getRight() + lastSpacing, lastButton->getY());

    if (lastButton != nullptr)
        lastPlaced = lastButton.get();
    else if (nextButton != nullptr)
        lastPlaced = nextButton.get();

    if (lastPlaced == nullptr)
        return;

    const auto newWidth = lastPlaced->getRight();
    bounds = juce::Rectangle<int> (bounds.getX() + bounds.getWidth() - newWidth, bounds.getY(), newWidth, bounds.getHeight());
    setBounds (bounds);
}

void VYXPaginationComponent::setCurrentPage (int page)
{
    currentPage = page;
    updatePageButtons();
    layoutPageButtons();
}

int VYXPaginationComponent::getLastEvent (int& value) const
{
    const juce::ScopedLock lock (eventLock);
    value = lastEventValue;
    return lastEventCode;
}

void VYXPaginationComponent::postPageEvent (int code, int value)
{
    {
        const juce::ScopedLock lock (eventLock);
        lastEventCode = code;
        lastEventValue = value;
    }

    sendChangeMessage();
}

void VYXPaginationComponent::updateVisibility()
{
    if (pageCount > 1)
        setVisible (true);
    else
    {
        setVisible (false);
        currentPage = 1;
    }
}

void VYXPaginationComponent::reset()
{
    currentPage = 1;
    totalItems = itemsPerPage = pageCount = 0;
    currentButton = nullptr;
    buttonSpacing = dividerSpacing = nextSpacing = lastSpacing = 0;
}

void VYXPaginationComponent::selectPageButton (VYXPaintedButton* button)
{
    for (auto* numbered : numberedButtons)
        numbered->selectLabelFontChoice (0);

    if (button != nullptr)
        button->selectLabelFontChoice (1);

    currentButton = button;
    updateButtonStates();
}

void VYXPaginationComponent::updateButtonStates()
{
    VYXPaintedButton* endButton = nullptr;

    if (pageCount >= numberedButtons.size() && ! numberedButtons.isEmpty())
        endButton = numberedButtons.getLast();
    else if (pageCount > 0)
        endButton = numberedButtons[pageCount - 1];

    if (currentButton != nullptr)
    {
        const auto atStart = currentButton == numberedButtons.getFirst();
        const auto atEnd = currentButton == endButton;

        for (auto* b : { firstButton.get(), prevButton.get() })
            if (b != nullptr)
                b->setEnabled (! atStart);

        for (auto* b : { nextButton.get(), lastButton.get() })
            if (b != nullptr)
                b->setEnabled (! atEnd);
    }

    for (auto* numbered : numberedButtons)
        numbered->setEnabled (pageCount >= pageNumberOf (*numbered));
}

void VYXPaginationComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}

void VYXPaginationComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (! isEnabled())
        return;

    auto* button = dynamic_cast<VYXPaintedButton*> (source);

    if (button != nullptr && button->getChangeCode() == VYXPaintedButton::clickCode)
    {
        if (button == firstButton.get())
        {
            currentPage = 1;
            postPageEvent (firstPage, currentPage);
        }
        else if (button == prevButton.get())
        {
            if (currentPage > 1)
                postPageEvent (previousPage, --currentPage);
        }
        else if (button == nextButton.get())
        {
            if (currentPage < pageCount)
                postPageEvent (laterPage, ++currentPage);
        }
        else if (button == lastButton.get())
        {
            currentPage = pageCount;
            postPageEvent (laterPage, currentPage);
        }
        else if (numberedButtons.contains (button))
        {
            currentPage = pageNumberOf (*button);
            postPageEvent (numberedPage, currentPage);
        }
    }

    updatePageButtons();
    layoutPageButtons();
}
