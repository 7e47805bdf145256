// Captures what the importer writes to the logging stand-in, and puts the
// process-wide state of the importer and the logger back to how a freshly
// loaded library finds it.
#pragma once

#include <string>
#include <vector>

#include "frame/ProcessWideState.h"
#include "logging/VLogging.h"

namespace OdxTestSupport {

class VLogCapture {
public:
    using VLogging = NQuillonSharedUtil::Logging::VLogging;
    using VLogLine = NQuillonSharedUtil::Logging::VLogLine;
    using Level = NQuillonSharedUtil::Logging::VLogLevel::VSeverityLevel;

    // Logging on at p_level with every group in the mask.
    explicit VLogCapture(int p_level = 3)
    {
        NODX220::SmidgetsImport::ReleaseOnUnload();
        Configure(true, 0xFFFFFFFFu, p_level);
        VLogging::GetInstance().SetSink([this](VLogLine const& p_line) { mLines.push_back(p_line); });
    }

    ~VLogCapture()
    {
        VLogging::GetInstance().SetSink(nullptr);
        Configure(false, 0, 0);
        NODX220::SmidgetsImport::ReleaseOnUnload();
    }

    VLogCapture(VLogCapture const&) = delete;
    VLogCapture& operator=(VLogCapture const&) = delete;

    static void Configure(bool p_enabled, unsigned p_mask, int p_level)
    {
        VLogging& logging = VLogging::GetInstance();
        logging.SetEnabled(p_enabled);
        logging.SetGlobalLogGroupMask(p_mask);
        logging.SetGlobalLogLevel(static_cast<Level>(p_level));
    }

    std::vector<VLogLine> const& Lines() const { return mLines; }

    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (VLogLine const& line : mLines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    void Clear() { mLines.clear(); }

private:
    std::vector<VLogLine> mLines;
};

}  // namespace OdxTestSupport
