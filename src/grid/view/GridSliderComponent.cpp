/*
 * Runs a strip of draggable handles, one for each slot. A handle's mouse methods move it along the
 * strip's axis and report to the owning slider, which works out the slot underneath, dims the
 * handle living there and tells the listeners. On release the slider queues a glide home, which a
 * timer steps by the clock until the queue is empty. A handle's index is fixed and names its home
 * slot; its current index follows the drag and is reset on release.
 */
#include "grid/view/GridSliderComponent.h"

#include "platform/Clock.h"

GridSliderButton::GridSliderButton (GridSliderComponent& ownerIn, int indexIn, bool verticalIn)
    : juce::DrawableButton ("GridSlider", juce::DrawableButton::ImageStretched), owner (ownerIn), index (indexIn),
      currentIndex (indexIn), vertical (verticalIn)
{
}

void GridSliderButton::setHighlighted (bool on)
{
    if (on == highlighted)
        return;

    highlighted = on;

    // Every picture, so the dimming holds whichever state the button shows.
    for (auto* image : { getNormalImage(), getOverImage(), getDownImage() })
        if (image != nullptr)
            image->setAlpha (on ? highlightedOpacity : 1.0f);

    repaint();
}

void GridSliderButton::mouseDown (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseDown (e);

    // A press that arrives while a drag is under way must not restart it, or listeners would hear
    // a second start.
    if (dragging || ! isShowing())
        return;

    owner.notifyDragStarted (*this);
    dragger.startDraggingComponent (this, e);
    dragging = true;
}

void GridSliderButton::mouseDrag (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseDrag (e);

    if (! dragging)
        return;

    // The dragger moves the handle freely in both directions; the lines below pin the cross axis
    // to 0 and clamp the other. In a strip 300 wide, a handle 20 wide stays between 0 and 280. The
    // inner jmax keeps the upper limit from going negative when the handle is longer than the
    // strip.
    dragger.dragComponent (this, e, nullptr);

    if (auto* parent = getParentComponent())
    {
        if (vertical)
            setTopLeftPosition (0, juce::jlimit (0, juce::jmax (0, parent->getHeight() - getHeight()), getY()));
        else
            setTopLeftPosition (juce::jlimit (0, juce::jmax (0, parent->getWidth() - getWidth()), getX()), 0);
    }

    // Reported after the clamp, so the slot is found from the position the handle really has.
    owner.handleDragged (*this);
}

void GridSliderButton::mouseUp (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseUp (e);

    if (! dragging)
        return;

    // The flag is cleared last: during the drag-ended call isBeingDragged() still answers true.
    owner.handleDragEnded (*this);
    dragging = false;
}

void GridSliderButton::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}

//==============================================================================
GridSliderComponent::GridSliderComponent (const juce::String& name, bool verticalIn, const juce::Drawable* handleImage,
                                          juce::Rectangle<int> handleRectangle)
    : juce::Component (name), handleSize (0, 0, handleRectangle.getWidth(), handleRectangle.getHeight()),
      vertical (verticalIn)
{
    if (handleImage != nullptr)
    {
        // Own copies, so the caller's picture need not outlive the constructor.
        normalImage = handleImage->createCopy();
        downImage = handleImage->createCopy();
    }
}

GridSliderComponent::~GridSliderComponent()
{
    stopTimer();
    removeAllHandles();
}

void GridSliderComponent::setSlots (const juce::Array<juce::Rectangle<int>>& newSlots)
{
    slots = newSlots;

    // Handles are appended, not replaced. Handle i belongs to slot i only if the strip holds no
    // handles on entry, so call removeAllHandles() before setting slots again.
    for (int i = 0; i < slots.size(); ++i)
    {
        auto* handle = handles.add (new GridSliderButton (*this, i, vertical));
        handle->setImages (normalImage.get(), nullptr, downImage.get(), normalImage.get());
        handle->setTooltip (handleTooltip);
        // Dereferencing is fine here because i is within the slots stored above.
        handle->setBounds (juce::Rectangle<int> (handleSize.getWidth(), handleSize.getHeight())
                               .withPosition (*getHomePosition (i)));
        addAndMakeVisible (handle);
    }
}

void GridSliderComponent::removeAllHandles()
{
    // Pending glides go first, then the child links, and the handles themselves are deleted last.
    returns.clear();
    removeAllChildren();
    handles.clear();
}

std::optional<juce::Point<int>> GridSliderComponent::getHomePosition (int slot) const
{
    if (slot < 0 || slot >= slots.size())
        return std::nullopt;

    const auto s = slots[slot];
    const int hw = handleSize.getWidth(), hh = handleSize.getHeight();

    // Centres the handle on the slot along the axis: a slot at x 40, 60 wide, puts a handle 20
    // wide at 40 + 30 - 10 = 60. The cross coordinate is 0, matching the clamp in mouseDrag.
    if (vertical)
        return juce::Point<int> (0, s.getY() + s.getHeight() / 2 - hh / 2);

    return juce::Point<int> (s.getX() + s.getWidth() / 2 - hw / 2, 0);
}

std::optional<int> GridSliderComponent::findSlotIndex (const GridSliderButton& handle) const
{
    const int lead = vertical ? handle.getY() : handle.getX();
    const int trail = lead + (vertical ? handle.getHeight() : handle.getWidth());

    for (int i = 0; i < slots.size(); ++i)
    {
        const int start = vertical ? slots[i].getY() : slots[i].getX();
        const int end = start + (vertical ? slots[i].getHeight() : slots[i].getWidth());

        // Both ends of a slot are inclusive and the lowest index wins. With slots 0 to 60 and 60
        // to 120, a handle 20 wide at x 60 still reports slot 0, and at 61 it reports slot 1. A
        // handle dragged right therefore changes slot when its leading edge has passed the border,
        // one dragged left as soon as that edge touches it.
        if ((lead >= start && lead <= end) || (trail >= start && trail <= end))
            return i;
    }

    return std::nullopt;
}

void GridSliderComponent::setHighlightedHandle (int n, bool on)
{
    if (n == -1)
    {
        for (auto* h : handles)
            h->setHighlighted (on);
        return;
    }

    for (int i = 0; i < handles.size(); ++i)
        if (i != n)
            handles[i]->setHighlighted (false);

    // The array gives null for an index out of range, so such an n merely clears the other
    // handles.
    if (auto* h = handles[n])
        h->setHighlighted (on);
}

template <typename Call>
void GridSliderComponent::callListeners (Call&& call)
{
    // A copy: a listener may remove itself while being told.
    const auto current = listeners;
    // Checked against the live list, so a listener removed by an earlier one in this round is not
    // called.
    for (auto* l : current)
        if (listeners.contains (l))
            call (*l);
}

void GridSliderComponent::notifyDragStarted (GridSliderButton& handle)
{
    callListeners ([&] (Listener& l) { l.gridSliderDragStarted (handle); });
}

void GridSliderComponent::handleDragged (GridSliderButton& handle)
{
    if (const auto slot = findSlotIndex (handle))
    {
        handle.setCurrentIndex (*slot);

        // Over its own slot the dragged handle would dim itself, so the dimming is cleared
        // instead.
        if (*slot == handle.getIndex())
            setHighlightedHandle (-1, false);
        else if (*slot < handles.size())
            setHighlightedHandle (*slot, true);
    }
    else
    {
        // Between slots the current index keeps the last slot the handle was over.
        setHighlightedHandle (-1, false);
    }

    callListeners ([&] (Listener& l) { l.gridSliderDragged (handle); });
}

void GridSliderComponent::handleDragEnded (GridSliderButton& handle)
{
    // Listeners can still read the slot the handle was dropped on, as the current index is reset
    // further down. The handle is used after they return, here and in mouseUp, so they must not
    // delete it.
    callListeners ([&] (Listener& l) { l.gridSliderDragEnded (handle); });
    setHighlightedHandle (-1, false);

    const auto home = getHomePosition (handle.getIndex()).value_or (juce::Point<int>());
    const auto target = juce::Rectangle<int> (handleSize.getWidth(), handleSize.getHeight()).withPosition (home);

    // At most one glide per handle: an older one would pull it towards its target from a different
    // start.
    returns.erase (std::remove_if (returns.begin(), returns.end(), [&] (const Return& r) { return r.handle == &handle; }),
                   returns.end());
    returns.push_back ({ &handle, handle.getBounds(), target, platform::getMillisecondCounter() });
    handle.setCurrentIndex (handle.getIndex());

    if (! isTimerRunning())
        startTimerHz (60);
}

void GridSliderComponent::advanceAnimations()
{
    const auto now = platform::getMillisecondCounter();

    for (auto it = returns.begin(); it != returns.end();)
    {
        auto* handle = it->handle.getComponent();
        // Position follows elapsed time, not the number of ticks, so late ticks do not lengthen
        // the glide. From x 200 to 60, 25 ms give progress 0.25 and x = 200 - 35 = 165; from 100
        // ms on, progress is 1 and the handle sits exactly on its target.
        const double progress = juce::jlimit (0.0, 1.0, (double) (now - it->startMs) / returnMilliseconds);

        if (handle != nullptr)
        {
            const auto at = [&] (int a, int b) { return a + juce::roundToInt ((b - a) * progress); };
            handle->setBounds (at (it->from.getX(), it->to.getX()), at (it->from.getY(), it->to.getY()),
                               it->to.getWidth(), it->to.getHeight());
            handle->setAlpha (1.0f);
        }

        // A handle deleted in mid-glide leaves a null pointer, and its entry is dropped here.
        if (handle == nullptr || progress >= 1.0)
            it = returns.erase (it);
        else
            ++it;
    }

    if (returns.empty())
        stopTimer();
}

void GridSliderComponent::timerCallback()
{
    advanceAnimations();
}

void GridSliderComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);

    // The handles are drawn through this slider's transform: never scaled twice.
    for (auto* h : handles)
        h->setScaleFactor (getScaleFactor(), false);
}
