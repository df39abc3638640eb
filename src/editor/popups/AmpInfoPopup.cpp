/*
 * Shows the amp model of each channel in two columns of labels, one column per amp. The main tick
 * drives poll, which asks for the values of placed amps; replies come back through onBlockData to
 * handleBlockValues, which cuts them into channels and writes the lines. The model names come from
 * the definition that refreshDeviceInfo looks up, so until it has run a used channel's line stays
 * blank. Each change of visibility moves the window's mouse listener and resets the request state.
 */
#include "editor/popups/AmpInfoPopup.h"

#include "settings/TrevGlobalConfiguration.h"
#include "editor/popups/AmpInfoDevice.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cstdlib>

namespace
{
// Also the model's offset inside each channel's run of values.
constexpr juce::uint16 ampModelParameter = 6;

juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    // Subtracting in 64 bits keeps the result right whichever time is larger. After the counter
    // wraps the distance is huge, so a poll simply falls due.
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}
} // namespace

AmpInfoPopup::AmpInfoPopup (const Services& s)
    : QvComponentComm (s.comm), services (s)
{
    // With neither a device nor a device manager the pointer stays null, which refreshDeviceInfo,
    // poll and valuesPerChannel check for.
    if (services.device == nullptr && services.comm.deviceManager != nullptr)
    {
        ownDevice = std::make_unique<DeviceManagerAmpInfoDevice> (*services.comm.deviceManager);
        services.device = ownDevice.get();
    }

    setComponentID ("AmpInfoPopup");
    // Must come before layoutLabels, which takes the size, offsets, font and background colour
    // from what is read here.
    readSkin();
    layoutLabels();
    getWatchedBlocks().add ((juce::int16) amp1Block);
    getWatchedBlocks().add ((juce::int16) amp2Block);
    setWantsKeyboardFocus (true);
}

AmpInfoPopup::~AmpInfoPopup()
{
    // The window may outlive the popup and must not keep a listener that is gone.
    stopListening();
    for (auto& label : labels)
        label.reset();
}

void AmpInfoPopup::readSkin()
{
    auto* root = services.skinManager != nullptr ? services.skinManager->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("AmpInfoPopup") : nullptr;
    // Without a skin section the member defaults stay, and the labels are still made, so getLine
    // works.
    if (section == nullptr)
        return;

    if (section->hasAttribute ("bounds"))
        setBounds (skinRectangle (*section, "bounds"));
    if (section->hasAttribute ("backgroundColor"))
        backgroundColour = parseSkinColour (section->getStringAttribute ("backgroundColor"));
    if (section->hasAttribute ("font"))
    {
        if (auto face = services.skinManager->getTypeface (section->getStringAttribute ("font")))
            font = juce::Font (face);
        font.setHeight ((float) section->getDoubleAttribute ("fontSize", 0.0));
    }
    xOffsetLabel1 = skinInteger (*section, "xOffsetLabel1");
    xOffsetLabel2 = skinInteger (*section, "xOffsetLabel2");
}

void AmpInfoPopup::layoutLabels()
{
    // A popup of 400 by 80 gives w 200 and h 20: label 5 is then row 1 of the second amp, at y 20.
    const auto w = getWidth() / 2, h = getHeight() / linesPerAmp;
    for (int i = 0; i < 2 * linesPerAmp; ++i)
    {
        auto label = std::make_unique<juce::Label>();
        const auto row = i % linesPerAmp;
        if (i < linesPerAmp)
            label->setBounds (xOffsetLabel1, row * h, w - xOffsetLabel1, h);
        else
            label->setBounds (xOffsetLabel2, row * h, juce::jmax (0, getWidth() - xOffsetLabel2), h);
        label->setFont (font);
        label->setJustificationType (juce::Justification::centredLeft);
        label->setBorderSize ({});
        // Clicks fall through to the popup, whose mouseDown hides it.
        label->setInterceptsMouseClicks (false, false);
        // The skin gives only the background: dark text on a light one, light on a dark one.
        label->setColour (juce::Label::textColourId, juce::Colour (backgroundColour).getPerceivedBrightness() > 0.5f
                                                         ? juce::Colour (0xff191919) : juce::Colour (0xffe8e8ea));
        addAndMakeVisible (*label);
        // The first amp's four lines come before the second's; getLine counts on this order.
        labels[(size_t) i] = std::move (label);
    }
}

void AmpInfoPopup::refreshDeviceInfo()
{
    if (services.device != nullptr)
    {
        services.device->getDeviceInfo (deviceInfo);
        secondAmp = services.device->hasSecondAmp();
    }
    setModelByte ((juce::uint8) deviceInfo.model);

    // Dropped first, so that a unit without an Amp type does not keep the previous unit's names.
    ampModel.reset();
    if (auto* effects = services.comm.effectManager)
        for (const auto& effect : effects->getDefinitions())
            if (effect != nullptr && effect->getTypeIndex() == EFFECT_TYPE_AMP)
            {
                ampModel = effect->findParameter (ampModelParameter);
                break;
            }
}

// The caller must have checked that there is a device; poll does.
void AmpInfoPopup::requestAmp (juce::uint16 block, TimedFlag& tracker)
{
    if (services.device->findGridPosition (block) < 0)
        handleBlockValues (block, {});
    else if (getWatchedBlocks().shouldRequest ((juce::int16) block, &tracker))
    {
        // Set before the request goes out, so that a reply handled during the call would still
        // clear it.
        tracker.set();
        requestBlockValues (block);
    }
}

void AmpInfoPopup::poll()
{
    const auto now = platform::getMillisecondCounter();
    const auto period = services.settings != nullptr ? (juce::uint32) services.settings->panelPollMs.load() : 0u;

    // A period of 0, or no settings, turns the cycle off.
    if (isVisible() && period != 0 && clockDistance (now, lastRequestCycle) > period)
    {
        // Taken even when the status is not valid, so the next try waits a full period.
        lastRequestCycle = now;
        if (services.device != nullptr && services.device->hasValidStatus())
        {
            requestAmp (amp1Block, amp1Request);
            if (secondAmp)
                requestAmp (amp2Block, amp2Request);
            getWatchedBlocks().acknowledgeAll();
            pollWatchedBlocks();
        }
    }

    // Runs on every tick, also while hidden or between two cycles.
    serviceRequests();
}

int AmpInfoPopup::valuesPerChannel (const juce::Array<juce::int32>& values) const
{
    // The reply carries the block's channels one after the other; the
    // block's state says how many there are.
    BlockState state;
    if (services.device == nullptr
        || ! (services.device->getBlockState (amp1Block, state) || services.device->getBlockState (amp2Block, state)))
        return 0;
    const auto channels = state.getChannelCount();
    // 200 values over 4 channels give 50. The result 0 means that the values cannot be split, and
    // also avoids dividing by zero.
    return channels > 0 ? values.size() / channels : 0;
}

void AmpInfoPopup::handleBlockValues (juce::uint16 blockId, const juce::Array<juce::int32>& values)
{
    int amp = 0;
    // A reply ends the wait for its own amp only; blocks other than the two amps are ignored.
    if (blockId == amp1Block)
        amp1Request.clear();
    else if (blockId == amp2Block)
    {
        amp = 1;
        amp2Request.clear();
    }
    else
        return;

    const juce::String title = "Amp " + juce::String (amp + 1);
    const auto stride = valuesPerChannel (values);
    const auto names = ampModel != nullptr ? ampModel->getValueStrings() : juce::StringArray();

    for (int i = 0; i < linesPerAmp; ++i)
    {
        const auto k = i * stride;
        juce::String text;
        if (stride > 0 && k + ampModelParameter < values.size())
        {
            const auto v = values[k + ampModelParameter];
            // A number without a name leaves the line blank.
            if (v >= 0 && v < names.size())
                text = title + ": (" + juce::String::charToString ((juce::juce_wchar) ('A' + i)) + ") " + names[v];
        }
        else
        {
            text = title + ": Not Used";
        }
        getLine (amp, i).setText (text, juce::dontSendNotification);
    }
}

void AmpInfoPopup::onBlockData (juce::uint16 block, const BlockDump& data, const juce::MemoryBlock&)
{
    handleBlockValues (block, data.values);
}

void AmpInfoPopup::stopListening()
{
    // The weak reference is null once the window has been deleted; clearing it makes a second call
    // harmless.
    if (auto* c = listenedTo.get())
        c->removeMouseListener (this);
    listenedTo = nullptr;
}

void AmpInfoPopup::resetAmpRequests()
{
    for (auto id : { amp1Block, amp2Block })
        if (auto* counter = getWatchedBlocks().find ((juce::int16) id))
        {
            // Leaves the two counts apart and the request flag clear, so that nothing pending from
            // an earlier showing carries over to the next.
            counter->setCount = 0;
            counter->ackCount = -1;
            counter->request.clear();
        }
}

void AmpInfoPopup::visibilityChanged()
{
    // Comes first on showing as well as hiding, so the popup is never registered with two windows.
    stopListening();
    if (isVisible())
    {
        shownTime = platform::getMillisecondCounter();
        auto* top = static_cast<juce::Component*> (this);
        while (top->getParentComponent() != nullptr)
            top = top->getParentComponent();
        // A popup without a parent has no window to listen to.
        if (top != this)
        {
            top->addMouseListener (this, true);
            listenedTo = top;
        }
        // Escape reaches keyPressed only with the keyboard focus, and JUCE gives that only to a
        // component that is showing.
        if (isShowing())
            grabKeyboardFocus();
    }
    resetAmpRequests();
}

void AmpInfoPopup::mouseDown (const juce::MouseEvent& e)
{
    // The click that opened the popup can arrive here too: at 10 ms it is ignored, at 11 ms it
    // hides. A click on the popup itself may come twice, directly and through the window's
    // listener; the second finds it hidden.
    if (! isVisible() || clockDistance (platform::getMillisecondCounter(), shownTime) <= 10)
        return;
    // Hiding here would make the launcher's own toggle show the popup again.
    if (e.originalComponent != nullptr && e.originalComponent->getName() == launcherName)
        return;
    setVisible (false);
}

bool AmpInfoPopup::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    setVisible (false);
    return true;
}

void AmpInfoPopup::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void AmpInfoPopup::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
