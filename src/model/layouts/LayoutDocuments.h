#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class EffectLayoutManager;

/*  The layout documents and the header check every one passes before the
    layout reader sees it.

    A document's root must carry name="TQ5-Edit" and version="1"; each
    `Device` child must name a supported model (17) and its layout major
    version (1). A refused or unreadable document is dropped with a warning
    alert ("There was an error while trying to load the effect layouts: "
    + entry name + ": " + reason) and loading goes on with the next one.

    The application shell calls readCheckedConfigXml for each of
    layoutDocumentNames in order during start-up, on the message thread, and
    hands each accepted root to EffectLayoutManager::keepLayouts (the
    program's are compiled in); loadLayoutDocuments reads them from a folder
    (the tests read the sources'). Alerts go through platform::AlertService.
*/

/** "__block_layout.xml", "__amp_layout.xml", "__amp_layout_v08p00.xml", in reading order. */
extern const char* const layoutDocumentNames[3];

/** The refusal reason of a parsed root ("Invalid application name.",
    "Invalid application version.", "Invalid firmware model.",
    "Invalid firmware version."), empty when the header is accepted. */
juce::String configXmlRefusal (const juce::XmlElement& root);

/** A document's bytes as text (layoutDocumentText) parsed as XML, with no
    header check and no alert; nullptr when they are not readable text or
    not XML. Any thread: it touches nothing shared. */
std::unique_ptr<juce::XmlElement> parseLayoutDocument (const void* data, size_t size);

/** The header check of a parsed document (nullptr: unreadable), with the
    alert of a refusal: the root, or nullptr after the alert. Message thread. */
std::unique_ptr<juce::XmlElement> checkParsedLayoutDocument (std::unique_ptr<juce::XmlElement> root,
                                                             const juce::String& entryName);

/** Parses and checks a document's bytes; nullptr (after the alert) when they
    are not UTF-8 text, not XML, or the header is refused. Bytes that are not
    valid UTF-8 are refused before parsing, since the XML parser must only
    ever see well-formed text. */
std::unique_ptr<juce::XmlElement> readCheckedConfigXmlData (const void* data, size_t size, const juce::String& entryName);

/** The same for a document held as text. */
std::unique_ptr<juce::XmlElement> readCheckedConfigXmlText (const juce::String& text, const juce::String& entryName);

/** The document's bytes as text, or false when they are not strict UTF-8
    (a leading byte-order mark is skipped; a zero byte is refused) or when
    the text fails isReadableLayoutText. */
bool layoutDocumentText (const void* data, size_t size, juce::String& text);

/** False for text the XML parser must not be given (GuardedXml's markup
    checks): a document type or entity declaration, a processing instruction
    ("<?") anywhere but the leading XML declaration, or a comment or section
    left open. The parser loops forever on a processing instruction followed
    by text inside an element, and the layout documents use none of them. */
bool isReadableLayoutText (const juce::String& text);

/** Reads an entry of the skin archive (missing: empty text) and checks it. */
std::unique_ptr<juce::XmlElement> readCheckedConfigXml (juce::ZipFile& archive, const juce::String& entryName);

/** Reads a document from a folder (a plain file name inside it) and checks it. */
std::unique_ptr<juce::XmlElement> readCheckedConfigXml (const juce::File& folder, const juce::String& entryName);

/** Reads and loads the three documents from a folder in order; returns how
    many were accepted. */
int loadLayoutDocuments (EffectLayoutManager& manager, const juce::File& folder);
