#pragma once

#include "skin/ImageDepot.h"
#include "skin/SkinManager.h"

/** Fills the image depot from the routing grid's skin section (GridUnitSkin),
    as the grid does once when it is built:

    - each BlockIcon of its BlockIcons child, in document order, becomes a new
      family: its name, the images iconMenu, bgNormal and bgBypasssed (each
      only when its key is not empty; a name the archive lacks gives the
      placeholder picture) and the overlays svgNormal and svgBypassed (the
      skin manager's own composite drawables, each given a bounding box equal
      to its own bounds);
    - each Cursor of its MouseCursors child named "Move", "Swap", "Copy" or
      "NotAllowed" gives that drag cursor its picture (key image) and hotspot
      (keys hotspotX and hotspotY, pixels from the picture's top left);

    and then has the depot assign every family its blocks. A missing section
    or child adds nothing; the ids are assigned in any case.
    Message thread only. */
void fillImageDepotFromSkin (ImageDepot& depot, const SkinManager& skinManager, const juce::XmlElement* gridUnitSkin);

/** Fills the image depot's NAM gear pictures from the skin's NamGearIcons
    section: the drawables iconAmp, iconCab, iconPedal and iconModel (each
    only when the skin holds it) under ImageDepot's NAM keys, and the badge
    cell size and gap (cellSize, default -1; cellGap, default 2). A missing
    section adds nothing. Message thread only. */
void fillNamGearIconsFromSkin (ImageDepot& depot, const SkinManager& skinManager);
