// Captures what the importer writes to the logging stand-in, and puts the
// process-wide state of the importer and the logger back to how a freshly
// loaded library finds it.
#pragma once

#include <string>
#include <vector>

#include "frame/ProcessWideState.h"
#include "frame/SmidgetsImportEnvironment.h"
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
        ResetProcessState();
        Configure(true, 0xFFFFFFFFu, p_level);
        VLogging::GetInstance().SetSink([this](VLogLine const& p_line) { mLines.push_back(p_line); });
    }

    ~VLogCapture()
    {
        VLogging::GetInstance().SetSink(nullptr);
        Configure(false, 0, 0);
        ResetProcessState();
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

    // As a freshly loaded library finds it: no singletons, limit 64.
    static void ResetProcessState()
    {
        NODX220::SmidgetsImport::ReleaseOnUnload();
        NODX220::SmidgetsImport::SetMaxShortNameLength(64);
    }

private:
    std::vector<VLogLine> mLines;
};

}  // namespace OdxTestSupport
