#pragma once

#include "files/ir/CabScramble.h"

/*  The fixed keys and steps of Densiq and capture data. Internal to this
    folder: only CabScramble.cpp and the simulated unit (which builds capture
    dumps as a unit would) include this. The values are never logged, shown or
    written anywhere but into scrambled data.
*/
namespace scramblekeys
{
const ScrambleKey& densiqBase();
const ScrambleKey& densiqStep();
const ScrambleKey& captureBase();
const ScrambleKey& captureStep();
} // namespace scramblekeys
