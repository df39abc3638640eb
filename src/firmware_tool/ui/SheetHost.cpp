/*
 * Shows the tool's message sheets over a registered host component and falls back to the
 * platform's AlertService when no sheet can be shown. setSheetHost stores the host, skin and hook
 * that the other functions share, and clearSheetHost drops them. The blocking calls run a sheet on
 * the stack, while the asynchronous one hands a heap sheet to JUCE's modal handling. The rest
 * supplies fonts and buttons from the registered skin, so it needs the registration too.
 */
#include "firmware_tool/ui/SheetHost.h"

#include "firmware_tool/ui/SkinnedButtons.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/vqSheet.h"
#include "platform/AlertService.h"
#include "skin/SkinManager.h"
#include "widgets/RectTextButton.h"

namespace
{
// Written by the tool's dialog on the message thread only.
juce::Component::SafePointer<juce::Component> registeredHost;
// A raw pointer that is not owned here. Unlike the SafePointer above it does not turn null by
// itself, so the registration has to be cleared before the skin is destroyed.
SkinManager* registeredSkin = nullptr;
SheetHook registeredHook;

// Takes the icon as an int holding a juce::MessageBoxIconType; values outside the three cases give
// no icon.
platform::AlertService::Icon iconOf (int iconType)
{
    switch ((juce::MessageBoxIconType) iconType)
    {
        case juce::MessageBoxIconType::QuestionIcon: return platform::AlertService::Icon::question;
        case juce::MessageBoxIconType::WarningIcon: return platform::AlertService::Icon::warning;
        case juce::MessageBoxIconType::InfoIcon: return platform::AlertService::Icon::info;
        default: return platform::AlertService::Icon::none;
    }
}

/** Runs a sheet of the text with its buttons over the host: its result. */
int runSheet (const juce::String& title, const juce::String& message, const juce::String& primary, const juce::String& cancel)
{
    vqSheet sheet;
    sheet.formatSheetText (title, message);
    sheet.setButtons (primary, cancel);
    return sheet.runModal();
}
} // namespace

bool canShowSheet()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    // The thread test comes before the host is touched, because the registration belongs to the
    // message thread. getInstanceWithoutCreating keeps a mere question from creating a
    // MessageManager.
    return manager != nullptr && manager->isThisTheMessageThread() && registeredHost != nullptr && registeredHost->isShowing();
}

void setSheetHost (juce::Component* host, SkinManager* skin, SheetHook hook)
{
    registeredHost = host;
    registeredSkin = skin;
    registeredHook = std::move (hook);
}

void clearSheetHost (juce::Component* host)
{
    // Only the current host may clear the registration: if A registers, then B, a late call from A
    // changes nothing. The call must come while the host still exists, since a SafePointer that
    // has gone null matches no host.
    if (host == nullptr || host != registeredHost.getComponent())
        return;

    registeredHost = nullptr;
    registeredSkin = nullptr;
    registeredHook = nullptr;
}

void notifySheetHook (juce::Component* component, bool shown)
{
    if (registeredHook != nullptr)
        registeredHook (component, shown);
}

SkinManager* sheetSkin() { return registeredSkin; }

juce::Typeface::Ptr sheetTypeface (const char* key)
{
    // A missing skin, skin document or FontsSkin element gives a null typeface, which sheetFont
    // replaces with JUCE's default font.
    if (registeredSkin != nullptr && registeredSkin->getSkinXml() != nullptr)
        if (const auto* fonts = registeredSkin->getSkinXml()->getChildByName ("FontsSkin"))
            return registeredSkin->getTypeface (fonts->getStringAttribute (key));
    return nullptr;
}

juce::Font sheetFont (const juce::Typeface::Ptr& typeface, bool bold, float height)
{
    // bold counts only for the fallback font; a skin typeface brings its own weight. The height is
    // set afterwards because a font made from a typeface starts at JUCE's default height.
    juce::Font font = typeface != nullptr ? juce::Font (typeface) : juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
    font.setHeight (height);
    return font;
}

bool placeSheet (vqSheet& sheet)
{
    auto* host = registeredHost.getComponent();

    if (host == nullptr)
        return false;

    sheet.setBounds (host->getLocalBounds());
    juce::Rectangle<int> box;
    // layoutSections needs somewhere to put the box, which is not used here.
    sheet.layoutSections (box);
    sheet.setVisible (true);
    // addChildComponent leaves visibility alone, so the setVisible call above is what makes the
    // sheet show. The host does not take ownership: the caller must keep the sheet alive or
    // arrange its deletion.
    host->addChildComponent (sheet);
    sheet.toFront (true);
    return true;
}

void showAlertSheet (int iconType, const juce::String& title, const juce::String& message, const juce::String& buttonText,
                     juce::Component*)
{
    const auto button = buttonText.isNotEmpty() ? buttonText : juce::String ("OK");

    if (! canShowSheet())
    {
        platform::AlertService::get().askTitled (iconOf (iconType), title, message, { button });
        return;
    }

    runSheet (title, message, button, {});
}

bool showOkCancelSheet (const juce::String& title, const juce::String& message, const juce::String& okText,
                        const juce::String& cancelText, juce::Component*)
{
    const auto ok = okText.isNotEmpty() ? okText : juce::String ("OK");
    const auto cancel = cancelText.isNotEmpty() ? cancelText : juce::String ("Cancel");

    // The two routes count differently: askTitled returns the index of the button, where OK is 0,
    // while the sheet returns 1 for its primary button. Swapping the button order here would turn
    // Cancel into consent.
    if (! canShowSheet())
        return platform::AlertService::get().askTitled (platform::AlertService::Icon::info, title, message, { ok, cancel }) == 0;

    return runSheet (title, message, ok, cancel) == 1;
}

void showMessageSheetAsync (const juce::String& title, const juce::String& message, const juce::String& buttonText,
                            juce::Component*)
{
    if (! canShowSheet())
    {
        platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title, message);
        return;
    }

    // On the heap because the function returns while the sheet is still open.
    auto sheet = std::make_unique<vqSheet>();
    sheet->formatSheetText (title, message);
    sheet->setButtons (buttonText.isNotEmpty() ? buttonText : juce::String ("OK"), {});

    // Ownership is released only once the sheet is placed; the last argument of enterModalState
    // then makes JUCE delete it on dismissal. If placing fails, the unique_ptr frees it and
    // nothing is shown.
    if (placeSheet (*sheet))
        sheet.release()->enterModalState (true, nullptr, true);
}

// Gives null when no skin is registered or the skin has no such widget, so callers must be ready
// to go without the button.
std::unique_ptr<juce::Button> createSheetButton (const juce::String& widgetName, const juce::String& text)
{
    if (registeredSkin == nullptr)
        return nullptr;

    if (const auto* widget = findToolWidget (*registeredSkin, "vqSheet", widgetName))
    {
        auto button = createSkinnedButton (registeredSkin, widget);
        button->setButtonText (text);
        button->setWantsKeyboardFocus (false);
        // The component stands 3 pixels up and left of its face (room for
        // its shadow): minus its place in the template is where the face is.
        button->getProperties().set ("faceX", -button->getX());
        button->getProperties().set ("faceY", -button->getY());
        return button;
    }

    return nullptr;
}

void placeButtonFace (juce::Component* button, int x, int y)
{
    if (button == nullptr)
        return;

    const auto& properties = button->getProperties();
    // For a button without these properties both read as 0, so its own corner goes to x, y.
    button->setTopLeftPosition (x - (int) properties["faceX"], y - (int) properties["faceY"]);
}
