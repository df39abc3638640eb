/*
 * Asks the unit for the level of each meter in the enabled groups and shows the answers as bars
 * and CLIP marks. A request starts in poll and its answer arrives in handleCommandReply, which
 * decodes the gain for showLevel to spread over the matching entries. The groups array ties
 * everything together: its index selects the name record, the grid cell, the settings bit and the
 * list of queued requests. An entry's colours follow from its group's enabled flag and its own
 * clipLit, so code that changes either must call colourMeter or resetMeters afterwards. Adding or
 * removing pairs lays the whole panel out again.
 */
#include "performance/tools/MetersPanel.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/QvToggleCtrl.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"
#include "platform/Clock.h"
#include "skin/SkinManager.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXMeter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr juce::uint32 disabledFill = 0xff000000, disabledOutline = 0xff555555, background = 0xff191919,
                       clipText = 0xffcc6666;
// Offsets in pixels within a pair: the left meter stands at 0, the right at 32, and a meter
// without a partner at 16, midway between the two places. The next pair begins 96 further on.
constexpr int pairSpacing = 96, rightOffset = 32, aloneOffset = 16, toggleGap = 10;

juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    // Widening to 64 bits keeps the difference signed, so the order of the two times does not
    // matter. When the counter has wrapped the distance comes out huge (5 against 4294967280 gives
    // 4294967275), so a wait ends instead of hanging.
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}

struct GroupRecord
{
    const char* name;
    bool input, hasClip;
};
// The order is fixed by its users: PairRecord::group indexes this table, index % 2 and index / 2
// choose the column and row, and bit index of the stored mask holds the on state. Moving a row
// would apply saved settings to another group.
constexpr GroupRecord groupRecords[MetersPanel::groupCount] = {
    { "ANALOG IN", true, true }, { "ANALOG OUT", false, false }, { "USB IN", true, false }, { "USB OUT", false, false },
};

/** The pairs the editor shows: group, left id and label, right id and label (-1: none). */
struct PairRecord
{
    int group, leftId;
    const char* leftLabel;
    int rightId;
    const char* rightLabel;
};
constexpr PairRecord standardPairs[] = {
    { 0, 0, "INST", -1, "" },   { 0, 2, "2L", 3, "2R" },
    { 1, 4, "1L", 5, "1R" },    { 1, 6, "2L", 7, "2R" },
    { 2, 16, "1", 17, "2" },    { 2, 18, "3", 19, "4" },
    { 3, 20, "1", 21, "2" },    { 3, 22, "3", 23, "4" },
};

juce::String toggleTooltip (const juce::String& name)
{
    return "Show the " + name + " meters. Turn off to reduce the communication with the device.";
}
} // namespace

MetersPanel::MetersPanel (const Services& s) : QvComponentComm (s.comm), services (s)
{
    // The groups must exist before readSkin, which gives each its toggle, and before layOut, which
    // dereferences all of them. With no pairs yet the first layout is just margins, 48 by 32.
    for (int i = 0; i < groupCount; ++i)
    {
        auto group = std::make_unique<MeterGroup>();
        group->name = groupRecords[i].name;
        group->input = groupRecords[i].input;
        group->hasClip = groupRecords[i].hasClip;
        groups[(size_t) i] = std::move (group);
    }
    readSkin();
    layOut();
}

MetersPanel::~MetersPanel()
{
    for (auto& group : groups)
        if (group->toggle != nullptr)
            group->toggle->removeChangeListener (this);
}

void MetersPanel::readSkin()
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("MetersPanel") : nullptr;
    if (section != nullptr)
        for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        {
            const auto name = w->getStringAttribute ("name");
            if (name == "labelTitle")
                VYXLabelComponent::readSkinSettings (services.skin, w, titleLook);
            else if (name == "labelMeter")
                VYXLabelComponent::readSkinSettings (services.skin, w, meterLook);
            else if (name == "toggleEnable")
                QvToggleCtrl::readSkinSettings (services.skin, w, toggleLook);
        }

    // Without a usable template the groups keep what the settings say.
    if (toggleLook.bounds.getWidth() <= 0 || toggleLook.bounds.getHeight() <= 0)
        return;
    for (auto& group : groups)
    {
        group->toggle = QvToggleCtrl::createFromSettings (toggleLook);
        auto& toggle = *group->toggle;
        toggle.juce::Component::setName (group->name);
        // Component and VYXEffectParam each have a setName of their own; the qualified calls reach
        // both.
        static_cast<VYXEffectParam&> (toggle).setName (group->name);
        toggle.setTooltip (toggleTooltip (group->name));
        toggle.addChangeListener (this);
        // Added hidden; layOut shows the toggle once its group has a pair.
        addChildComponent (toggle);
    }
}

void MetersPanel::addStandardPairs()
{
    for (const auto& p : standardPairs)
        addMeterPair (p.group, p.leftId, p.rightId, p.leftLabel, p.rightLabel);
}

bool MetersPanel::addMeterPair (int index, int leftId, int rightId, const juce::String& leftLabel,
                                const juce::String& rightLabel)
{
    if (index < 0 || index >= groupCount)
        return false;
    auto& group = *groups[(size_t) index];
    if ((int) group.pairs.size() >= maxPairs)
        return false;

    auto pair = std::make_unique<MeterPair>();
    // Fills one side of the pair. A negative id keeps its label but gets no widget, which layOut
    // and paint recognise by the null meter.
    const auto fill = [&] (MeterEntry& entry, int id, const juce::String& label) {
        entry.id = id;
        entry.label = label;
        if (id < 0)
            return;
        MeterProperties p;
        p.bounds = { 0, 0, meterWidth, meterHeight };
        p.horizontal = false;
        p.type = VYXMeter::typeGain;
        p.preclipAt = p.clipAt = 0.95f;
        entry.meter = VYXMeter::createFromSettings (p);
        entry.meter->setInterceptsMouseClicks (false, false);
        colourMeter (group, entry);
        addAndMakeVisible (*entry.meter);
    };
    fill (pair->left, leftId, leftLabel);
    fill (pair->right, rightId, rightLabel);
    group.pairs.push_back (std::move (pair));
    layOut();
    return true;
}

void MetersPanel::removeAllMeters()
{
    for (auto& group : groups)
    {
        // Each meter leaves the panel before clear destroys it. Requests already queued are not
        // cancelled; their replies change nothing unless a pair with the same id has been added
        // again.
        for (auto& pair : group->pairs)
            for (auto* entry : { &pair->left, &pair->right })
                if (entry->meter != nullptr)
                    removeChildComponent (entry->meter.get());
        group->pairs.clear();
    }
    layOut();
}

void MetersPanel::layOut()
{
    // The first pass measures each group that has pairs and takes the widest of a column and the
    // tallest of a row, as the four share a 2 by 2 grid. The second pass can place nothing until
    // these maxima are known.
    std::array<int, 2> columnWidth {}, rowHeight {};
    std::array<bool, 2> rowUsed {};
    std::array<int, groupCount> width {}, titleWidth {};
    const int toggleWidth = toggleLook.bounds.getWidth();

    for (int i = 0; i < groupCount; ++i)
    {
        auto& group = *groups[(size_t) i];
        const int pairs = (int) group.pairs.size();
        if (pairs == 0)
            continue;
        // 96 per pair less the 44 after the last right-hand meter: one pair needs 32 + 20 = 52,
        // two need 148.
        width[(size_t) i] = pairSpacing * pairs - 44;
        titleWidth[(size_t) i] = (int) std::ceil (titleLook.font.getStringWidthFloat (group.name));
        const int titleBand = group.toggle != nullptr ? titleWidth[(size_t) i] + toggleGap + toggleWidth : titleWidth[(size_t) i];
        width[(size_t) i] = juce::jmax (width[(size_t) i], titleBand);
        auto& column = columnWidth[(size_t) (i % 2)];
        column = juce::jmax (column, width[(size_t) i]);
        auto& row = rowHeight[(size_t) (i / 2)];
        // The meter ends at 40 + 120 = 160, its label at 160 + 4 + 16 = 180 and, in groups that
        // have it, the CLIP line at 160 + 20 + 16 = 196.
        row = juce::jmax (row, group.hasClip ? 196 : 180);
        rowUsed[(size_t) (i / 2)] = true;
    }

    // An empty first column or row takes no space, so the second starts at the margin. With both
    // columns 148 wide and rows of 196 and 180, the second column starts at 232, the second row at
    // 236, and the panel measures 404 by 432.
    const std::array<int, 2> columnX { 24, columnWidth[0] > 0 ? columnWidth[0] + 84 : 24 };
    const std::array<int, 2> rowY { 16, rowUsed[0] ? rowHeight[0] + 40 : 16 };
    const int panelWidth = columnWidth[1] > 0 ? columnX[1] + 24 + columnWidth[1] : columnWidth[0] + 48;
    const int panelHeight = rowY[1] + 16 + (rowUsed[1] ? rowHeight[1] : 0);

    for (int i = 0; i < groupCount; ++i)
    {
        auto& group = *groups[(size_t) i];
        if (group.pairs.empty())
        {
            if (group.toggle != nullptr)
                group.toggle->setVisible (false);
            continue;
        }
        const int x0 = columnX[(size_t) (i % 2)], y0 = rowY[(size_t) (i / 2)];
        const int w = width[(size_t) i], tw = titleWidth[(size_t) i];
        const int titleX = group.toggle != nullptr ? x0 + (w - toggleWidth - tw - toggleGap) / 2 : x0 + (w - tw) / 2;
        group.titleArea = { titleX, y0, tw, titleHeight };
        if (auto* toggle = group.toggle.get())
        {
            const auto size = toggleLook.bounds;
            toggle->setBounds (titleX + tw + toggleGap, y0 + (titleHeight - size.getHeight()) / 2, size.getWidth(),
                               size.getHeight());
            toggle->setVisible (true);
        }
        for (size_t j = 0; j < group.pairs.size(); ++j)
        {
            auto& pair = *group.pairs[j];
            const int pairX = x0 + pairSpacing * (int) j;
            const bool both = pair.left.meter != nullptr && pair.right.meter != nullptr;
            const auto place = [&] (MeterEntry& entry, int offset) {
                if (entry.meter == nullptr)
                    return;
                const juce::Rectangle<int> at (pairX + (both ? offset : aloneOffset), y0 + 40, meterWidth, meterHeight);
                entry.meter->setBounds (at);
                // The 48-wide text areas reach 14 beyond each side of the 20-wide meter, so their
                // text centres under it.
                entry.labelArea = { at.getX() - 14, at.getBottom() + 4, 48, 16 };
                entry.clipArea = { at.getX() - 14, at.getBottom() + 20, 48, 16 };
            };
            place (pair.left, 0);
            place (pair.right, rightOffset);
        }
    }

    setSize (panelWidth, panelHeight);
    repaint();
}

//==============================================================================
MetersPanel::MeterColours MetersPanel::coloursFor (const MeterGroup& group, bool clipLit) noexcept
{
    if (! group.enabled)
        return { disabledFill, disabledFill, disabledFill, disabledFill, disabledFill, disabledFill };
    if (group.hasClip)
    {
        // All three zones get the same pair of colours, so a clip turns the whole bar red and not
        // just its top.
        const juce::uint32 on = clipLit ? 0xffcc6666 : 0xff00dbff, off = clipLit ? 0xff490000 : 0xff004955;
        return { on, off, on, off, on, off };
    }
    const juce::uint32 on = group.input ? 0xff00dbff : 0xff00db00, off = group.input ? 0xff004955 : 0xff004900;
    return { on, off, on, off, 0xffcc6666, off };
}

void MetersPanel::colourMeter (const MeterGroup& group, MeterEntry& entry)
{
    if (entry.meter == nullptr)
        return;
    const auto c = coloursFor (group, entry.clipLit);
    MeterProperties p;
    entry.meter->getSettings (p);
    p.fillColorOn = c.on;
    p.fillColorOff = c.off;
    p.fillColorOnPreClip = c.preClipOn;
    p.fillColorOffPreClip = c.preClipOff;
    p.fillColorOnClip = c.clipOn;
    p.fillColorOffClip = c.clipOff;
    entry.meter->applySettings (p);
}

void MetersPanel::resetMeters (MeterGroup& group)
{
    for (auto& pair : group.pairs)
        for (auto* entry : { &pair->left, &pair->right })
        {
            entry->clipLit = false;
            entry->clipTime = 0;
            if (entry->meter != nullptr)
                entry->meter->setLevel (0.0f);   // repaints only when it was not 0
            colourMeter (group, *entry);
        }
}

void MetersPanel::setEnabledSections (juce::uint8 model)
{
    setModelByte (model);
    // Puts the last round far in the past, so the next poll asks without waiting out the interval.
    lastRequest = 0;
    // Without settings only group 0 is on. A mask of 5 (binary 0101) turns on groups 0 and 2.
    const int mask = services.settings != nullptr ? services.settings->metersEnabledSections : 1;
    for (int i = 0; i < groupCount; ++i)
    {
        auto& group = *groups[(size_t) i];
        group.enabled = (mask & (1 << i)) != 0;
        if (group.toggle != nullptr)
            group.toggle->setToggleState (group.enabled);   // without notification; refreshes its title
        resetMeters (group);
    }
    repaint();
    setVisible (true);
}

void MetersPanel::setGroupEnabled (int index, bool enabled)
{
    auto& group = *groups[(size_t) index];
    // The flag changes before resetMeters reads it for the colours, and once it is off showLevel
    // drops any reply for the group.
    group.enabled = enabled;
    if (group.toggle != nullptr)
        group.toggle->setToggleState (enabled);
    if (! enabled)
        cancelQueuedLevels (index);
    resetMeters (group);
    repaint();
    if (auto* settings = services.settings)
    {
        // Only this group's bit changes: with mask 5, switching group 1 on gives 7 and switching
        // group 0 off gives 4.
        if (enabled)
            settings->metersEnabledSections |= (1 << index);
        else
            settings->metersEnabledSections &= ~(1 << index);
    }
}

// Runs on each poll and before a cancel, so the lists hold unanswered requests only and do not
// grow with every round.
void MetersPanel::forgetAnsweredRequests()
{
    // Only what is still on this panel's pending list is waiting; a serviced
    // one is let go of here.
    const auto& pending = getPendingRequests();
    for (auto& list : queuedLevels)
        list.removeIf ([&] (const SysExTransactionPtr& t) { return ! pending.contains (t); });
}

void MetersPanel::cancelQueuedLevels (int index)
{
    // A switched-off group's levels not yet sent stay off the link: the
    // toggle is there to reduce the traffic, and their replies would be
    // dropped anyway. The one in flight runs on.
    forgetAnsweredRequests();
    auto& list = queuedLevels[(size_t) index];
    if (auto* midi = getServices().midi; midi != nullptr && ! list.isEmpty())
    {
        midi->cancelTransactions (list);
        midi->purgeCancelledTransactions();
    }
    list.clearQuick();
}

void MetersPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < groupCount; ++i)
        if (auto* toggle = groups[(size_t) i]->toggle.get(); toggle != nullptr && source == toggle)
        {
            if (toggle->getChangeCode() == VYXEffectParam::CHANGE_VALUE)
                setGroupEnabled (i, toggle->getToggleState());
            return;
        }
}

//==============================================================================
void MetersPanel::poll()
{
    const auto now = platform::getMillisecondCounter();
    forgetAnsweredRequests();
    if (isShowing())
    {
        auto* midi = getServices().midi;
        const int queued = midi != nullptr ? midi->getQueueLength() : 0;
        // A period of 0 or below stops the asking, through the interval != 0 test.
        const auto interval = services.settings != nullptr ? (juce::uint32) juce::jmax (0, services.settings->meterPollMs.load())
                                                           : 33u;
        // The queue is measured once per round, not per meter. With all 15 standard meters on and
        // 49 transactions waiting, the round still goes out whole and can leave 64.
        if (interval != 0 && clockDistance (now, lastRequest) > interval && queued < queueLimit)
        {
            const bool trevModel = isTrevCommandModel (getModelByte());
            for (size_t g = 0; g < groups.size(); ++g)
            {
                auto& group = groups[g];
                if (! group->enabled)
                    continue;
                for (auto& pair : group->pairs)
                    for (auto* entry : { &pair->left, &pair->right })
                    {
                        if (entry->id < 0)
                            continue;
                        TrevCommand r;
                        r.command = trevModel ? levelCommand : 0;
                        r.block = 0;
                        r.parameter = (juce::uint32) entry->id;
                        r.value = 0;
                        r.length = 0;
                        juce::MidiMessage message;
                        if (getCodec().buildCommandMessage (message, r))
                            if (auto t = queueRequest (message))
                                queuedLevels[g].add (std::move (t));
                    }
            }
            lastRequest = now;
        }
    }

    serviceRequests();
    expireClipMarks (platform::getMillisecondCounter());
}

void MetersPanel::expireClipMarks (juce::uint32 now)
{
    for (auto& group : groups)
    {
        // Switched-off groups carry no lit marks, as resetMeters cleared them.
        if (! group->enabled || ! group->hasClip)
            continue;
        // A mark goes once more than 1500 ms have passed: stamped at 10000 it still shows at 11500
        // and goes at the first poll from 11501 on.
        for (auto& pair : group->pairs)
            for (auto* entry : { &pair->left, &pair->right })
                if (entry->clipLit && clockDistance (now, entry->clipTime) > clipHoldMs)
                {
                    entry->clipLit = false;
                    colourMeter (*group, *entry);
                    repaint (entry->clipArea);
                }
    }
}

float MetersPanel::levelOfGain (float gain) noexcept
{
    if (std::isnan (gain))
        return 0.0f;
    // The floor of 0.00001 (-100 dB) keeps zero and negative gains out of the logarithm. A gain of
    // 0.1 is -20 dB and gives 60 / 80 = 0.75; gains of 1 and above give 1.
    const float db = 20.0f * std::log10 (juce::jmax (gain, 0.00001f));
    const float level = (juce::jlimit (-80.0f, 0.0f, db) + 80.0f) / 80.0f;
    return std::isnan (level) ? 0.0f : juce::jlimit (0.0f, 1.0f, level);
}

void MetersPanel::handleCommandReply (SysExTransaction* transaction)
{
    QvComponentComm::handleCommandReply (transaction);

    juce::MidiMessage reply;
    if (transaction == nullptr || transaction->getNumReplies() == 0 || ! transaction->getReply (0, reply))
        return;
    const auto* d = reply.getRawData();
    const int size = reply.getRawDataSize();
    if (d == nullptr || size <= 8 || d[0] != 0xF0 || d[5] != OP_COMMAND || d[6] != (juce::uint8) levelCommand || d[7] != 0)
        return;
    TrevCommand r;
    if (! parseCommandMessage (reply, r) || r.status != 0)
        return;
    // The 32-bit value carries the bits of a float, copied unchanged: 0x3F800000 is 1.0. A numeric
    // cast would give 1065353216 instead.
    float gain;
    std::memcpy (&gain, &r.value, sizeof (gain));
    showLevel (r.parameter, gain);
}

void MetersPanel::showLevel (juce::uint32 id, float gain)
{
    const auto now = platform::getMillisecondCounter();
    for (auto& group : groups)
    {
        // Drops the late reply of a request that was already in flight when its group was switched
        // off.
        if (! group->enabled)
            continue;
        for (auto& pair : group->pairs)
            for (auto* entry : { &pair->left, &pair->right })
            {
                // The sign test comes first, because -1 cast to unsigned would match the id
                // 0xFFFFFFFF.
                if (entry->id < 0 || (juce::uint32) entry->id != id)
                    continue;
                if (entry->meter != nullptr)
                    entry->meter->setLevel (levelOfGain (gain));   // repaints only on a change
                // Each clipping level renews the time, so the hold counts from the last one;
                // colours and repaint are needed only when the mark first lights. A NaN gain fails
                // the comparison and lights nothing.
                if (group->hasClip && gain >= clipLevel)
                {
                    entry->clipTime = now;
                    if (! entry->clipLit)
                    {
                        entry->clipLit = true;
                        colourMeter (*group, *entry);
                        repaint (entry->clipArea);
                    }
                }
            }
    }
}

//==============================================================================
void MetersPanel::paint (juce::Graphics& g)
{
    // The meters and toggles are child components and draw themselves over this; here come just
    // the background, texts and outlines.
    g.fillAll (juce::Colour (background));
    for (auto& group : groups)
    {
        if (group->pairs.empty())
            continue;
        g.setFont (titleLook.font);
        g.setColour (juce::Colour (titleLook.fontColour));
        g.drawText (group->name, group->titleArea, juce::Justification::centredLeft, false);
        for (auto& pair : group->pairs)
            for (auto* entry : { &pair->left, &pair->right })
            {
                if (entry->meter == nullptr)
                    continue;
                g.setFont (meterLook.font);
                g.setColour (juce::Colour (meterLook.fontColour));
                g.drawText (entry->label, entry->labelArea, juce::Justification::centredTop, false);
                if (group->hasClip && entry->clipLit)
                {
                    g.setColour (juce::Colour (clipText));
                    g.drawText ("CLIP", entry->clipArea, juce::Justification::centredTop, false);
                }
                if (! group->enabled)
                {
                    g.setColour (juce::Colour (disabledOutline));
                    // The outline lies just outside the meter's bounds, where the meter, painted
                    // later, does not cover it.
                    g.drawRect (entry->meter->getBounds().toFloat().expanded (0.75f), 0.75f);
                }
            }
    }
}
