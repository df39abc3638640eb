#include "app/TolmEditApplication.h"

#include "app/EmbeddedLayouts.h"

#include "platform/AlertService.h"
#include "platform/FileChooserService.h"

namespace
{
platform::JuceFileChooserService fileChoosers;
}

TolmEditApplication::TolmEditApplication() = default;

TolmEditApplication::~TolmEditApplication() = default;

const juce::String TolmEditApplication::getApplicationName() { return platform::programName(); }

const juce::String TolmEditApplication::getApplicationVersion() { return "1.07.18"; }

bool TolmEditApplication::moreThanOneInstanceAllowed() { return false; }

void TolmEditApplication::initialise (const juce::String&)
{
    platform::AlertService::install (&alerts);
    platform::FileChooserService::install (&fileChoosers);

    layouts.registerNameTables();
    loadEmbeddedLayoutDocuments (layouts);

    mainWindow = std::make_unique<MainAppWindow>();
    mainWindow->setVisible (true);
}

void TolmEditApplication::shutdown()
{
    mainWindow.reset();
    platform::FileChooserService::install (nullptr);
    platform::AlertService::install (nullptr);
}

void TolmEditApplication::systemRequestedQuit() { quit(); }
