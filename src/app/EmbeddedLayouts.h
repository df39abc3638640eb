#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <thread>

class EffectLayoutManager;

/** Reads the layout documents compiled into the program, in their reading
    order, through the header check, into the layout manager (which reads
    each effect type's pages when the type is first shown); returns how
    many were accepted. A refused document is reported by the check's alert
    and the others still load. Message thread, at start-up.
*/
int loadEmbeddedLayoutDocuments (EffectLayoutManager& manager);

/** The same reading in two halves, so that start-up can parse the documents
    while it builds the first window: construction (on any thread) starts a
    thread that checks the bytes of every embedded document and parses them
    (nothing shared is touched there); loadInto waits for it and then, on the
    message thread, runs the header check with its alerts and hands the
    accepted documents to the manager, exactly as loadEmbeddedLayoutDocuments
    does (parsing them itself when no thread could be started). The
    destructor waits for a thread still running.
*/
class EmbeddedLayoutReading
{
public:
    EmbeddedLayoutReading();
    ~EmbeddedLayoutReading();

    /** Once; later calls load nothing and return 0. */
    int loadInto (EffectLayoutManager& manager);

private:
    void parseAll();
    void finishParsing();

    std::array<std::unique_ptr<juce::XmlElement>, 3> parsed;
    bool loaded = false;
    std::thread parser;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedLayoutReading)
};
