/*
 * Gives a backup panel its skinned buttons, heading and divider lines, and turns its button clicks
 * into actions. loadSkin builds the widgets and reads the layout values from the skin section
 * "vqBackupPanel", and paint draws the dividers from those values. Clicks arrive in buttonClicked
 * and go on to handlePanelButton, which passes OK and cancel to the panel's listener and the three
 * selection buttons to setAllOptions. Device data comes in separately through setDeviceInfo, which
 * stores it before announcing the change.
 */
#include "firmware_tool/ui/vqBackupPanel.h"

#include "firmware_tool/ui/SkinnedButtons.h"
#include "skin/SkinManager.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
// An attribute the element lacks leaves its field as it was, so an element with just a pitch
// changes the pitch and nothing else.
void readLayout (const juce::XmlElement& e, BackupPanelLayout& l)
{
    struct Number
    {
        const char* key;
        int* value;
    };
    for (const auto& n : { Number { "xLeft", &l.xLeft }, Number { "xRight", &l.xRight }, Number { "yGrid", &l.yGrid },
                           Number { "pitch", &l.pitch }, Number { "gap", &l.gap }, Number { "xDivider", &l.xDivider },
                           Number { "wDivider", &l.wDivider }, Number { "yBottomDivider", &l.yBottomDivider },
                           Number { "descX", &l.descX }, Number { "descY", &l.descY },
                           Number { "descWidthLeft", &l.descWidthLeft }, Number { "descWidthRight", &l.descWidthRight },
                           Number { "xRadio", &l.xRadio }, Number { "optionHeight", &l.optionHeight } })
        if (e.hasAttribute (n.key))
            *n.value = e.getIntAttribute (n.key);

    struct Colour
    {
        const char* key;
        juce::Colour* value;
    };
    // Colours are read as hexadecimal ARGB, so the alpha digits are needed: "ff7e90f9" is opaque,
    // while "7e90f9" has alpha 0 and draws nothing.
    for (const auto& c : { Colour { "dividerColor", &l.dividerColour }, Colour { "optionColor", &l.optionColour },
                           Colour { "descriptionColor", &l.descriptionColour } })
        if (e.hasAttribute (c.key))
            *c.value = juce::Colour ((juce::uint32) e.getStringAttribute (c.key).getHexValue64());
}
} // namespace

vqBackupPanel::vqBackupPanel() = default;

vqBackupPanel::~vqBackupPanel() = default;

void vqBackupPanel::loadSkin (SkinManager* skin)
{
    skinManager = skin;
    // Loading again starts by taking the old widgets off the panel and destroying them. A null
    // skin therefore leaves the panel without widgets, though layout values and typefaces from an
    // earlier load remain.
    for (auto* old : { (juce::Component*) okButton.get(), (juce::Component*) cancelButton.get(),
                       (juce::Component*) selectAllButton.get(), (juce::Component*) deselectAllButton.get(),
                       (juce::Component*) invertButton.get(), (juce::Component*) heading.get() })
        if (old != nullptr)
            removeChildComponent (old);
    okButton.reset();
    cancelButton.reset();
    selectAllButton.reset();
    deselectAllButton.reset();
    invertButton.reset();
    heading.reset();
    if (skin == nullptr || skin->getSkinXml() == nullptr)
        return;

    if (const auto* fonts = skin->getSkinXml()->getChildByName ("FontsSkin"))
    {
        regularTypeface = skin->getTypeface (fonts->getStringAttribute ("regular"));
        boldTypeface = skin->getTypeface (fonts->getStringAttribute ("bold"));
    }

    const auto* section = skin->getSkinXml()->getChildByName ("vqBackupPanel");
    if (section == nullptr)
        return;
    for (const auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");
        // Picks the member that the named button belongs in; null means the element is not a
        // button. If a name occurs twice, the later element replaces the button made from the
        // earlier one.
        std::unique_ptr<RectTextButton>* button = name == "btnOkay"          ? &okButton
                                                  : name == "btnCancel"      ? &cancelButton
                                                  : name == "btnSelectAll"   ? &selectAllButton
                                                  : name == "btnDeselectAll" ? &deselectAllButton
                                                  : name == "btnInvert"      ? &invertButton
                                                                             : nullptr;
        if (button != nullptr)
        {
            *button = createSkinnedButton (skin, widget);
            (*button)->addListener (this);
            addAndMakeVisible (button->get());
        }
        else if (name == "heading")
        {
            LabelProperties properties;
            VYXLabelComponent::readSkinSettings (skin, widget, properties);
            heading = VYXLabelComponent::createFromSettings (properties);
            if (heading != nullptr)
                addAndMakeVisible (heading.get());
        }
        else if (name == "layout")
        {
            readLayout (*widget, layout);
        }
    }
}

// The argument is 1 to select all, 0 to deselect all and -1 to invert, as handlePanelButton passes
// it. This version has no options to change.
void vqBackupPanel::setAllOptions (int)
{
}

void vqBackupPanel::setDeviceInfo (const DeviceInfo& info, const SystemInfo& sysInfo)
{
    // Both members are stored before deviceInfoChanged runs, so code called from there already
    // sees the new values.
    deviceInfo = info;
    systemInfo = sysInfo;
    deviceInfoChanged (info, sysInfo);
}

void vqBackupPanel::paint (juce::Graphics& g)
{
    g.setColour (layout.dividerColour);
    // A negative upperDividerY means no upper divider, while 0 is a valid position. The bottom
    // divider has no such switch.
    if (upperDividerY >= 0)
        g.fillRect (layout.xDivider, upperDividerY, layout.wDivider, 1);
    g.fillRect (layout.xDivider, layout.yBottomDivider, layout.wDivider, 1);
}

void vqBackupPanel::buttonClicked (juce::Button* button)
{
    handlePanelButton (button);
}

bool vqBackupPanel::handlePanelButton (juce::Button* button)
{
    // Needed because absent buttons are null as well: without this test a null argument would
    // match a missing okButton and count as a click on OK.
    if (button == nullptr)
        return false;
    if (button == okButton.get())
    {
        // The result says whether the button belongs to this panel, not whether anything happened:
        // a click refused by allowPrimary, or made with no listener set, still returns true.
        if (allowPrimary() && getListener() != nullptr)
            getListener()->primaryClicked();
    }
    else if (button == cancelButton.get())
    {
        if (allowSecondary() && getListener() != nullptr)
            getListener()->secondaryClicked();
    }
    else if (button == selectAllButton.get())
        setAllOptions (1);
    else if (button == deselectAllButton.get())
        setAllOptions (0);
    else if (button == invertButton.get())
        setAllOptions (-1);
    else
        return false;
    return true;
}
