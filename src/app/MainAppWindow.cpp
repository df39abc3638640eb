#include "app/MainAppWindow.h"

#include "app/MainWindowContent.h"
#include "app/TQ5MenuBarModel.h"
#include "platform/AlertService.h"
#include "skin/look/VyxLookAndFeel.h"


MainAppWindow::MainAppWindow (VyxLookAndFeel* lookAndFeel)
    : juce::DocumentWindow (platform::programName(), juce::Colour (0xff1c1d20), juce::DocumentWindow::allButtons),
      look (lookAndFeel != nullptr ? lookAndFeel : dynamic_cast<VyxLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
{
    // Our own title bar: it carries the menu bar and the title-bar buttons.
    setUsingNativeTitleBar (false);

    if (look != nullptr && look->getTitleBarHeight() > 0)
        setTitleBarHeight (look->getTitleBarHeight());

    setResizable (true, true);
    content = new MainWindowContent();
    setContentOwned (content, true);
    centreWithSize (getWidth(), getHeight());
}

MainAppWindow::~MainAppWindow()
{
    menuBar.reset();
}

void MainAppWindow::setMainMenuBarModel (TQ5MenuBarModel* model)
{
    if (model == nullptr)
    {
        menuBar.reset();
        return;
    }

    if (menuBar == nullptr)
    {
        menuBar = std::make_unique<juce::MenuBarComponent>();
        Component::addAndMakeVisible (*menuBar);
    }

    menuBar->setModel (model);

    if (look != nullptr)
        TQ5MenuBarModel::placeMenuBar (*menuBar, *look);
}

void MainAppWindow::resized()
{
    juce::DocumentWindow::resized();

    if (menuBar != nullptr)
        menuBar->toFront (false);
}

void MainAppWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
