#pragma once

#include <string>

namespace swirl::test
{

// A private X server (Xvfb) for tests that open real windows: started on a free display number, set as
// DISPLAY for this process, stopped when the object goes. Available() is false when Xvfb is not
// installed or would not start; the set-up installs Xvfb, so a test then fails.
class VirtualDisplay
{
public:
    explicit VirtualDisplay(const std::string& screen = "450x800x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Available() const { return pid > 0; }
    const std::string& Why() const { return why; }
    const std::string& Display() const { return display; }

private:
    int pid = -1;
    std::string display;
    std::string why;
    std::string previous;
    bool hadPrevious = false;
};

} // namespace swirl::test
