/*
 * Builds a firmware tool session on each call of the factory; the session owns all the tool's
 * parts and borrows only the editor's MIDI transport. The look is opened from the archive into a
 * fresh skin manager first, and the session is constructed only if that succeeds. It then joins
 * descriptor, window and dialog, and afterwards acts as a thin front whose requests and flags go
 * straight to the window's dialog. The window is given plain pointers to the other parts, so it
 * has to go before them.
 */
#include "app/FirmwareToolOpening.h"

#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/TQ5DeviceViews.h"
#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/VantrelBotWindow.h"

#include "skin/SkinManager.h"

namespace
{
class EmbeddedFirmwareTool final : public FirmwareToolSession
{
public:
    EmbeddedFirmwareTool (MidiProcessing* midi, std::unique_ptr<SkinManager> toolSkin,
                          std::unique_ptr<VantrelBotLookAndFeel> toolLook, const juce::String& inputName,
                          const juce::String& outputName)
        : skin (std::move (toolSkin)), look (std::move (toolLook)), device (std::make_unique<TQ5Device>())
    {
        device->setViews (std::make_unique<TQ5DeviceViews>());
        device->loadSkin (skin.get());
        window = std::make_unique<VantrelBotWindow> (midi, skin.get());
        window->setLookAndFeel (look.get());
        auto& dialog = window->getDialog();
        dialog.addDevice (device.get());
        dialog.autoOpenPorts = false;
        window->setEmbeddedVersion();
        dialog.selectEditorDevice (inputName, outputName);
    }

    ~EmbeddedFirmwareTool() override
    {
        // JUCE expects a look-and-feel to outlive the components that use it, so it is detached
        // before it is deleted. The skin manager is not reset here: as the first member declared
        // it is destroyed last, after the parts that were given it.
        window->setLookAndFeel (nullptr);
        window.reset();
        look.reset();
        device.reset();
    }

    juce::Component& getPanel() override { return *window; }
    void requestLoadFile (const juce::String& path) override { window->getDialog().requestLoadFile (path); }
    bool isBusy() const override { return window->getDialog().busy; }
    bool sentPresets() const override { return window->getDialog().presetsChanged; }
    bool sentCabinets() const override { return window->getDialog().cabsChanged; }
    bool sentNamModels() const override { return window->getDialog().namChanged; }
    bool keepListsAfterSend() const override { return window->getDialog().firmwareChanged; }
    bool mayClose() override { return window->mayClose(); }

private:
    std::unique_ptr<SkinManager> skin;
    std::unique_ptr<VantrelBotLookAndFeel> look;
    std::unique_ptr<TQ5Device> device;
    std::unique_ptr<VantrelBotWindow> window;
};
} // namespace

MainContentComponent::FirmwareToolFactory makeFirmwareToolFactory (MidiProcessing* midi, juce::MemoryBlock archive)
{
    // The closure keeps its own copy of the archive bytes, so one factory can open the tool
    // repeatedly, each time with a new skin manager.
    return [midi, archive] (const juce::String& inputName, const juce::String& outputName)
               -> std::unique_ptr<FirmwareToolSession> {
        auto skin = std::make_unique<SkinManager>();
        auto look = openVantrelBotLook (*skin, archive);
        if (look == nullptr)
            return nullptr;
        return std::make_unique<EmbeddedFirmwareTool> (midi, std::move (skin), std::move (look), inputName, outputName);
    };
}

void installFirmwareTool (MainContentComponent& content, MidiProcessing* midi)
{
    content.setFirmwareToolFactory (makeFirmwareToolFactory (midi, vantrelBotSkinArchive()));
}
