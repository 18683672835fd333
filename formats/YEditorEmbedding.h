// YEditorEmbedding: what a host format's editor view asks of the plug-in's editor.
#pragma once

#include <cstdint>

// The plug-in's editor as the host views embed it in a host window. A view never owns the editor control:
// the plug-in keeps it from the first Create until it dies or a view destroys it (the AAX view does when
// the host destroys it). Main thread only; implementations catch their
// own exceptions.
class YEditorEmbedding
{
public:
    virtual ~YEditorEmbedding() = default;

    // Builds the editor control when there is none yet; false when the plug-in has no editor.
    virtual bool Create() = 0;
    // Embeds the editor into the host's window (an X11 window id), lays it out, marks it open and shows
    // it; false when that failed.
    virtual bool Attach(void* parent) = 0;
    // Marks the editor closed; it detaches and hides, and is kept for the next Attach.
    virtual void Detach() = 0;
    virtual bool IsOpen() const = 0;
    // Closes the editor when it is open and destroys the editor control; the next Create builds a new one.
    virtual void Destroy() = 0;
    // The size the host should give the editor, in pixels (the collapsed size while collapsed).
    virtual void GetSize(int32_t& width, int32_t& height) = 0;
    // The smallest size the editor lays out in.
    virtual void GetMinimumSize(int32_t& width, int32_t& height) = 0;
    // The host gave the editor this size: resize and repaint.
    virtual void Resize(int32_t width, int32_t height) = 0;
};
