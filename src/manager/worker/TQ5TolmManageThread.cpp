/*
 * Runs the base's amp channel walk with a step that selects a channel and, unless stopping, sends
 * it the reset command.
 */
#include "manager/worker/TQ5TolmManageThread.h"

void TQ5TolmManageThread::runModelJob()
{
    runAmpChannelJobs ("Preset %d: Soft Reset of AMP%d channel %c",
                       [this] (int c)
                       {
                           return setBlockChannel (ampBlock, c) && ! threadShouldExit()
                                  && setParameter (softResetCommand, ampBlock, softResetParameter, 0.0f);
                       });
}
