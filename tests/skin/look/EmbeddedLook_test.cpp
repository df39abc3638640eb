#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
class EmbeddedLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        look.loadSkin (&skin);
    }

    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    VyxLookAndFeel look;
};

/** Every colour and size key of a look-and-feel section. Inside a section an
    absent colour is transparent and an absent size a 0.1 px font, so our own
    document writes every one. */
struct SectionKeys
{
    const char* section;
    std::vector<const char*> keys;
};

const SectionKeys sectionKeys[] = {
    { "PopupMenuSkin", { "menuBackgroundColor", "menuBorderColor", "fontHeaderColor", "fontColor", "itemHighlightedColor",
                         "fontHighlightedColor", "headerTextColour", "fontSize", "font" } },
    { "MenuBarSkin", { "topLevelTextColor", "topLevelTextColorSelected", "itemHighlightedColor", "fontSize", "font",
                       "positionX", "positionY", "width", "height" } },
    { "QM-MenuBarSkin", { "topLevelTextColor", "topLevelTextColorSelected", "itemHighlightedColor", "fontSize", "font",
                          "positionX", "positionY", "width", "height" } },
    { "AlertWindowSkin", { "backgroundColor", "fontColor", "borderColor", "iconColor", "warningIconColor", "fontSize", "font",
                           "msgFontSize", "msgFont" } },
    { "TitlebarSkin", { "gradientTop", "gradientBtm", "height" } },
    { "TooltipSkin", { "backgroundColor", "outlineColor", "textColor", "font" } },
    { "ScrollbarSkin", { "backgroundColor", "thumbColor", "trackColor" } },
    { "TableHeaderSkin", { "gradientTop", "gradientBtm", "font", "fontColor", "fontSize", "columnDividerColor",
                           "columnDividerWidth" } },
};
} // namespace

TEST_F (EmbeddedLook, EverySectionWritesEveryColourAndSizeKey)
{
    for (const auto& entry : sectionKeys)
    {
        const auto* section = skin.getSkinXml()->getChildByName (entry.section);
        ASSERT_NE (section, nullptr) << entry.section;

        for (auto* key : entry.keys)
            EXPECT_TRUE (section->getStringAttribute (key).trim().isNotEmpty()) << entry.section << " leaves out " << key;
    }

    // The window buttons and the skin-built buttons each have their three pictures.
    for (auto* widget : skin.getSkinXml()->getChildByName ("TitlebarSkin")->getChildWithTagNameIterator ("Widget"))
    {
        if (widget->getStringAttribute ("name") == "connectedIcon")
            continue;

        for (auto* key : { "upImage", "overImage", "downImage", "toolTip", "positionX", "positionY" })
            EXPECT_TRUE (widget->getStringAttribute (key).isNotEmpty())
                << widget->getStringAttribute ("name") << " leaves out " << key;
    }
}

TEST_F (EmbeddedLook, ReadsTheSizesAndPlacesOfOurSkin)
{
    EXPECT_EQ (look.getTitleBarHeight(), 28);
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 16.0f);
    EXPECT_FLOAT_EQ (look.getAlertWindowFont().getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (look.getAlertWindowMessageFont().getHeight(), 15.0f);
    EXPECT_EQ (look.getMainMenuBarStyle().getBounds(), juce::Rectangle<int> (290, 5, 400, 25));
    EXPECT_EQ (look.getManagerMenuBarStyle().getBounds(), juce::Rectangle<int> (40, 55, 100, 25));
    EXPECT_EQ (look.getTitleBarGradientTop().getARGB(), 0xff3b3b3bu);
    EXPECT_EQ (look.getTitleBarGradientBottom().getARGB(), 0xff2a2a2au);

    // Every colour of the sections is opaque where it is drawn on its own.
    for (auto id : { (int) juce::PopupMenu::backgroundColourId, (int) juce::PopupMenu::textColourId,
                     (int) juce::AlertWindow::backgroundColourId, (int) juce::TooltipWindow::backgroundColourId,
                     (int) juce::TooltipWindow::textColourId, (int) juce::ScrollBar::thumbColourId })
        EXPECT_TRUE (look.findColour (id).isOpaque()) << juce::String::toHexString (id);

    struct Button { const TitleBarButtonImages& images; int x; };
    const Button buttons[] = { { look.getCloseButtonImages(), -25 }, { look.getMaximizeButtonImages(), -52 },
                               { look.getMinimizeButtonImages(), -79 } };

    for (const auto& b : buttons)
    {
        EXPECT_EQ (b.images.positionX, b.x) << b.images.text;
        EXPECT_EQ (b.images.positionY, 6) << b.images.text;
        // Our pictures, not the 24 x 24 placeholder; they fit the 28 px bar.
        EXPECT_EQ (b.images.upImage.getImage().getBounds(), juce::Rectangle<int> (24, 18)) << b.images.text;
        EXPECT_EQ (b.images.downImage.getImage().getBounds(), juce::Rectangle<int> (24, 18)) << b.images.text;
    }

    EXPECT_EQ (look.getMaximizeButtonImages().upImageOn.getImage().getBounds(), juce::Rectangle<int> (24, 18));
    EXPECT_EQ (look.getCloseButtonImages().text, "close");
}

TEST_F (EmbeddedLook, JucesOwnFileChooserIsDrawnInThePalette)
{
    // Where the system has no chooser of its own JUCE's is shown, as the
    // program's look is the default: its path box and file field were white,
    // its title and file names black on the dark window.
    struct DefaultLook
    {
        explicit DefaultLook (juce::LookAndFeel& l) { juce::LookAndFeel::setDefaultLookAndFeel (&l); }
        ~DefaultLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    } asTheProgramRuns (look);
    {
        testsupport::TempFolder temp;
        temp.folder.getChildFile ("Live sets").createDirectory();
        temp.folder.getChildFile ("festival.vyx-setlists").replaceWithText ("-");
        juce::WildcardFileFilter filter ("*", "*", {});
        juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                            temp.folder.getChildFile ("festival.vyx-setlists"), &filter, nullptr);
        juce::Component parent;
        parent.setSize (640, 480);
        juce::FileChooserDialogBox box ("Export Set Lists", "Choose the file", browser, false,
                                        look.findColour (juce::AlertWindow::backgroundColourId), &parent);
        box.setBounds (parent.getLocalBounds());

        juce::ListBox* list = nullptr;
        juce::Button* goUp = nullptr;
        std::function<void (juce::Component&)> find = [&] (juce::Component& c) {
            if (auto* l = dynamic_cast<juce::ListBox*> (&c))
                list = l;
            else if (auto* b = dynamic_cast<juce::DrawableButton*> (&c))
                goUp = b;
            for (auto* child : c.getChildren())
                find (*child);
        };
        find (box);
        ASSERT_NE (list, nullptr);
        ASSERT_NE (goUp, nullptr);
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return list->getModel()->getNumRows() == 2; }));
        list->updateContent();
        list->selectRow (1);

        const auto image = box.createComponentSnapshot (box.getLocalBounds());
        const auto within = [&box] (juce::Component& c) { return box.getLocalArea (&c, c.getLocalBounds()); };
        const auto count = [&image] (juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& match) {
            int n = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    n += match (image.getPixelAt (x, y)) ? 1 : 0;
            return n;
        };
        const auto white = [] (juce::Colour c) { return c.getRed() >= 0xf0 && c.getGreen() >= 0xf0 && c.getBlue() >= 0xf0; };
        const auto black = [] (juce::Colour c) { return c.getRed() < 0x14 && c.getGreen() < 0x14 && c.getBlue() < 0x14; };
        const auto light = [] (juce::Colour c) { return c.getPerceivedBrightness() > 0.6f; };
        EXPECT_EQ (count (image.getBounds(), white), 0) << "white fields";
        EXPECT_EQ (count (image.getBounds(), black), 0) << "black text";
        // The names in the list, the title and the up arrow read light on the dark.
        EXPECT_GT (count (within (*list), light), 40) << "file names";
        EXPECT_GT (count (image.getBounds().withHeight (40), light), 40) << "title";
        EXPECT_GT (count (within (*goUp), light), 10) << "up arrow";
        testsupport::outputFolder().getChildFile ("file-chooser.png").deleteFile();
        juce::FileOutputStream out (testsupport::outputFolder().getChildFile ("file-chooser.png"));
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}
