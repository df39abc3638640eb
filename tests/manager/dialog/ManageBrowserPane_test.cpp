/*
 * Builds the manager with the program's own skin and checks that its browser pane is a file
 * browser tied to the chooser passed in the services, and that closing the manager also hides an
 * open chooser and marks it cancelled.
 */
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/QvBrowserList.h"
#include "manager/dialog/TQ5TolmManageDialog.h"
#include "platform/AlertService.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <gtest/gtest.h>

TEST (ManageBrowserPane, TheManagersPaneIsTheFileBrowserAndClosingTheManagerCancelsTheScanDialog)
{
    platform::ScriptedAlertService alerts;
    // The archive owns the stream and deletes it. The stream reads the skin data in place, without
    // a copy.
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    TQ5SkinManager skin;
    ASSERT_TRUE (loadApplicationResources (&skin, archive, "__components.xml", 2.0));
    TrevGlobalConfiguration settings { "", "", "" };
    BrowserChooserDlg chooser (nullptr, &settings, &skin);

    TolmManageDialog::Services services;
    services.skin = &skin;
    services.settings = &settings;
    services.browserChooser = &chooser;
    TQ5TolmManageDialog manager (services);
    auto* pane = dynamic_cast<QvBrowserList*> (manager.getBrowserPane());
    ASSERT_NE (pane, nullptr);
    EXPECT_EQ (pane->getChooser(), &chooser);
    ASSERT_NE (pane->getListCtrl(), nullptr);

    // The chooser must be open first, or the hidden state after closing would prove nothing.
    ASSERT_TRUE (chooser.openFor (0, {}, {}, true, false));
    ASSERT_TRUE (chooser.isVisible());
    EXPECT_TRUE (manager.closeManager());
    EXPECT_FALSE (chooser.isVisible());
    EXPECT_EQ (chooser.getStatus(), BrowserChooserDlg::statusCancelled);
}
