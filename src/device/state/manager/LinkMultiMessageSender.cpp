#include "device/state/manager/LinkMultiMessageSender.h"

#include "device/link/sender/SysExMultiMsgTimer.h"

MultiMessageSender::State LinkMultiMessageSender::getState() const
{
    // The two state vocabularies share their codes 0..7.
    return (State) (int) sender.getState();
}

double LinkMultiMessageSender::getProgress() const
{
    return sender.getProgress();
}

bool LinkMultiMessageSender::loadImage (const juce::MemoryBlock& image, juce::uint8 model)
{
    // An image without a message for the model is refused here rather than
    // left to end at once as a refusal.
    return sender.setMessages (image.getData(), image.getSize(), model) && sender.getMessageCount() > 0;
}

bool LinkMultiMessageSender::startSending (int intervalMs)
{
    return sender.start (intervalMs);
}

int LinkMultiMessageSender::getRefusalCode() const
{
    return sender.getRefusalCode();
}
