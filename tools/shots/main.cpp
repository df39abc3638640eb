// The screenshot gallery: runs every registered sheet and writes its PNGs and
// index.html into the folder given (scripts/shots passes build/shots).

#include "ShotSheet.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"

#include <functional>
#include <iostream>

namespace
{
// Gathers the sheets that register themselves during static initialisation, runs them in name
// order and lists their pictures on one page. main sets up JUCE, has a Gallery load the embedded
// skin, then passes that Gallery to the sheets' painters as their ShotContext. A painter calls
// save, which writes a PNG and records a Shot under the current sheet; writeIndex later turns
// those records into HTML. The skin must load before the first sheet paints, and the index comes
// after the last one. A picture that fails raises a count and the run goes on, so the exit code
// tells of it at the end.
std::vector<ShotSheet*>& registry()
{
    // Local to the function so that the vector exists when the first ShotSheet constructor pushes
    // into it; a namespace-level vector could be constructed later than a sheet in another source
    // file.
    static std::vector<ShotSheet*> sheets;
    return sheets;
}

class Gallery final : public ShotContext
{
public:
    explicit Gallery (const juce::File& folder) : outputFolder (folder) {}
    // The desktop points at the lookAndFeel member as its default, so it has to let go before that
    // member is destroyed.
    ~Gallery() override { juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr); }

    SkinManager& skin() override { return skinManager; }
    VyxLookAndFeel& look() override { return lookAndFeel; }

    void save (const juce::String& name, const juce::Image& image, const juce::String& caption) override
    {
        // Picture names have to differ across sheets: an equal name replaces the earlier PNG,
        // while both entries stay in the index.
        const auto file = outputFolder.getChildFile (juce::File::createLegalFileName (name) + ".png");
        // FileOutputStream appends to an existing file, so without this the picture of an earlier
        // run would stay at the front of the file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat format;

        // A picture that was not written gets no Shot, which keeps a broken image out of the
        // index.
        if (! out.openedOk() || ! format.writeImageToStream (image, out))
        {
            fail ("cannot write " + file.getFullPathName());
            return;
        }

        shots.add ({ currentSheet, file.getFileName(), caption.isNotEmpty() ? caption : name, image.getWidth(),
                     image.getHeight() });
    }

    // Snapshots a live component: it goes on the desktop, the message loop runs for 50 ms so that
    // pending layout, timers and async updates take effect, and the result goes to the image
    // overload above. It must be visible before checkNoJuceDefaults, which skips hidden
    // components.
    void save (const juce::String& name, juce::Component& component, const juce::String& caption) override
    {
        component.addToDesktop (0);
        component.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        checkNoJuceDefaults (name, component);
        save (name, component.createComponentSnapshot (component.getLocalBounds()), caption);
        component.removeFromDesktop();
    }

    /** A list or text field left in JUCE's own light colours is a fault of
        the look: every one the program shows is dressed by the look or the
        skin. Its background, text and selection are compared with those
        JUCE's light looks give by default. */
    void checkNoJuceDefaults (const juce::String& name, juce::Component& root)
    {
        // The light looks the application's look derives from.
        static juce::LookAndFeel_V2 v2;
        static juce::LookAndFeel_V3 v3;
        // Asks isColourSpecified first because findColour on an id that a look does not define
        // asserts and gives black, which could match by accident.
        auto isDefault = [] (juce::Colour c, int id) {
            for (juce::LookAndFeel* look : { (juce::LookAndFeel*) &v2, (juce::LookAndFeel*) &v3 })
                if (look->isColourSpecified (id) && look->findColour (id) == c)
                    return true;
            return false;
        };
        // A std::function, since the lambda calls itself for the children. A hidden component ends
        // its branch, so what lies inside it is not checked.
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c) {
            if (! c.isVisible())
                return;
            struct Role { int id; const char* what; };
            static const Role listRoles[] = { { juce::ListBox::backgroundColourId, "list background" },
                                              { juce::ListBox::textColourId, "list text" } };
            static const Role fieldRoles[] = { { juce::TextEditor::backgroundColourId, "text-field background" },
                                               { juce::TextEditor::textColourId, "text-field text" },
                                               { juce::TextEditor::highlightColourId, "text-field selection" } };
            // findColour gives the colour in effect: the component's own if one was set, otherwise
            // that of its look. Roles are reported one by one, so a list with both colours left at
            // default counts as two failures.
            auto check = [&] (const Role* roles, size_t count) {
                for (size_t i = 0; i < count; ++i)
                    if (isDefault (c.findColour (roles[i].id), roles[i].id))
                        fail (name + ": " + c.getName() + " shows JUCE's default " + roles[i].what + " colour "
                              + c.findColour (roles[i].id).toDisplayString (true));
            };
            if (dynamic_cast<juce::ListBox*> (&c) != nullptr)
                check (listRoles, std::size (listRoles));
            else if (dynamic_cast<juce::TextEditor*> (&c) != nullptr)
                check (fieldRoles, std::size (fieldRoles));
            // Runs for lists and fields as well, so an editor inside a list row is checked too.
            for (auto* child : c.getChildren())
                visit (*child);
        };
        visit (root);
    }

    // Does not stop the run; main turns a count above zero into exit code 1.
    void fail (const juce::String& what) override
    {
        std::cerr << "shots: " << what << std::endl;
        ++failures;
    }

    bool loadSkin()
    {
        // The memory stream reads the embedded bytes in place (false: no copy), and the ZipFile
        // owns and deletes the stream (true).
        juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        if (! loadApplicationResources (&skinManager, archive, "__components.xml", 2.0))
            return false;

        // The look reads from skinManager, so the resources have to be in it by now. Making it the
        // desktop's default lets components without a look of their own use it.
        lookAndFeel.loadSkin (&skinManager, makeTitleBarButtonFromSkin);
        juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
        return true;
    }

    void run (ShotSheet& sheet)
    {
        // Set before painting, because save stamps this name on the pictures.
        currentSheet = sheet.name;
        sheet.paint (*this);
    }

    bool writeIndex() const
    {
        juce::MemoryOutputStream html;
        html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>TQ5-Edit screenshots</title>\n"
             << "<style>body{background:#1C1D20;color:#E8E8EA;font-family:Roboto,sans-serif;margin:24px}"
             << "h2{color:#FFBC00;font-weight:500;margin-top:32px}figure{display:inline-block;margin:0 16px 16px 0;"
             << "vertical-align:top}figcaption{color:#A2A5AB;font-size:13px;margin-top:4px}"
             << "img{border:1px solid #45474D;image-rendering:pixelated}</style></head><body>\n"
             << "<h1>TQ5-Edit screenshots</h1>\n";

        // The sheet whose heading was written last. Pictures of one sheet lie next to each other
        // because sheets run one after another, so a change of name marks a new section.
        juce::String sheet;

        for (const auto& shot : shots)
        {
            if (shot.sheet != sheet)
                html << "<h2>" << juce::XmlElement::createTextElement (sheet = shot.sheet)->getText() << "</h2>\n";

            // Links are bare file names, so the folder can be moved as a whole. The size is the
            // image's own, which shows it pixel for pixel.
            html << "<figure><a href=\"" << shot.file << "\"><img src=\"" << shot.file << "\" width=\"" << shot.width
                 << "\" height=\"" << shot.height << "\" alt=\"\"></a><figcaption>" << escape (shot.caption)
                 << "</figcaption></figure>\n";
        }

        html << "</body></html>\n";
        return outputFolder.getChildFile ("index.html").replaceWithText (html.toString());
    }

    int failures = 0;
    int count() const { return shots.size(); }

private:
    // For text between tags; quotes stay as they are. The ampersand goes first: replaced last, it
    // would turn the "&lt;" made from "<" into "&amp;lt;".
    static juce::String escape (const juce::String& text)
    {
        return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;");
    }

    struct Shot
    {
        juce::String sheet, file, caption;
        int width, height;
    };

    // Members are destroyed in reverse order, so the look goes before the skin manager it was
    // loaded from.
    juce::File outputFolder;
    TQ5SkinManager skinManager;
    VyxLookAndFeel lookAndFeel;
    juce::String currentSheet;
    juce::Array<Shot> shots;
};

// A non-null createInstance is how JUCE recognises a standalone application; main installs this
// one before it starts the GUI.
juce::JUCEApplicationBase* noApplication() { return nullptr; }
} // namespace

// Registers its own address, so a sheet has to be an object that stays in place until main has
// run, such as a namespace-level static.
ShotSheet::ShotSheet (const char* sheetName, Painter painter) : name (sheetName), paint (std::move (painter))
{
    registry().push_back (this);
}

const std::vector<ShotSheet*>& ShotSheet::all() { return registry(); }

int main (int argc, char** argv)
{
    // An option is never a folder name: "--help" used to become a folder of shots.
    if (argc != 2 || argv[1][0] == '-')
    {
        std::cerr << "usage: tq5_shots <output folder>" << std::endl;
        return 2;
    }

    // As the program runs: JUCE's X error handlers log and carry on.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    // Declared before the gallery so that JUCE's GUI shuts down after the gallery and its look are
    // gone.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    // A relative argument is resolved against the working directory; an absolute path is taken as
    // it is.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "shots: cannot make " << folder.getFullPathName() << std::endl;
        return 1;
    }

    platform::ScriptedAlertService alerts;
    Gallery gallery (folder);

    if (! gallery.loadSkin())
    {
        std::cerr << "shots: the embedded skin does not load" << std::endl;
        return 1;
    }

    // Sheets in name order, whatever order the linker ran their files in.
    auto sheets = ShotSheet::all();
    std::sort (sheets.begin(), sheets.end(), [] (auto* a, auto* b) { return juce::String (a->name) < juce::String (b->name); });

    for (auto* sheet : sheets)
        gallery.run (*sheet);

    if (! gallery.writeIndex())
        return 1;

    std::cout << "shots: " << gallery.count() << " pictures in " << folder.getFullPathName() << std::endl;
    // Pictures that succeeded and the index are already on disk here; the code tells a calling
    // script whether some failed.
    return gallery.failures == 0 ? 0 : 1;
}
