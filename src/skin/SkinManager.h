#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <map>

/** The skin: the document `__components.xml` that describes every window,
    panel and widget, and the images, SVG drawables and typefaces of the
    archive that travels with it.

    The application owns one manager (a TQ5SkinManager), loads it once at
    start-up from the archive compiled into the program (loadFromXmlData, then
    loadResources) and keeps it until shutdown; every window and widget reads
    its own section of the document through getSkinXml and asks for
    resources by their archive entry names (folders included, "png/x.png").
    Resources are decoded once and only ever added; when two entries share a
    name, every lookup finds the first.

    Message thread only.
*/
class SkinManager : public juce::FileBasedDocument
{
public:
    SkinManager();
    ~SkinManager() override;

    /** Parses the document's bytes (UTF-8) and checks the root SKIN, the
        engine version against the expected one and the `skin` attribute.
        A failure leaves no document behind. */
    juce::Result loadFromXmlData (const juce::MemoryBlock& data, double expectedVersion);

    /** Registers every entry of the archive in archive order: images (PNG,
        JPEG, GIF by content), ".svg" drawables, ".stf" serialised typefaces
        and ".ttf"/".otf" font files; other entries are skipped. Fails only
        for an archive without entries. */
    juce::Result loadResources (juce::ZipFile& archive);

    /** The root element of the loaded document, or nullptr. */
    juce::XmlElement* getSkinXml() const noexcept { return skinDocument.get(); }

    /** True when the last loadFromXmlData succeeded. */
    bool isLoaded() const noexcept { return loaded; }

    /** The archive name the document gives in its `skin` attribute. */
    const juce::String& getArchiveName() const noexcept { return archiveName; }

    /** The image registered under the entry name whose hashCode64 is key;
        the placeholder "missing_image_release.png" when there is none, a null
        image only when the placeholder is missing too. */
    juce::Image getImage (juce::int64 key) const;

    /** As getImage, but a null image when the key is not registered. */
    juce::Image findImage (juce::int64 key) const;

    /** The drawable registered under name, or nullptr (also for an SVG entry
        that could not be read). With makeCopy false the manager keeps
        ownership; with makeCopy true the caller owns a new copy. */
    juce::Drawable* getDrawable (const juce::String& name, bool makeCopy) const;

    /** The typeface registered under name (exact, case-sensitive), or nullptr. */
    juce::Typeface::Ptr findTypeface (const juce::String& name) const;

    /** As findTypeface, falling back to "_missing_font.stf"; callers that get
        nullptr keep their default font. */
    juce::Typeface::Ptr getTypeface (const juce::String& name) const;

    /** Register one resource of each kind exactly as loadResources does; a
        null stream registers nothing. */
    void addImage (const juce::String& name, juce::InputStream* stream);
    void addDrawable (const juce::String& name, juce::InputStream* stream);
    void addTypeface (const juce::String& name, juce::InputStream* stream, bool isSerialised);

    /** The name of the placeholder image that stands in for a missing one. */
    static constexpr const char* placeholderImageName = "missing_image_release.png";

    // Document interface: a skin loaded from files beside a document. The
    // program's own start-up never takes this route.
    juce::String getDocumentTitle() override;
    juce::Result loadDocument (const juce::File& file) override;
    juce::Result saveDocument (const juce::File& file) override;
    juce::File getLastDocumentOpened() override;
    void setLastDocumentOpened (const juce::File& file) override;

private:
    juce::Result checkDocument (std::unique_ptr<juce::XmlElement> root);

    std::unique_ptr<juce::XmlElement> skinDocument;
    juce::String archiveName;
    double expectedEngineVersion = 0.0;
    double foundEngineVersion = 0.0;
    bool loaded = false;

    juce::StringArray drawableNames;
    juce::OwnedArray<juce::Drawable> drawables;
    juce::Array<juce::Image> images;
    std::map<juce::int64, juce::Image> imagesByKey;
    juce::StringArray typefaceNames;
    juce::Array<juce::Typeface::Ptr> typefaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinManager)
};
