#pragma once

#include "device/state/manager/MultiMessageSender.h"

class SysExMultiMsgTimer;

/** The device manager's view of the transport's multi-message sender: loads
    an image for a model and sends it one message per transaction. The
    manager makes one over its transport's sender when it has a transport.
    Message thread only (the sender's steps run there). */
class LinkMultiMessageSender final : public MultiMessageSender
{
public:
    explicit LinkMultiMessageSender (SysExMultiMsgTimer& sender) : sender (sender) {}

    State getState() const override;
    double getProgress() const override;
    bool loadImage (const juce::MemoryBlock& image, juce::uint8 model) override;
    bool startSending (int intervalMs) override;
    int getRefusalCode() const override;

private:
    SysExMultiMsgTimer& sender;
};
