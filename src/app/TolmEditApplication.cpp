#include "app/TolmEditApplication.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainWindowContent.h"

#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"

namespace
{
platform::JuceFileChooserService fileChoosers;
}

TolmEditApplication::TolmEditApplication() = default;

TolmEditApplication::~TolmEditApplication() = default;

const juce::String TolmEditApplication::getApplicationName() { return platform::programName(); }

const juce::String TolmEditApplication::getApplicationVersion() { return "1.07.18"; }

bool TolmEditApplication::moreThanOneInstanceAllowed() { return false; }

juce::MemoryBlock TolmEditApplication::skinArchiveBytes() const
{
    return { skinArchiveData(), skinArchiveSize() };
}

bool TolmEditApplication::loadSkin()
{
    // The skin manager comes first among the managers: every window reads it.
    skinManager = std::make_unique<TQ5SkinManager>();

    const auto bytes = skinArchiveBytes();
    juce::ZipFile archive (new juce::MemoryInputStream (bytes, false), true);
    return loadApplicationResources (skinManager.get(), archive, "__components.xml", 2.0);
}

void TolmEditApplication::initialise (const juce::String&)
{
    platform::AlertService::install (&alertService());
    platform::FileChooserService::install (&fileChoosers);

    if (! loadSkin())
    {
        // Nothing is open yet, so there is nothing to ask before leaving; a
        // start that failed does not end as a success.
        setApplicationReturnValue (1);
        quit();
        return;
    }

    // Every window from here on takes its look from the skin.
    lookAndFeel.loadSkin (skinManager.get());
    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);

    imageDepot = std::make_unique<TQ5ImageDepot>();
    layouts.registerNameTables();
    loadEmbeddedLayoutDocuments (layouts);

    mainWindow = std::make_unique<MainAppWindow> (&lookAndFeel);
    mainWindow->getContent().onScaleFactorChanged = [this] (double factor) { scaleFactor = factor; };
    scaleFactor = mainWindow->getContent().getScaleFactor();
    mainWindow->setVisible (true);
}

void TolmEditApplication::shutdown()
{
    mainWindow.reset();
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    imageDepot.reset();
    skinManager.reset();
    platform::FileChooserService::install (nullptr);
    platform::AlertService::install (nullptr);
}

void TolmEditApplication::systemRequestedQuit() { quit(); }
