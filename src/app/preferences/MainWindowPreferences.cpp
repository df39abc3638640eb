#include "app/preferences/MainWindowPreferences.h"

#include "app/MainAppWindow.h"
#include "app/MainWindowContent.h"
#include "app/TrevApplication.h"
#include "app/preferences/TQ5PreferencesDialog.h"

MainWindowPreferences::MainWindowPreferences (MainAppWindow& w, PreferencesServices services)
    : window (w), commands (*this, services.settings, services.deviceManager)
{
    services.commands = &commands;
    dialog = std::make_unique<TQ5PreferencesDialog> (services);

    auto& content = window.getContent();
    content.addChildComponent (*dialog);
    content.registerScaledPanel (*dialog);
}

MainWindowPreferences::~MainWindowPreferences()
{
    window.getContent().forgetScaledPanel (*dialog);
    dialog.reset();
}

bool MainWindowPreferences::isDialogVisible() { return dialog->isVisible(); }

void MainWindowPreferences::closeDialogs() { dialog->closeDialog(); }

juce::ResizableWindow* MainWindowPreferences::getMainWindow() { return &window; }

juce::Rectangle<int> MainWindowPreferences::getDefaultWindowSize()
{
    const auto border = window.getBorderThickness();
    return { MainWindowContent::designWidth + border.getLeftAndRight(),
             MainWindowContent::designHeight + window.getTitleBarHeight() + border.getTopAndBottom() };
}

void MainWindowPreferences::setTooltipsEnabled (bool enabled)
{
    if (auto* app = TrevApplication::getTrevInstance())
        app->setTooltipsEnabled (enabled);
}
