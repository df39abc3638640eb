#pragma once

#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class SkinManager;
class VYXLabelComponent;
class VYXPaintedButton;

/** The page selector under a long result list: "First", "Prev", five
    numbered page buttons, "Next" and "Last", with "|" dividers, all built
    from one skin element. The numbered buttons show a window of five pages
    around the current one (the current one in the bold label font) and are
    sized to their texts; the component keeps its right edge while its width
    follows them. Every page change is posted to the change listeners as an
    event (getLastEvent): 1 First, 2 Prev, 3 a numbered button, 4 Next or
    Last, with the new page. It shows only while there is more than one page.
    Message thread; the last event is guarded by its own lock.
*/
class VYXPaginationComponent : public juce::Component,
                               public VYXResizableComponent,
                               public juce::ChangeListener,
                               public juce::ChangeBroadcaster
{
public:
    enum PageEvent { firstPage = 1, previousPage = 2, numberedPage = 3, laterPage = 4 };

    /** Neither is owned; both outlive the component. */
    VYXPaginationComponent (const SkinManager* skin, const juce::XmlElement* element);
    ~VYXPaginationComponent() override;

    void setItemCount (int totalItems, int itemsPerPage);
    int getPageCount() const noexcept { return pageCount; }

    void updatePageButtons();
    void layoutPageButtons();
    void setCurrentPage (int page);
    int getCurrentPage() const noexcept { return currentPage; }
    int getLastEvent (int& value) const;
    void updateVisibility();
    void reset();
    void selectPageButton (VYXPaintedButton* button);
    void updateButtonStates();

    VYXPaintedButton* getPageButton (int index) const;  // 0 .. 4, or none
    VYXPaintedButton* getFirstButton() const noexcept { return firstButton.get(); }
    VYXPaintedButton* getPrevButton() const noexcept { return prevButton.get(); }
    VYXPaintedButton* getNextButton() const noexcept { return nextButton.get(); }
    VYXPaintedButton* getLastButton() const noexcept { return lastButton.get(); }
    VYXPaintedButton* getCurrentButton() const noexcept { return currentButton; }

    void paint (juce::Graphics&) override {}
    void applyScaleFactor (bool apply) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void buildFromSkin();
    void postPageEvent (int code, int value);
    void showWindow (int firstNumber, int currentIndex);

    juce::Rectangle<int> bounds;
    int buttonSpacing = 0, dividerSpacing = 0, nextSpacing = 0, lastSpacing = 0;
    const SkinManager* skin;
    const juce::XmlElement* element;
    std::unique_ptr<VYXPaintedButton> firstButton, prevButton, nextButton, lastButton;
    std::array<std::unique_ptr<VYXPaintedButton>, 5> pageButtons;
    std::array<std::unique_ptr<VYXLabelComponent>, 6> dividers;
    int totalItems = 0, itemsPerPage = 0, pageCount = 0, currentPage = 1;
    int lastEventCode = 0, lastEventValue = 0;
    juce::Array<VYXPaintedButton*> numberedButtons;
    VYXPaintedButton* currentButton = nullptr;
    juce::CriticalSection eventLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXPaginationComponent)
};
