#pragma once

class EffectLayoutManager;

/** Reads the layout documents compiled into the program, in their reading
    order, through the header check, into the layout manager; returns how
    many were accepted. A refused document is reported by the check's alert
    and the others still load. Message thread, at start-up.
*/
int loadEmbeddedLayoutDocuments (EffectLayoutManager& manager);
