#pragma once

#include "skin/SkinArchiveEntries.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

/** The skin: the document `__components.xml` that describes every window,
    panel and widget, and the images, SVG drawables and typefaces of the
    archive that travels with it.

    The application owns one manager (a TQ5SkinManager), loads it once at
    start-up from the archive compiled into the program (loadFromXmlData, then
    loadResources) and keeps it until shutdown; every window and widget reads
    its own section of the document through getSkinXml and asks for
    resources by their archive entry names (folders included, "png/x.png").
    Loading registers each entry's name, kind and bytes; a picture, drawable
    or typeface is decoded when it is first asked for (or by decodeAhead),
    through the same guards, and then kept. Resources are only ever added;
    when two entries share a name, every lookup finds the first (for images
    and typefaces, the first that decodes).

    Message thread only, but for the pool of startDecodingAhead, which
    decodes beside it (each resource is decoded once, under its own lock),
    and for the start-up load, which runs on a thread of its own before the
    message thread uses the manager.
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
        and ".ttf"/".otf" font files; other entries are skipped. Nothing is
        decoded here. Fails only for an archive without entries. */
    juce::Result loadResources (juce::ZipFile& archive);

    /** As loadResources, from the bytes of a zip archive (copied), without
        inflating its entries either: each is inflated when it is first
        decoded, and one that then inflates to another size than its
        directory gives is refused as a damaged one is. Only the first bytes
        of each entry are inflated here, to tell pictures by their content. */
    juce::Result loadResources (const juce::MemoryBlock& archiveBytes);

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

    /** What the load registered of one entry. */
    enum class ResourceKind { image, drawable, serialisedTypeface, fontFile };
    struct ResourceInfo
    {
        ResourceKind kind;
        juce::int64 size;   // the entry's bytes
        bool decoded;       // asked for (or decoded ahead) already
    };

    /** The first entry registered under name (exact), without decoding it. */
    std::optional<ResourceInfo> findResource (const juce::String& name) const;

    /** Decodes the named images and serialised typefaces that have not been
        decoded yet on a small pool of threads (the caller's among them),
        through the same guards as a lookup, and returns when all are done:
        for a first window whose construction and paint ask for many of
        them. Drawables are components and font files go through the
        system's font list, so those stay with the lookups. Names that are not
        registered are skipped. */
    void decodeAhead (const juce::StringArray& names);

    /** As decodeAhead, but returns at once, the pool decoding beside the
        caller (serialised typefaces, the longest, first): a lookup of a
        resource the pool holds or has not reached decodes it or waits for
        that one only. finishDecodingAhead, the next start and the manager's
        end join the pool. */
    void startDecodingAhead (const juce::StringArray& names);

    /** Decodes on the caller what the pool has not reached, then joins it;
        nothing when no pool runs. */
    void finishDecodingAhead();

    /** Every name the element, its children or their children give in an
        attribute that is a registered resource's name, once each, in
        document order; elements with a tag in leftOut are passed over with
        all they hold. */
    juce::StringArray namedResources (const juce::XmlElement& element, const juce::StringArray& leftOut) const;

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
    using Kind = ResourceKind;

    /** One registered entry: its bytes until it is decoded, then what they
        decoded to (nothing when a guard or the decoder refused them). */
    struct Resource
    {
        juce::String name;
        Kind kind = Kind::image;
        juce::int64 size = 0;
        juce::MemoryBlock bytes;
        const SkinArchiveEntries* archive = nullptr;   // with entry: inflated from there when decoded
        const SkinArchiveEntries::Entry* entry = nullptr;
        std::atomic<bool> decoded { false };
        std::mutex decoding;   // held while one thread decodes it
        juce::Image image;
        std::unique_ptr<juce::Drawable> drawable;
        juce::Typeface::Ptr typeface;
    };

    juce::Result checkDocument (std::unique_ptr<juce::XmlElement> root);
    Resource* addResource (const juce::String& name, juce::InputStream* stream, Kind kind);
    Resource* addEntry (const SkinArchiveEntries& archive, const SkinArchiveEntries::Entry& entry, Kind kind);
    /** Keeps a resource within the whole skin's byte bound; null past it. */
    Resource* keep (std::unique_ptr<Resource> resource);
    void registerAs (Kind kind, const juce::String& name, Resource* resource);
    /** Decodes a resource not decoded yet, and lets go of its bytes. */
    static void decode (Resource& resource);

    struct AheadPool;
    std::unique_ptr<AheadPool> ahead;

    std::unique_ptr<juce::XmlElement> skinDocument;
    juce::String archiveName;
    double expectedEngineVersion = 0.0;
    double foundEngineVersion = 0.0;
    bool loaded = false;

    std::vector<std::unique_ptr<SkinArchiveEntries>> archives;   // of the entries registered without their bytes
    std::vector<std::unique_ptr<Resource>> resources;   // registration order
    juce::int64 registeredBytes = 0;
    std::map<juce::int64, std::vector<Resource*>> imagesByKey;
    juce::StringArray drawableNames;
    std::vector<Resource*> drawableResources;   // parallel to the names; null when unreadable
    std::map<juce::String, std::vector<Resource*>> typefacesByName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinManager)
};
