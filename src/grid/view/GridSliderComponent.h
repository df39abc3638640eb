#pragma once

#include "widgets/VYXResizableComponent.h"

#include <optional>

class GridSliderComponent;

/** One handle of a grid slider: dragged along the strip, it reports the slot
    it is over; released, it glides back to its own slot. Message thread only. */
class GridSliderButton final : public juce::DrawableButton,
                               public VYXResizableComponent
{
public:
    GridSliderButton (GridSliderComponent& owner, int index, bool vertical);

    int getIndex() const noexcept { return index; }
    int getCurrentIndex() const noexcept { return currentIndex; }
    void setCurrentIndex (int i) noexcept { currentIndex = i; }
    bool isVertical() const noexcept { return vertical; }
    bool isBeingDragged() const noexcept { return dragging; }

    /** Another handle is over this one's slot: its picture at 0.4 opacity. */
    void setHighlighted (bool on);
    bool isHighlighted() const noexcept { return highlighted; }

    static constexpr float highlightedOpacity = 0.4f;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void applyScaleFactor (bool apply) override;

private:
    GridSliderComponent& owner;
    const int index;
    int currentIndex;
    const bool vertical;
    bool dragging = false;
    bool highlighted = false;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridSliderButton)
};

/** The column selector below the routing grid or the row selector at its
    left: a strip of equal slots with one handle each. While a handle is
    dragged the slider tells its listeners which slot it is over and dims the
    handle that sits there; on release the listeners hear of it first, then
    the handle returns to its slot in 100 ms. The return is stepped by the
    program's clock (platform::getMillisecondCounter), so a test's manual clock
    drives it. Message thread only. */
class GridSliderComponent final : public juce::Component,
                                  public VYXResizableComponent,
                                  private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void gridSliderDragStarted (GridSliderButton& handle) = 0;
        /** The handle moved; its current index is up to date. */
        virtual void gridSliderDragged (GridSliderButton& handle) = 0;
        /** Released; told before the handle's current index is reset. */
        virtual void gridSliderDragEnded (GridSliderButton& handle) = 0;
    };

    static constexpr int returnMilliseconds = 100;

    /** The handle picture is copied (none when null); the rectangle gives the
        handle's size. */
    GridSliderComponent (const juce::String& name, bool vertical, const juce::Drawable* handleImage,
                         juce::Rectangle<int> handleRectangle);
    ~GridSliderComponent() override;

    void setHandleTooltip (const juce::String& text) { handleTooltip = text; }
    /** Adds unless present; listeners are set up with the grid and outlive its sliders. */
    void addListener (Listener* l) { listeners.addIfNotAlreadyThere (l); }
    void removeListener (Listener* l) { listeners.removeFirstMatchingValue (l); }

    /** Stores the slots (slider coordinates) and adds one handle for each. */
    void setSlots (const juce::Array<juce::Rectangle<int>>& slots);
    void removeAllHandles();
    int getNumHandles() const noexcept { return handles.size(); }
    GridSliderButton* getHandle (int i) const noexcept { return handles[i]; }
    bool isVertical() const noexcept { return vertical; }

    /** The centred position of the slot's handle; nullopt past the last slot. */
    std::optional<juce::Point<int>> getHomePosition (int slot) const;
    /** The first slot whose span along the axis holds the handle's leading or
        trailing edge; nullopt when none does. */
    std::optional<int> findSlotIndex (const GridSliderButton& handle) const;
    /** -1: every handle to on; otherwise handle n on and every other off. */
    void setHighlightedHandle (int n, bool on);

    void notifyDragStarted (GridSliderButton& handle);
    void handleDragged (GridSliderButton& handle);
    void handleDragEnded (GridSliderButton& handle);

    /** Moves every returning handle to where the clock says it is now; the
        timer calls it, tests call it after stepping their clock. */
    void advanceAnimations();
    bool isAnimating() const noexcept { return ! returns.empty(); }

    void applyScaleFactor (bool apply) override;

private:
    struct Return
    {
        juce::Component::SafePointer<GridSliderButton> handle;
        juce::Rectangle<int> from, to;
        juce::uint32 startMs;
    };

    void timerCallback() override;

    juce::Array<Listener*> listeners;
    template <typename Call>
    void callListeners (Call&& call);
    std::unique_ptr<juce::Drawable> normalImage, downImage;
    juce::Rectangle<int> handleSize;
    const bool vertical;
    juce::String handleTooltip;
    juce::Array<juce::Rectangle<int>> slots;
    juce::OwnedArray<GridSliderButton> handles;
    std::vector<Return> returns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridSliderComponent)
};
